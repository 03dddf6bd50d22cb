#pragma once

namespace engine {
class Scene;
}
struct GameContext;

// Screen 5: the skill book. The status bar with both currencies and the way
// home (`book/home`); the three slot panels `book/slot-1` … `book/slot-3`
// (each names its skill or "未裝備"; the chosen one has a gold edge); the
// picked skill's name and kind, its description `book/description`, the
// equip control `book/equip` and the unequip control `book/unequip`; and the
// scrolling list of the 102 skills `book/entry-1003` … `book/entry-1146`,
// active ones first, each with its element and class while owned. It lays out
// the controls, creates the book's controller Magic_adapter with its list
// entries and binds each control to its operation.
class SkillBookScreen {
public:
    static constexpr int kNumber = 5;
    static void Build(engine::Scene& scene, const GameContext& context);
};
