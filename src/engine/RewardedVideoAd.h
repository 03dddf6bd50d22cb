#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/AdRequest.h"
#include "engine/AdReward.h"
#include "engine/Component.h"

namespace engine {

class Engine;

// The platform's rewarded-video advert service: one shared object for the
// run, kept by the engine across screens, that loads an advert for an ad unit,
// tells whether one is loaded and shows it. It reports back through three
// events, always on the main thread and never from inside one of its own calls:
// the viewer earned the reward (once per fully watched advert), the advert was
// closed (after it was dismissed, watched or not), a load failed. It owns the
// handlers attached to those events; they must live as long as the service.
// Each platform plugs in its own provider behind it.
class RewardedVideoAd : public Component {
public:
    using RewardedHandler = std::function<void(const AdReward& reward)>;
    using ClosedHandler = std::function<void()>;
    using FailedHandler = std::function<void(const std::string& reason)>;

    // The run's shared rewarded-video object, or nullptr when the run keeps none.
    static RewardedVideoAd* Shared(Engine& engine);

    // Starts loading an advert of that unit; a load already under way or an advert
    // already loaded makes it do nothing.
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Plays the loaded advert over the game; nothing when none is loaded or one is playing.
    virtual void Show() = 0;

    void AddRewardedHandler(RewardedHandler handler) { rewarded_.push_back(std::move(handler)); }
    void AddClosedHandler(ClosedHandler handler) { closed_.push_back(std::move(handler)); }
    void AddFailedToLoadHandler(FailedHandler handler) { failed_.push_back(std::move(handler)); }

protected:
    void RaiseRewarded(const AdReward& reward);
    void RaiseClosed();
    void RaiseFailedToLoad(const std::string& reason);

private:
    std::vector<RewardedHandler> rewarded_;
    std::vector<ClosedHandler> closed_;
    std::vector<FailedHandler> failed_;
};

}  // namespace engine
