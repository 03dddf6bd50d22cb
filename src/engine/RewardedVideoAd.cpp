#include "engine/RewardedVideoAd.h"

#include "engine/Engine.h"

namespace engine {

RewardedVideoAd* RewardedVideoAd::Shared(Engine& engine) { return engine.Find<RewardedVideoAd>(); }

// Copies of the lists: a handler may attach another one, which then waits for the next event.
void RewardedVideoAd::RaiseRewarded(const AdReward& reward) {
    const auto handlers = rewarded_;
    for (const auto& handler : handlers) handler(reward);
}

void RewardedVideoAd::RaiseClosed() {
    const auto handlers = closed_;
    for (const auto& handler : handlers) handler();
}

void RewardedVideoAd::RaiseFailedToLoad(const std::string& reason) {
    const auto handlers = failed_;
    for (const auto& handler : handlers) handler(reason);
}

}  // namespace engine
