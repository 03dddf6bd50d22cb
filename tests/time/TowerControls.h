#pragma once
#include "engine/Button.h"
#include "engine/Control.h"
#include "engine/Label.h"
#include "time/TowerAttemptTimer.h"

// Bare controls under the ids of a tower card's stages, bound as the card
// binds them: what a tower timer drives in a test without the card's layout.
struct TowerControls {
    explicit TowerControls(engine::Control* panel = nullptr) : view(Make(root, panel)) {}

    engine::Control root{"controls"};
    const TowerAttemptView view;

private:
    static TowerAttemptView Make(engine::Control& root, engine::Control* panel) {
        for (const char* stage : {"element", "cube"}) {
            const std::string id = std::string("tower/") + stage;
            root.Make<engine::Button>(id, engine::Rect{});
            root.Make<engine::Label>(id + "_count", engine::Rect{});
            root.Make<engine::Label>(id + "_time", engine::Rect{});
            root.Make<engine::Control>("tower/ad_" + std::string(stage));
        }
        return TowerAttemptView::Bind(root, panel);
    }
};
