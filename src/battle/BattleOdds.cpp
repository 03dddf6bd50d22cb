#include "battle/BattleOdds.h"

#include <algorithm>
#include <cmath>

#include "battle/AutoBattle.h"
#include "content/EnemyCreate.h"
#include "content/MagicMaterial.h"

namespace {

// The strike's own factors: half the power, and the middle of its random 0.85..0.9.
constexpr float kStrikeFactor = 0.5f * 0.875f;
// The enemy's hit: its attack times 1.5 times the middle of its random 0.8..1.5; a tenth of it gets
// through however much stamina stands in the way.
constexpr float kHitFactor = 1.5f * 1.15f;
constexpr float kLeastHitShare = 0.1f;

}  // namespace

float BattleOdds::BestStrike(const Player& player, const EnemyCreate& enemy) {
    float best = 0;
    for (const MagicMaterial* attack : player.attacks)
        if (attack && attack->slotState != magicSlot::被動)
            best = std::max(best, AutoBattle::PressStrength(*attack, enemy.myState));
    return std::max(1.0f, best * player.power * kStrikeFactor - enemy.defend);
}

BattleOdds::Mark BattleOdds::Judge(const Player& player, const EnemyCreate& enemy, int battles) {
    const float turnsToWin = std::ceil(std::max(1.0f, enemy.enemyHp) / BestStrike(player, enemy));
    const float enemyTurns = turnsToWin * enemy.enemySpeed / std::max(1.0f, player.speed) * static_cast<float>(std::max(1, battles));
    const float hit = std::max(enemy.enemyAttack * kHitFactor - player.stamina / 2,
                               enemy.enemyAttack * kHitFactor * kLeastHitShare);
    if (hit <= 0 || enemyTurns <= 0) return Mark::Easy;
    const float margin = player.hp / hit / enemyTurns;
    if (margin >= kEasyMargin) return Mark::Easy;
    return margin >= 1 ? Mark::Even : Mark::Hard;
}

const char* BattleOdds::Text(Mark mark) {
    switch (mark) {
        case Mark::Easy: return "輕鬆";
        case Mark::Even: return "勢均力敵";
        case Mark::Hard: return "困難";
    }
    return "";
}
