#pragma once
#include "engine/RewardedVideoAd.h"

namespace engine {

// The provider of a build that shows no adverts: nothing ever loads, and each
// load reports its failure at the next frame, so every offer finds no advert
// ready. Owns only the flag of that pending report.
class NoRewardedVideoAd : public RewardedVideoAd {
public:
    static constexpr const char* kReason = "no advert provider";

    void LoadAd(const AdRequest&, const std::string&) override { failurePending_ = true; }
    bool IsLoaded() const override { return false; }
    void Show() override {}
    // Reports the failed load.
    void Update() override;

private:
    bool failurePending_ = false;
};

}  // namespace engine
