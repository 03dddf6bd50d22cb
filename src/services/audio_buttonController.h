#pragma once
#include <memory>

#include "engine/Component.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class PlayerSys;
class audio_controller;

// One of the two sound toggles of the settings panel (music or effects): its
// caption tells what a tap will do, a tap flips the switch in the player
// record, applies it to the screen at once and saves the record. It hooks the
// button it is made with; the button and the record belong to others.
class audio_buttonController : public engine::Component {
public:
    audio_buttonController(bool isBgm, engine::Button& button);
    ~audio_buttonController() override;

    bool thisis_BGM;
    engine::Label* button_text;
    PlayerSys* ps = nullptr;

    // Runs the enable step when the button is already shown as the screen opens.
    void OnOpen() override;
    // The button was shown: find the record and refresh the caption.
    void OnShown();
    void CheckText();
    void Clickmyself();

private:
    audio_controller* SceneMusic() const;

    engine::Button* button_;

    // The button's hooks reach this component only through here; cleared when it goes.
    std::shared_ptr<audio_buttonController*> self_;
};
