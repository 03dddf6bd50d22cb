#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class Control;
class InputField;
class Label;
}  // namespace engine
class StorySc;

// The creation panel's own steps around the story controller's operations:
// the name is asked, confirmed or taken back (never empty, at most 12
// characters, surrounding spaces dropped, none that the game's font cannot
// draw, which would show as empty boxes); one of the two looks is chosen;
// "done" is usable only while the field holds a confirmed name, and then stores the rolled
// values, saves the character with its look, closes the panel and lets the
// story go on. It holds the chosen look and the confirmed name; the controls
// and the controller belong to the screen.
class CharacterCreation : public engine::Component {
public:
    struct Controls {
        engine::Control* panel;
        engine::InputField* name;
        engine::Button* nameOk;
        engine::Label* nameState;   // what the name row asks for or confirms
        engine::Control* confirm;   // the question with its yes and no buttons
        engine::Button* confirmYes;
        engine::Button* confirmNo;
        std::array<engine::Button*, 2> looks;
        std::array<engine::Control*, 2> lookMarks;   // shown on the chosen look
        engine::Button* done;
    };

    CharacterCreation(StorySc& sc, Controls controls) : sc_(sc), ui_(controls) {}

    // The panel shows: the record's name in the field, already confirmed when the character has one
    // (a rebirth), and its look chosen.
    void Open();
    // The name field changed: "done" waits until the field holds the confirmed name again.
    void NameChanged();
    // "OK" beside the name: asks whether the typed name is right.
    void AskName();
    void ConfirmName();
    void RejectName();
    void ChooseLook(int look);
    void Finish();

    int Look() const { return look_; }
    // True while the field holds the name the player confirmed.
    bool NameConfirmed() const;
    // The characters of the typed name the font cannot draw.
    std::vector<char32_t> Undrawable() const;

private:
    void Refresh();

    StorySc& sc_;
    Controls ui_;
    int look_ = 0;
    std::string confirmed_;
};
