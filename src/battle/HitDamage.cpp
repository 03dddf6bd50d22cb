#include "battle/HitDamage.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleText.h"

namespace {

// One row of the element matchup: the attack elements weak and strong against
// an enemy element, and the attack that also consumes one of the enemy's states.
struct Matchup {
    enemyState enemy;
    std::optional<magicState> weak;
    std::optional<magicState> strong;
    std::optional<magicState> consumer;
    int Enemy_battleScene::*consumed;
    bool boostedBy1010;  // the strong attack grows once more for every equipped 1010
};
const std::array<Matchup, 6> kMatchups{{
    {enemyState::水, magicState::火, magicState::土, std::nullopt, nullptr, false},
    {enemyState::火, magicState::風, magicState::水, magicState::風, &Enemy_battleScene::割傷, false},
    {enemyState::風, magicState::土, magicState::火, std::nullopt, nullptr, true},
    {enemyState::土, magicState::水, magicState::風, magicState::風, &Enemy_battleScene::割傷, false},
    {enemyState::光, std::nullopt, magicState::暗, magicState::暗, &Enemy_battleScene::聖蝕, false},
    {enemyState::暗, std::nullopt, magicState::光, std::nullopt, nullptr, false},
}};

const Matchup* FindMatchup(enemyState enemy) {
    for (const Matchup& row : kMatchups)
        if (row.enemy == enemy) return &row;
    return nullptr;
}

constexpr int kDoubleFireSkill = 1010;
constexpr std::array<int, 2> kAfflictionBonusSkills{1119, 1128};

bool IsElementBonus(PlusStage stage) {
    const auto value = static_cast<int>(stage);
    return value >= static_cast<int>(PlusStage::火屬性加成) && value <= static_cast<int>(PlusStage::無屬性加成);
}

bool HasAnyState(const Enemy_battleScene& enemy) {
    return std::any_of(Enemy_battleScene::kStates.begin(), Enemy_battleScene::kStates.end(),
                       [&enemy](int Enemy_battleScene::*counter) { return enemy.*counter >= 1; });
}

// Applies the element matchup of the hit to `damage`; returns the strength word ("微量", "大量" or "").
std::string ApplyMatchup(float& damage, const HitDamage::Input& in, Enemy_battleScene& enemy) {
    const Matchup* row = FindMatchup(enemy.Estate);
    if (!row) return "";
    const bool consumes = row->consumer == in.element && enemy.*row->consumed >= 1;
    if (row->weak == in.element) {
        damage *= HitDamage::kWeakFactor;
    } else if (row->strong == in.element) {
        if (row->boostedBy1010)
            for (const HitDamage::Slot& slot : in.slots)
                if (slot.skill && slot.skill->magicId == kDoubleFireSkill) damage *= 2.5f;
        damage *= HitDamage::kStrongFactor;
    } else {
        return "";
    }
    if (consumes) {
        enemy.*row->consumed -= 1;
        damage *= 1.3f;
    }
    return row->weak == in.element ? "微量" : "大量";
}

// The enemy's defence against a hit of `damage`: a senior keeper's grows with the run and the hit.
float Defence(const HitDamage::Input& in, float damage) {
    if (!in.seniorKeeper) return in.defence;
    const auto b = static_cast<float>(in.currentBattle);
    if (in.currentBattle < 50) return in.defence + (damage * 0.1f + (in.defence * b / 10 + 100000));
    if (in.currentBattle < 80) return in.defence + (damage * 0.3f + (in.defence * b + 1000000));
    return in.defence + (damage * 0.45f + (in.defence * b + 50000000));
}

}  // namespace

float HitDamage::ElementFactor(magicState attack, enemyState enemy) {
    const Matchup* row = FindMatchup(enemy);
    if (row && row->weak == attack) return kWeakFactor;
    if (row && row->strong == attack) return kStrongFactor;
    return 1;
}

HitDamage::Outcome HitDamage::Resolve(const Input& in, Enemy_battleScene& enemy) {
    Outcome out;
    out.playerHp = in.playerHp;
    float d = in.power;
    out.trace.push_back("EnemyHpReduce發動，原攻擊力  " + BattleText::Shortest(d));

    float bonusPercent = 0;
    for (const Slot& slot : in.slots)
        if (slot.skill && IsElementBonus(slot.skill->PassiveStage) && slot.bonusPercent != 0 &&
            slot.bonusElement == in.element) {
            bonusPercent += static_cast<float>(slot.bonusPercent);
            out.trace.push_back("屬性加成發動:" + slot.skill->Magicname);
        }

    out.strength = ApplyMatchup(d, in, enemy);

    if (enemy.弱化 >= 1) {
        enemy.弱化 -= 1;
        d *= 1.3f;
    }
    if (HasAnyState(enemy))
        for (int id : kAfflictionBonusSkills)
            for (const Slot& slot : in.slots)
                if (slot.skill && slot.skill->magicId == id) {
                    d += d * slot.skill->plusPercent / 100;
                    out.trace.push_back("異常狀態增傷。");
                }
    if (in.element == magicState::火 && in.overheat >= 1) d *= 0.6f;
    if (in.lightEnergy >= 1) d *= 1.2f;
    if (in.lightSpirit >= 1) d *= 2;
    if (in.plunder >= 1) {
        out.playerHp = std::min(out.playerHp + d * 0.05f, in.playerMaxHp);
        out.plunderedFrom = d;
    }
    if (enemy.沉睡 >= 1) {
        d *= 2;
        out.trace.push_back("傷害倍增");
    }
    d = d + bonusPercent * d / 100;

    const float defence = Defence(in, d);
    out.trace.push_back("enemyDEF :" + BattleText::Shortest(defence));
    out.damage = std::max(d - defence, 1.0f);
    out.dealt = std::trunc(out.damage);
    out.trace.push_back("最終傷害= " + BattleText::Shortest(out.damage));
    out.enemyHp = in.enemyHp - out.dealt;
    return out;
}
