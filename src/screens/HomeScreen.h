#pragma once
#include "engine/Geometry.h"

namespace engine {
class Scene;
}
struct GameContext;

// Screen 2: the hub between explorations. From the top: both currencies; the
// calendar period and the current goal; the stage with the speaking character,
// the rising mana bubbles and, beside it, the story replays and the skip to
// the end of the period; the name and six attributes; the advert offer; and
// the bar of ways out (the world map, training, souls, the title).
class HomeScreen {
public:
    static constexpr int kNumber = 2;

    // Where each piece sits, in screen pixels; none overlaps another.
    static constexpr engine::Rect kBlueChip{24, 24, 328, 72};
    static constexpr engine::Rect kRedChip{368, 24, 328, 72};
    static constexpr engine::Rect kPeriod{24, 108, 128, 84};
    static constexpr engine::Rect kTarget{164, 108, 532, 84};
    static constexpr engine::Rect kStage{24, 204, 460, 500};      // speech, figure, bubbles
    static constexpr engine::Rect kStoryColumn{496, 204, 200, 500};  // replays, skip to April
    static constexpr engine::Rect kStatus{24, 716, 672, 300};
    static constexpr engine::Rect kAdvert{24, 1028, 672, 88};
    static constexpr engine::Rect kBar{0, 1128, 720, 152};
    // What the training and soul panels cover when they open: everything between the
    // currency chips (which stay in view, as the panels spend them) and the bar.
    static constexpr engine::Rect kPanelArea{20, 120, 680, 1000};
    // The offline reward's card, over a shade of its own.
    static constexpr engine::Rect kOfflineArea{50, 300, 620, 640};

    static void Build(engine::Scene& scene, const GameContext& context);
};
