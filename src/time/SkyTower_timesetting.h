#pragma once
#include "time/TowerAttemptTimer.h"

// The sky tower's attempt timer, on its own file; see TowerAttemptTimer.
class SkyTower_timesetting : public TowerAttemptTimer {
public:
    static constexpr const char* kFileName = "/Vorn_storyMSGTST.json";

    SkyTower_timesetting() : TowerAttemptTimer(kFileName, "天之塔紀錄") {}
};
