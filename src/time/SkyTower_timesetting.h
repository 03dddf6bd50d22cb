#pragma once
#include "engine/Engine.h"
#include "time/TowerAttemptTimer.h"

// The sky tower's attempt timer, on its own file; see TowerAttemptTimer.
class SkyTower_timesetting : public TowerAttemptTimer {
public:
    // The advert bonus states that refill its element stage, then its crystal stage.
    static constexpr int kElementAdvert = 4;
    static constexpr const char* kFileName = "/Vorn_storyMSGTST.json";

    explicit SkyTower_timesetting(const TowerAttemptView& view) : TowerAttemptTimer(kFileName, "天之塔紀錄", view) {}

    void RegisterAdvertRefills() override {
        RegisterRefills(kElementAdvert, [](engine::Engine& engine) -> TowerAttemptTimer* { return engine.Find<SkyTower_timesetting>(); });
    }
};
