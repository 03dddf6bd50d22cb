#pragma once
#include <functional>
#include <string>

#include "engine/RewardedVideoAd.h"

namespace engine {

class Bar;
class Button;
class Control;
class Label;

// The desktop's own rewarded advert: a full-screen card the game draws in the
// engine's overlay layer, above whatever screen is open and across screen
// switches, for a few seconds with a countdown and a close control. Loading
// takes a moment of game time, so an offer made too early finds nothing
// loaded. The reward is earned once, when the countdown has run out; closing
// the card before that pays nothing. The look of the card is the game's,
// handed in as a builder; this class owns the shown card and the timing.
class LocalRewardedVideoAd : public RewardedVideoAd {
public:
    static constexpr double kLoadSeconds = 2;
    static constexpr int kWatchSeconds = 5;

    // The card's controls as the builder made them: the card itself (which must swallow taps
    // meant for the screen under it), the countdown label and the close control; the progress
    // bar may be left out.
    struct Card {
        Control* card = nullptr;
        Label* countdown = nullptr;
        Button* close = nullptr;
        Bar* progress = nullptr;
    };
    // Builds a card into the overlay layer it is given.
    using CardBuilder = std::function<Card(Control& layer)>;
    // The countdown label's text for the whole seconds left; 0 once the reward is earned.
    using CountdownText = std::function<std::string(int secondsLeft)>;

    LocalRewardedVideoAd(CardBuilder build, CountdownText text, double loadSeconds = kLoadSeconds,
                         int watchSeconds = kWatchSeconds);
    ~LocalRewardedVideoAd() override;

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

    bool Loading() const { return loading_; }
    bool Showing() const { return shown_.card != nullptr; }
    // The progress bar follows the countdown; a closed card leaves the layer.
    void Update() override;
    bool WantsFrames() const override { return Showing(); }

private:
    Sequence Load();
    // Counts one shown advert down; `show` tells it apart from a later one.
    Sequence Watch(unsigned show);
    void Close();
    void ShowLeft(int secondsLeft);
    void RemoveCard(Control*& card);

    CardBuilder build_;
    CountdownText text_;
    double loadSeconds_;
    int watchSeconds_;
    bool loading_ = false;
    bool loaded_ = false;
    Card shown_;
    Control* closedCard_ = nullptr;  // hidden at the close, removed at the next frame
    unsigned shows_ = 0;
    double shownAt_ = 0;
};

}  // namespace engine
