#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

// The battle screen's story gate: a new player (story stage 0) is shown the
// opening chapter's block "E01" when the screen starts. It is also the
// end-exploration control's way to the settlement. It owns nothing; the story
// runner it plays blocks with is handed to it by the screen.
class Bs_storyChecker : public engine::Component {
public:
    static constexpr const char* kOpeningBlock = "E01";

    // Plays a story block by name; without a story runner the block is only written to the log.
    std::function<void(const std::string& block)> executeBlock;

    void OnOpen() override;
    // The end-exploration control: the controller ends the run once and settles it.
    void EndTravel();
};
