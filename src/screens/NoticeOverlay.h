#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class Control;
class Label;
}  // namespace engine

// Shows the engine's one-time notices for the player (a damaged save that was
// recovered, say) in a card over the screen until the player closes it. Keeps
// the notices shown so far, so the ones of one kind read as one sentence, and
// sizes the card to the text; a text taller than the screen scrolls by drag.
class NoticeOverlay : public engine::Component {
public:
    // The notice's controls: a shade over the screen, the card, the clipping view holding the text, the button.
    struct Parts {
        engine::Control& shade;
        engine::Control& card;
        engine::Control& view;
        engine::Label& text;
        engine::Button& ok;
    };

    explicit NoticeOverlay(Parts parts);

    void OnOpen() override { ShowPending(); }
    void Update() override { ShowPending(); }
    bool Resting() const override;
    void Close();

private:
    void ShowPending();
    // Sets the card's height to its text, between a minimum and the screen, with the button below the text.
    void Fit();
    void Scroll(float dy);

    Parts parts_;
    std::vector<std::string> shown_;
    float scrollRange_ = 0;   // how far the text can move up inside its view
    float pressY_ = 0;
};
