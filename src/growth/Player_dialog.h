#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Control;
class Label;
}  // namespace engine
class PlayerSys;

// The home screen's speech label, the one control the character's speech drives.
struct Player_dialogView {
    engine::Label& Dialoguetext;

    // "home/speech" under `root`; throws std::logic_error naming it when it is missing.
    static Player_dialogView Bind(engine::Control& root);
};

// The character's speech on the home screen: a line drawn at random, never
// the one shown just before, changed every five seconds or when the character
// is tapped; once the story has reached its ending only two fixed lines, and
// only a tap changes them. It holds the lines and drives the speech view of
// the screen; it resets the game speed to normal when the screen opens.
class Player_dialog : public engine::Component {
public:
    explicit Player_dialog(const Player_dialogView& view) : view(view) {}

    static constexpr float kLineSeconds = 5;
    static constexpr const char* kEndingCage = "鳥籠解開之前時間就會無限停滯在四月初。";
    static constexpr const char* kEndingLast = "…這是最後的重來了呢。";

    // Normal speed, the player record, the first line.
    void OnOpen() override;
    // The five-second timer.
    void Update() override;
    std::optional<double> DueIn() const override;

    // Shows a new line.
    void ChangeDialogue();

    std::vector<std::string> playerDialogue_TW;
    const Player_dialogView view;
    // The index of the line shown last; 0 at start, so the first line is never line 0.
    float repeatnumber = 0;
    std::string AfterWin_TW;
    bool startcount = false;
    float timer = 0;
    PlayerSys* player = nullptr;

private:
    void Say(const std::string& line);
};
