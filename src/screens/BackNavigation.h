#pragma once
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Control;
}

// The back action (Esc on the desktop, a phone's back key) as a player expects it: the open layer
// on top gets what its own close control does, and with nothing open the screen steps back. One
// table holds it all, for every screen: its layers top first, then the screen's own step. A layer
// whose close control cannot be used yet (an advert before it may be closed) takes the press and
// does nothing. Kept across screens; it reads the controls by their ids.
class BackNavigation : public engine::Component {
public:
    static constexpr int kAnyScreen = -1;
    enum class Step {
        Tap,      // taps the first shown of `controls`, as the player's finger would
        Show,     // shows the panel `controls` names
        Hide,     // hides the layer itself: a tip that a tap anywhere closes has no control of its own
        Nothing,  // the press is taken and nothing happens
    };
    struct Rule {
        int screen;                             // kAnyScreen for the layers every screen has
        std::string_view layer;                 // the open layer the rule is for; empty for the screen itself
        Step step;
        std::vector<std::string_view> controls;
    };

    // Every screen's rules; those of any screen first, each screen's layers top first and its own step last.
    static const std::vector<Rule>& Table();
    // The rule the current screen's open layers choose; nullptr on a screen the table does not know.
    const Rule* Choose() const;
    bool OnBack() override;

private:
    // The control with that id, in the overlay first and then on the screen, while it is shown.
    engine::Control* Shown(std::string_view id) const;
};
