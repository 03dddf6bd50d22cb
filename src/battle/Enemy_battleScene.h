#pragma once
#include <array>

#include "content/EnemyCreate.h"

// The enemy on the battle screen: which template it is now, its live attack
// and speed, whether it acts, and the turns left on its twelve abnormal
// states. One serves every enemy of a run in turn.
struct Enemy_battleScene {
    enemyState Estate = enemyState::無;
    const EnemyCreate* Soul = nullptr;
    float MaxHp = 0;
    float currentHp = 0;     // mirrors the battle's live enemy HP for the screen's checks
    float multiplehit = 1;   // the enemy attacks only while this is above 0
    float attack = 0;
    float speed = 0;
    int 呼吸困難 = 0;  // state 1
    int 拘束 = 0;      // state 2
    int 灼燒 = 0;      // state 3
    int 流血 = 0;      // state 4
    int 凍傷 = 0;      // state 5
    int 潮濕 = 0;      // state 6
    int 緩速 = 0;      // state 7
    int 污染 = 0;      // state 8
    int 割傷 = 0;      // state 9
    int 聖蝕 = 0;      // state 10
    int 弱化 = 0;      // state 11
    int 沉睡 = 0;      // state 12

    static constexpr int kStateCount = 12;
    // The counters in state order: index 0 is state 1 (呼吸困難) … index 11 is state 12 (沉睡).
    static constexpr std::array<int Enemy_battleScene::*, kStateCount> kStates{
        &Enemy_battleScene::呼吸困難, &Enemy_battleScene::拘束, &Enemy_battleScene::灼燒,
        &Enemy_battleScene::流血,     &Enemy_battleScene::凍傷, &Enemy_battleScene::潮濕,
        &Enemy_battleScene::緩速,     &Enemy_battleScene::污染, &Enemy_battleScene::割傷,
        &Enemy_battleScene::聖蝕,     &Enemy_battleScene::弱化, &Enemy_battleScene::沉睡};

    int& State(int index) { return this->*kStates[static_cast<std::size_t>(index)]; }

    // Speed back to the template's base value (unscaled, also in the towers).
    void RegetSpeed() {
        if (Soul) speed = Soul->enemySpeed;
    }
    // Counts down holy erosion only; the other states count down in their own rules.
    void allStateReduce() {
        if (聖蝕 > 0) --聖蝕;
    }
    void ClearAbnormalState() {
        for (auto counter : kStates) this->*counter = 0;
    }
};
