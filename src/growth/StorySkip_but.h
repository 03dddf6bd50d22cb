#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Flowchart;
}  // namespace engine

// The story-skip button: a tap stops every block of the story flowchart and
// executes the block the chapter named as its skip target. Without a target
// it does nothing and shows as unavailable. It holds the target; the button
// and the flowchart belong to the screen.
class StorySkip_but : public engine::Component {
public:
    explicit StorySkip_but(engine::Button* button_ = nullptr) : button(button_) {}

    // Finds the story flowchart.
    void OnOpen() override;
    void OnClick();
    void SetBlock(std::string block);

    engine::Flowchart* fc = nullptr;
    std::string blockid;
    engine::Button* button;
};
