#pragma once
#include <cstdint>

// The phases of a battle.
enum class BattleState : std::int32_t {
    遊戲開始 = 0,
    速度偵測 = 1,
    玩家回合 = 2,
    敵人回合 = 3,
    勝利 = 4,
    失敗 = 5,
    Boss死亡 = 6,
    Boss勝利 = 7,
};
