#pragma once
#include "engine/Component.h"

namespace engine {
class Control;
}
class Player_materials;
class PlayerSys;

// The marks on the home screen's ways out that have something waiting behind
// them: crafting while a draw can be made, the skill book while a drawn skill
// has not been seen in it, training while a level is affordable. It holds the
// marks (the scene owns them) and the records it is handed, and shows each
// mark by its rule on the records every frame, which changes only when they do.
class HomeBadges : public engine::Component {
public:
    // The marks. Crafting and the book are optional: a run without their screens leaves their ways out.
    struct View {
        engine::Control* crafting;  // optional
        engine::Control* book;      // optional
        engine::Control& training;

        // The marks under the home bar `root` by their ids (home/training_badge, and home/crafting_badge
        // and home/book_badge where those ways are); throws std::logic_error when training's is missing.
        static View Bind(engine::Control& root);
    };

    HomeBadges(View view, const Player_materials& inventory, const PlayerSys& player)
        : view_(view), inventory_(inventory), player_(player) {}

    struct Due {
        bool crafting, book, training;
    };
    // What is waiting, by the records.
    static Due DueOf(const Player_materials& inventory, const PlayerSys& player);

    void OnOpen() override { Update(); }
    void Update() override;
    // Update only follows the records, which other code changes.
    bool Resting() const override { return true; }

private:
    View view_;
    const Player_materials& inventory_;
    const PlayerSys& player_;
};
