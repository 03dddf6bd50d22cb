#pragma once
#include <string>

struct MagicMaterial;

// The numbers a player weighs a skill by, in one line the skill book and the
// crafting result card both show: an active skill's MP cost and power
// ("MP 4＋上限2% ／ 威力 26"), a passive's note that it costs nothing. The
// numbers come from the skill's content record; the description keeps the words.
class SkillFigures {
public:
    static std::string Line(const MagicMaterial& skill);
};
