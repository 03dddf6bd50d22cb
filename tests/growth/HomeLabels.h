#pragma once
#include <string>

#include "engine/Control.h"
#include "engine/Label.h"
#include "growth/PlayerAdapter.h"

// The home controller's labels, bare, under their ids in `root`, bound as the home screen binds them.
// Each starts with `text`.
inline PlayerAdapter::Labels MakeHomeLabels(engine::Control& root, const std::string& text = "") {
    for (const char* id : PlayerAdapter::kLabelIds) root.Make<engine::Label>(id, engine::Rect{0, 0, 100, 40}, text);
    return PlayerAdapter::Labels::Bind(root);
}
