#include "engine/NoRewardedVideoAd.h"

namespace engine {

// Lowers the flag first, so a listener's new load stays pending.
void NoRewardedVideoAd::Update() {
    if (!failurePending_) return;
    failurePending_ = false;
    RaiseFailedToLoad(kReason);
}

}  // namespace engine
