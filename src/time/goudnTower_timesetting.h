#pragma once
#include "time/TowerAttemptTimer.h"

// The ground tower's attempt timer, on its own file; see TowerAttemptTimer.
class goudnTower_timesetting : public TowerAttemptTimer {
public:
    static constexpr const char* kFileName = "/Vorn_storyMSGTST2.json";

    goudnTower_timesetting() : TowerAttemptTimer(kFileName, "地之塔紀錄") {}
};
