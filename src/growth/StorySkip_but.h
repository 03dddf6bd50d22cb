#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Control;
class Flowchart;
}  // namespace engine

// The story screen's skip controls: the 跳過 button and the question a chapter not seen before asks first.
struct StorySkip_butView {
    engine::Button& button;
    engine::Control& question;

    // "story/skip" and "story/skip_ask" under `root`; throws std::logic_error naming the first one missing.
    static StorySkip_butView Bind(engine::Control& root);
};

// The story-skip button: a tap stops every block of the story flowchart and
// executes the block the chapter named as its skip target. Without a target
// it does nothing and shows as unavailable. A chapter the player has not seen
// before asks first: the tap opens the question, whose yes skips. It holds the
// target; the view's controls and the flowchart belong to the screen.
class StorySkip_but : public engine::Component {
public:
    StorySkip_but(const StorySkip_butView& view, engine::Flowchart& flowchart) : fc(flowchart), view(view) {}

    // Shows the button as the target stands.
    void OnOpen() override;
    void OnClick();
    // `ask`: the tap asks before it skips.
    void SetBlock(std::string block, bool ask = false);
    // The question's answers: skip now, or go on with the chapter.
    void ConfirmSkip();
    void CancelSkip();

    engine::Flowchart& fc;
    const StorySkip_butView view;
    std::string blockid;
    bool askFirst = false;
};
