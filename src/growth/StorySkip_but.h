#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Control;
class Flowchart;
}  // namespace engine

// The story-skip button: a tap stops every block of the story flowchart and
// executes the block the chapter named as its skip target. Without a target
// it does nothing and shows as unavailable. A chapter the player has not seen
// before asks first: the tap opens the question, whose yes skips. It holds the
// target; the button, the question and the flowchart belong to the screen.
class StorySkip_but : public engine::Component {
public:
    explicit StorySkip_but(engine::Button* button_ = nullptr) : button(button_) {}

    // Finds the story flowchart.
    void OnOpen() override;
    void OnClick();
    // `ask`: the tap asks before it skips.
    void SetBlock(std::string block, bool ask = false);
    // The question's answers: skip now, or go on with the chapter.
    void ConfirmSkip();
    void CancelSkip();

    engine::Flowchart* fc = nullptr;
    std::string blockid;
    engine::Button* button;
    engine::Control* question = nullptr;
    bool askFirst = false;
};
