#pragma once
#include <string>
#include <vector>

#include "engine/RewardedVideoAd.h"

// A rewarded-video service a test drives: it records the loads asked for and
// the adverts shown; a load finishes or fails, and a shown advert is watched
// or closed, when the test says.
class ScriptedAdService : public engine::RewardedVideoAd {
public:
    void LoadAd(const engine::AdRequest&, const std::string& adUnitId) override {
        units.push_back(adUnitId);
        loading = true;
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (!loaded) return;
        loaded = false;
        ++shows;
    }

    void FinishLoad() {
        loading = false;
        loaded = true;
    }
    void FailLoad() {
        loading = false;
        RaiseFailedToLoad("no fill");
    }
    void Watch() { RaiseRewarded({"reward", 1}); }
    void Close() { RaiseClosed(); }
    // The advert that was loaded plays to its end and is dismissed.
    void WatchAndClose() {
        Watch();
        Close();
    }

    std::vector<std::string> units;  // the ad unit of every load asked for
    int shows = 0;
    bool loading = false;
    bool loaded = false;
};
