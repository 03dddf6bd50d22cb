#pragma once
#include <string>

#include "engine/Button.h"
#include "engine/Control.h"
#include "engine/Flowchart.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "growth/PlayerAdapter.h"

// The home controller's labels, bare, under their ids in `root`, bound as the home screen binds them.
// Each starts with `text`.
inline PlayerAdapter::Labels MakeHomeLabels(engine::Control& root, const std::string& text = "") {
    for (const char* id : PlayerAdapter::kLabelIds) root.Make<engine::Label>(id, engine::Rect{0, 0, 100, 40}, text);
    return PlayerAdapter::Labels::Bind(root);
}

// The rest of the home hub the controller drives, bare: the figure and the four replay buttons under
// their ids in `root`, bound with `flowchart` as the home screen binds them.
inline void BindHomeHub(PlayerAdapter& adapter, engine::Control& root, engine::Flowchart& flowchart) {
    root.Make<engine::Image>("home/figure", engine::Rect{});
    for (int chapter = 1; chapter <= PlayerAdapter::kStoryButtons; ++chapter)
        root.Make<engine::Button>("home/story-" + std::to_string(chapter), engine::Rect{});
    adapter.Bind(PlayerAdapter::Hub::Bind(root, flowchart));
}
