#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Control;
class Label;
}  // namespace engine
class admanager;

// A screen's advert offers: the operations its advert buttons are bound to,
// which choose the bonus and start the advert through the run's controller,
// and the two notices it shows: no advert is ready, and the mana a bonus
// paid. The screen builds the notices and binds them when it adds the
// checker; shown, a notice is raised over everything else on the screen.
class ad_checker : public engine::Component {
public:
    static constexpr const char* kManaTipsStart = "得到了\n<color=#97CBFF>";
    static constexpr const char* kManaTipsEnd = "瑪娜</color>。";

    // The two notices' controls.
    struct View {
        engine::Control& Ad_notready;     // the not-ready notice
        engine::Control& Ad_getMana;      // the mana notice
        engine::Label& Ad_getManaText;    // its text

        // The notices under `root` by their ids (ad/notready, ad/mana, ad/mana_text); throws
        // std::logic_error naming the one missing.
        static View Bind(engine::Control& root);
    };

    explicit ad_checker(View view)
        : Ad_notready(view.Ad_notready), Ad_getMana(view.Ad_getMana), Ad_getManaText(view.Ad_getManaText) {}

    // The run's advert controller, found when the screen opens; none where the run keeps no controller.
    admanager* adm = nullptr;
    engine::Control& Ad_notready;
    engine::Control& Ad_getMana;
    engine::Label& Ad_getManaText;

    // Finds the controller and has it ready an advert.
    void OnOpen() override;

    // The result panel's offer (state 0, or 2 after a boss run).
    void Click_Backhome();
    // The home screen's mana offer (state 1).
    void GetMana();
    // The offline reward in full (state 3).
    void ADgetdouble_state();
    // A tower's refill offer: 4 or 5 the sky tower's element or crystal stage, 6 or 7 the ground
    // tower's; any other value does nothing.
    void SkytowerAD(int state4or5);
    void ShowManaTips(int mana);

    void ShowNotReady();

private:
    // Plays the advert of that state; without a controller no advert can be ready.
    void Play(int state);
    static void Raise(engine::Control& notice);
};
