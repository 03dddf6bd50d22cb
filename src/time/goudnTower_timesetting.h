#pragma once
#include "engine/Engine.h"
#include "time/TowerAttemptTimer.h"

// The ground tower's attempt timer, on its own file; see TowerAttemptTimer.
class goudnTower_timesetting : public TowerAttemptTimer {
public:
    // The advert bonus states that refill its element stage, then its crystal stage.
    static constexpr int kElementAdvert = 6;
    static constexpr const char* kFileName = "/Vorn_storyMSGTST2.json";

    explicit goudnTower_timesetting(const TowerAttemptView& view) : TowerAttemptTimer(kFileName, "地之塔紀錄", view) {}

    void RegisterAdvertRefills() override {
        RegisterRefills(kElementAdvert, [](engine::Engine& engine) -> TowerAttemptTimer* { return engine.Find<goudnTower_timesetting>(); });
    }
};
