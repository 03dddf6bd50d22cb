// BattleManager: the enemy's turn, its hit through the player's shield or stamina, and the hand-over.
#include <array>
#include <cmath>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleText.h"
#include "battle/Player_battleScene.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "records/PlayerSys.h"
#include "services/Sfx_manager.h"

namespace {


// The percentage a stamina band gives: above 5,999,999; above 999,999; above 499,999; from 100,000; below.
int StaminaBand(int stamina, const std::array<int, 5>& percents) {
    if (stamina > 5'999'999) return percents[0];
    if (stamina > 999'999) return percents[1];
    if (stamina > 499'999) return percents[2];
    if (stamina >= 100'000) return percents[3];
    return percents[4];
}

constexpr std::array<int, 5> kShieldAbsorption{80, 70, 60, 50, 0};
constexpr std::array<int, 5> kStaminaReduction{70, 50, 30, 20, 0};

}  // namespace

engine::Sequence BattleManager::EnemyTurn() {
    playerButtonSet(false);
    Trace("敵人的回合。");
    ShowStageLine();
    AbnormalTextCheck();
    if (enemy.沉睡 >= 1) enemy.multiplehit = 0;
    BattleLog("敵人展開了行動。");
    CheckEnemyStateFirst();
    co_await Beat(1);

    if (enemy.multiplehit <= 0) {
        BattleLog("敵人陷入異常，無法行動。");
        co_await Beat(0.3);
    } else {
        engine::Random& random = GetEngine().GetRandom();
        const int roll = random.Range(0, 100);
        const EnemyCreate& t = *enemy.Soul;
        // The roll only names the attack; both deal damage alike.
        const std::string& attackName = t.暴擊概率 > static_cast<float>(roll) ? t.特殊攻擊的名字 : t.一般攻擊的名字;
        BattleLog("敵人發動<color=yellow>【" + attackName + "】</color>。");
        float damage = std::trunc(enemy.attack * random.Range(0.8f, 1.5f) * 1.5f);
        const float fallback = std::trunc(enemy.attack * random.Range(0.8f, 1.5f) * 1.5f);
        if (enemy.污染 >= 1) {
            damage *= 0.7f;
            enemy.污染 -= 1;
        }
        view.hurt_anim->Play("HurtAnimation_gethurt");
        if (sfx) sfx->playSound(7);
        co_await Beat(1);
        DamagePlayer(damage, fallback);
        co_await Beat(0.3);
    }

    EnemyEndTurnAbnormal();
    CheckEnemyState();
    renewBattleState();  // stops this sequence at its next wait when the player has fallen
    co_await Beat(0.7);
    EnemyHandOver();
}

void BattleManager::DamagePlayer(float damage, float fallback) {
    const int stamina = ps->Stamina;
    // The lines show the whole points taken, the amount the shield or the HP really lose.
    if (shieldValue > 0) {
        const auto absorb = static_cast<float>(StaminaBand(stamina, kShieldAbsorption));
        if (damage > shieldValue + absorb * damage / 100) {
            P_bc->護盾小 = P_bc->護盾中 = P_bc->護盾大 = 0;
            const float overflow = std::trunc(damage - shieldValue);
            shieldValue = 0;
            playerCurrentHp -= overflow;
            SpawnPlayerDamageFloat(overflow);
            BattleLog("護盾消失，受到<color=orange>  " + BattleText::Thousands(overflow) + "  </color>穿透傷害");
        } else {
            const float held = std::trunc(damage);
            shieldValue -= held;  // may fall below zero: no shield from then on
            BattleLog("護盾擋住了<color=orange>  " + BattleText::Thousands(held) + "  </color>傷害");
        }
        return;
    }
    const auto reduce = static_cast<float>(StaminaBand(stamina, kStaminaReduction));
    const float reduction = std::trunc(reduce * damage / 100 + static_cast<float>(stamina / 2));
    damage -= reduction;
    // Stamina never cancels a hit outright: a tenth of the second roll gets through.
    if (damage < 0) damage = fallback * 0.1f;
    const float taken = std::trunc(damage);
    playerCurrentHp -= taken;
    SpawnPlayerDamageFloat(taken);
    BattleLog("受到了<color=orange>  " + BattleText::Thousands(taken) + "  </color>傷害");
}

void BattleManager::EnemyHandOver() {
    // Overspeed hands the move straight back, but only to a player who still faces a standing enemy:
    // after a fall to burning or bleeding the next enemy (or the run's end) comes first.
    if (P_bc->超速 > 0 && enemyCurrentHp > 0 && !end_game_state) {
        if (!EndIfStalled()) StartSequence(PlayerTurn());
        return;
    }
    countTime = true;
    Trace("敵人的countime");
}
