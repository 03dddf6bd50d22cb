// The battle controller's passive skills: what each equipped passive changes
// when the battle is set up, the random states the infliction passives give on
// every hit, and the recovery after every player action.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleText.h"
#include "battle/Player_battleScene.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "records/PlayerSys.h"

namespace {

constexpr int kSlots = 3;
constexpr float kBoxOfTimeScale = 2;
constexpr int kInflictionRollRange = 100;  // the chance is a whole percent

bool IsElementBonus(PlusStage stage) { return stage >= PlusStage::火屬性加成 && stage <= PlusStage::無屬性加成; }

bool IsPassive(const MagicMaterial* skill) { return skill && skill->slotState == magicSlot::被動; }

// `percent` of an attribute, in the float arithmetic the battle values use.
float PercentOf(float percent, std::int32_t attribute) { return percent * static_cast<float>(attribute) / 100; }

}  // namespace

void BattleManager::CheckPassive(int skillid, int slotid) {
    Trace("檢查被動執行，SkillID為：" + std::to_string(skillid) + ", ID為：" + std::to_string(slotid));
    if (slotid < 0 || slotid >= kSlots) return;
    const auto slot = static_cast<std::size_t>(slotid);
    const MagicMaterial* skill = magicSlot[slot];
    if (!skill) return;
    const float p = skill->plusPercent;
    const float whole = std::trunc(p);
    Player_battleScene& player = *P_bc;

    auto raiseProficiency = [&] { player.熟練度魔法威力 += PercentOf(p, ps->Power); };
    auto raiseCastingSpeed = [&] { player.反應施法速度 += PercentOf(p, ps->Speed); };
    auto raiseLuck = [&] { player.幸運增加敵人mana掉落 += PercentOf(p, ps->Luk); };
    auto recovery = [&](float hp, float mp) {
        MagicPlustSlotPercent[slot] = static_cast<int>(whole);
        Passive恢復Set(hp, mp);
    };

    if (IsElementBonus(skill->PassiveStage)) {
        MagicPlusSlot[slot] = skill->mState;
        MagicPlustSlotPercent[slot] = static_cast<int>(whole);
        Trace("檢查被動執行，屬性加成。");
        return;
    }
    switch (skill->PassiveStage) {
        case PlusStage::熟練度: raiseProficiency(); break;
        case PlusStage::反應: raiseCastingSpeed(); break;
        case PlusStage::幸運: raiseLuck(); break;
        case PlusStage::四維加成:
            raiseProficiency();
            raiseCastingSpeed();
            raiseLuck();
            break;
        case PlusStage::Hp和Mp:
            player.plusHp += std::trunc(PercentOf(p, ps->Hp));
            player.plusMp += std::trunc(PercentOf(p, ps->Mp));
            break;
        case PlusStage::Hp恢復: recovery(whole, 0); break;
        case PlusStage::Mp恢復: recovery(0, whole); break;
        case PlusStage::HP和Mp恢復: recovery(whole, whole); break;
        case PlusStage::孑然一身:
            // Scales what the slots before it have already raised.
            if (std::all_of(magicSlot.begin(), magicSlot.end(), IsPassive))
                player.熟練度魔法威力 += std::trunc(player.熟練度魔法威力 * p / 100);
            break;
        case PlusStage::分裂連擊:
            MultipleHit = 2;
            Trace("連擊發動");
            break;
        case PlusStage::守護者之怒: defenderAngry = true; break;
        case PlusStage::時之匣: GetEngine().Time().timeScale = kBoxOfTimeScale; break;
        case PlusStage::異常賦予:
            異常賦予機率 += static_cast<int>(whole);
            Trace("1120 異常賦予");
            break;
        default: break;  // the kinds that act elsewhere, or not at all
    }
}

void BattleManager::Passive恢復Set(float hp, float mp) {
    // Uncapped here: the set-up pass fills the capped maxima right after the passives.
    playerMaxHp = P_bc->plusHp + static_cast<float>(ps->Hp);
    PlayerMaxMp = P_bc->plusMp + static_cast<float>(ps->Mp);
    recoverHp += std::trunc(hp / 100 * playerMaxHp);
    recoverMp += std::trunc(mp / 100 * PlayerMaxMp);
}

void BattleManager::RecoverHpandMp() {
    if (playerCurrentHp < playerMaxHp) playerCurrentHp = std::min(playerCurrentHp + std::trunc(recoverHp), playerMaxHp);
    if (PlayerCurrentMp < PlayerMaxMp) PlayerCurrentMp = std::min(PlayerCurrentMp + std::trunc(recoverMp), PlayerMaxMp);
    recov();
}

void BattleManager::recov() {
    Trace("recov發動");
    if (Unwatched()) return;  // its lines go to the battle log, which an unobserved engine shows nowhere
    const std::string hp = "恢復了<color=#53FF53>" + BattleText::Shortest(recoverHp) + "</color>HP";
    const std::string mp = "<color=#46A3FF>" + BattleText::Shortest(recoverMp) + "</color>MP";
    // The configured amounts, also when the player was already full.
    if (recoverHp != 0 && recoverMp != 0) BattleLog(hp + "和" + mp + "。");
    else if (recoverHp != 0) BattleLog(hp);
    else if (recoverMp != 0) BattleLog("恢復了" + mp);
}

void BattleManager::PassiveRandomAbnormal() {
    if (magicSlot[0]) Trace(magicSlot[0]->Magicname + "is slot 0 name");
    engine::Random& random = GetEngine().GetRandom();
    for (const MagicMaterial* skill : magicSlot) {
        if (!skill || skill->PassiveStage != PlusStage::異常賦予) continue;
        if (random.Range(0, kInflictionRollRange) >= 異常賦予機率) continue;
        異常賦予判定(random.Range(0, Enemy_battleScene::kStateCount), 1);
        AbnormalTextCheck();
    }
}
