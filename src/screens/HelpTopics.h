#pragma once
#include <span>
#include <string>
#include <string_view>

#include "content/enemyState.h"
#include "content/magicState.h"

// One help tip's words: the key a control asks for, the card's title and its text.
struct HelpTopic {
    std::string_view key;
    std::string_view title;
    std::string_view body;
};

// Every help tip's words in one table: the two currencies, the skill buttons'
// costs and the elements, seen from a skill and from an enemy. The words follow
// the rules (the matchup in BattleManager, the prices and rewards of the records);
// a change to those rules changes these words too.
class HelpTopics {
public:
    static constexpr std::string_view kBlueMana = "bluemana";
    static constexpr std::string_view kRedCrystal = "redcrystal";
    static constexpr std::string_view kSkillCost = "skill-cost";
    static constexpr std::string_view kSkillPassive = "skill-passive";
    static constexpr std::string_view kSkillEmpty = "skill-empty";

    static std::span<const HelpTopic> All();
    // nullptr for a key the table does not hold.
    static const HelpTopic* Find(std::string_view key);
    // "skill-火": what a skill of that element does against each enemy.
    static std::string SkillElement(magicState element);
    // "enemy-火": which skills hurt an enemy of that element most and least (also "enemy-BOSS").
    static std::string EnemyElement(enemyState element);
};
