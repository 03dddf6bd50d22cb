#pragma once
#include <memory>
#include <string>

#include "engine/LocalRewardedVideoAd.h"

namespace engine {
class Control;
class RewardedVideoAd;
}  // namespace engine
struct GameSettings;

// The game's own advert for the desktop's local provider: a full-screen card
// in the engine's overlay with a house promotion, the seconds left, a
// progress bar and the close control; and the choice of provider by the
// settings' "adProvider" ("local" or "none").
class AdvertCard {
public:
    static constexpr const char* kHint = "看完廣告即可獲得獎勵，提前關閉將不會獲得獎勵。";

    // The run's rewarded-video service as the settings choose it.
    static std::unique_ptr<engine::RewardedVideoAd> Service(const GameSettings& settings);
    // Builds the card (`ad/card`) into the overlay layer.
    static engine::LocalRewardedVideoAd::Card Build(engine::Control& layer);
    // The countdown's text (`ad/countdown`): the seconds left, or that the reward was earned.
    static std::string Countdown(int secondsLeft);
};
