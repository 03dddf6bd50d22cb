// BattleManager: the enemy's abnormal states, the player's buffs and shields, and the two status texts.
#include <cmath>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleText.h"
#include "battle/Player_battleScene.h"
#include "battle/TestDialogueTips.h"
#include "engine/Label.h"
#include "records/PlayerSys.h"
#include "records/Saturating.h"

namespace {

using A = BattleManager::Abnormal;

// The order of the enemy status text, one line per active state.
constexpr std::array<int, Enemy_battleScene::kStateCount> kStatusOrder{
    A::呼吸困難, A::拘束, A::潮濕, A::緩速, A::沉睡, A::污染, A::灼燒, A::流血, A::凍傷, A::割傷, A::聖蝕, A::弱化};

using Buff = Player_battleScene::Buff;
constexpr auto& kBuffs = Player_battleScene::kBuffs;

struct ShieldSize {
    int Player_battleScene::*counter;
    float BattleManager::*points;
    float full;  // the points of a fresh shield of this size
};
const std::array<ShieldSize, 3> kShields{{{&Player_battleScene::護盾小, &BattleManager::shieldsmallvalue, 300},
                                          {&Player_battleScene::護盾中, &BattleManager::shieldmidvalue, 1000},
                                          {&Player_battleScene::護盾大, &BattleManager::shieldbigvalue, 4000}}};

}  // namespace

void BattleManager::異常賦予判定(int count, int round) {
    if (count < 0 || count >= Enemy_battleScene::kStateCount) return;
    int& counter = enemy.State(count);
    counter = SaturatingAdd(counter, round);
    BattleLog("賦予敵人 " + std::string(kStateNames[static_cast<std::size_t>(count)]) + "(" +
              std::to_string(round) + "回)");
}

void BattleManager::賦予異常狀態(int Anumber, int round) {
    if (Anumber < 1 || Anumber > Enemy_battleScene::kStateCount) return;
    int& counter = enemy.State(Anumber - 1);
    counter = SaturatingAdd(counter, std::int64_t{round} + 1);
}

void BattleManager::enemyGetAbnormalState() {
    enemy.呼吸困難 = SaturatingAdd(enemy.呼吸困難, 1);
    enemy.灼燒 = SaturatingAdd(enemy.灼燒, 1);
    std::string name = enemy.Soul ? enemy.Soul->enemyName : "";
    if (enemy.呼吸困難 > 0) name += "【呼吸困難】";
    if (enemy.灼燒 > 0) name += "【灼燒】";
    battleTips->EnemyNameState(name);
}

void BattleManager::RenewSheld(int shieldSize, int round) {
    if (shieldSize >= 0 && shieldSize < static_cast<int>(kShields.size())) {
        const ShieldSize& size = kShields[static_cast<std::size_t>(shieldSize)];
        P_bc->*size.counter = round;
        this->*size.points = size.full;
        // However worn the shield is, raising any size refills it to every size that is up.
        shieldValue = shieldsmallvalue + shieldmidvalue + shieldbigvalue;
    }
    PAbnormalTextCheck();
}

float BattleManager::ConsumeShields(const std::array<float, 3>& bonuses) {
    float bonus = 0;
    for (std::size_t i = 0; i < kShields.size(); ++i)
        if (P_bc->*kShields[i].counter >= 1) {
            bonus += bonuses[i];
            P_bc->*kShields[i].counter = 0;
            this->*kShields[i].points = 0;
        }
    BattleLog("消耗護盾提升 " + BattleText::Whole(bonus) + " 威力。");
    return bonus;
}

void BattleManager::PAbnormalTextCheck() {
    std::string text;
    for (const Buff& buff : kBuffs)
        if (const int turns = P_bc->*buff.counter; turns >= 1)
            text += std::string(buff.name) + "【" + std::to_string(turns) + "回合】";

    int sizesUp = 0;
    for (const ShieldSize& size : kShields) sizesUp += P_bc->*size.counter >= 1;
    // A shield standing alone holds at most its own size's points.
    if (sizesUp == 1)
        for (const ShieldSize& size : kShields)
            if (P_bc->*size.counter >= 1 && shieldValue > size.full) shieldValue = size.full;
    for (const ShieldSize& size : kShields)
        if (P_bc->*size.counter <= 0) this->*size.points = 0;
    if (sizesUp == 0) shieldValue = 0;

    if (Unwatched()) return;
    view.playerAbnormalText->SetText(text);
    // A shield worn below zero is no shield, so the HP text shows none (as the turn-end refresh does).
    view.playerHptext->SetText(PlayerHpText());
}

void BattleManager::PlayerAbnormalEndTurnCheck() {
    if (P_bc->風速 >= 1) {
        pspeedrate = 1.3f;
        Trace("風速，速度提高。");
    } else {
        pspeedrate = 1;
    }
}

void BattleManager::AbnormalTextCheck() {
    if (!(enemy.currentHp > 0)) {
        view.abnormalText->SetText("");
        Trace("敵人異常狀態清空");
        if (enemyCurrentHp <= 0 && boss_run && ps && enemy.Soul)
            if (const int step = BossStoryStep(enemy.Soul->HardId); step >= 0) ps->Gevent = step;
        return;
    }
    std::string text;
    for (int index : kStatusOrder)
        if (const int turns = enemy.State(index); turns >= 1)
            text += std::string(kStateNames[static_cast<std::size_t>(index)]) + "【" + std::to_string(turns) + "回合】\n";
    view.abnormalText->SetText(text);
}

void BattleManager::CheckEnemyStateFirst() {
    enemy.multiplehit = enemy.呼吸困難 >= 1 || enemy.拘束 >= 1 || enemy.沉睡 >= 1 ? 0 : 1;
    enemy.allStateReduce();
}

void BattleManager::EnemyEndTurnAbnormal() {
    bool hurting = false;
    for (int* counter : {&enemy.灼燒, &enemy.流血, &enemy.凍傷})
        if (*counter >= 1) {
            --*counter;
            hurting = true;
        }
    if (!hurting) return;
    // Once a turn, however many of the three are on.
    const float loss = std::trunc(enemyMaxHp * 0.1f);
    BattleLog("敵人損失 " + BattleText::Whole(loss) + " 生命");
    SetEnemyHp(enemyCurrentHp - loss);
}

void BattleManager::CheckEnemyState() {
    for (int* counter : {&enemy.呼吸困難, &enemy.拘束, &enemy.沉睡})
        if (*counter >= 1) --*counter;
    const float base = enemy.Soul ? enemy.Soul->enemySpeed : enemy.speed;
    bool slowed = false;
    if (enemy.潮濕 >= 1) {
        --enemy.潮濕;
        enemy.speed = std::trunc(base * 0.7f);
        slowed = true;
    }
    if (enemy.緩速 >= 1) {
        --enemy.緩速;
        enemy.speed = std::trunc(base * 0.6f);
        slowed = true;
    }
    // A turn with neither slowing state left to count: the enemy runs at its battle's speed again.
    // A state of N turns thus slows the N turn-order rounds after the enemy's turns that count it down.
    if (!slowed) enemy.speed = enemyBattleSpeed;
}

void BattleManager::PlayerFirstTurnAbnormal() {
    P_bc->AbnormalReduce();
}
