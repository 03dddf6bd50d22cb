// BattleManager: the active skills 1003..1057, one row each, pressed from the three slot buttons.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleText.h"
#include "battle/Player_battleScene.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

// A cost or power as the whole number the strikes take: truncated toward zero and held in range.
int WholeNumber(float value) {
    // clamp would pass NaN through, and converting NaN to int is undefined, so it counts as 0
    // here.
    if (std::isnan(value)) return 0;
    // The clamp works in double because float cannot hold the largest int: 2147483647 would round
    // up to 2147483648 and overflow the cast.
    const double whole = std::trunc(static_cast<double>(value));
    return static_cast<int>(std::clamp(whole, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

constexpr int kOverheatCannon = 1018;

}  // namespace

// One press of a skill: the full cost C, what one strike costs and the power as the row leaves them.
struct BattleManager::SkillCast {
    const MagicMaterial& skill;
    // SplitHits divides this figure and not cost, so splitting a cast again would not shrink the
    // price twice.
    float fullCost;
    float cost;
    float power;
    // Set by the first Strike, so the closing call in CheckSkill does nothing for a row that has
    // struck already.
    bool struck = false;
};

// A skill's engine-log line ("" for none) and its effect (nullptr: a plain attack). An effect that
// strikes itself does so at the point of its row; any other strikes once its effect is applied.
struct BattleManager::SkillRow {
    int id;
    const char* trace;
    void (*effect)(BattleManager&, SkillCast&);
};

// Resolves one button press: find the row, price the skill, test the mana, let the row's effect
// adjust the cast, then strike. No mana is taken here; the cost of one strike goes to normalAttack
// with the power.
void BattleManager::CheckSkill(int skillid, int slotid) {
    const SkillRow* row = FindSkillRow(skillid);
    // The slot range is tested before indexing, so a bad slotid gives a null skill and falls
    // through to the status refresh.
    const MagicMaterial* skill = slotid >= 0 && slotid < 3 ? magicSlot[static_cast<std::size_t>(slotid)] : nullptr;
    // Safe form: a press resolves the skill its slot holds; any other pair only refreshes the status.
    if (row && skill && skill->magicId == skillid) {
        const float cost = CastCost(*skill);
        if (CanCast(skillid, cost)) {
            if (*row->trace) Trace(row->trace);
            SkillCast cast{*skill, cost, cost, skill->Power};
            if (row->effect) row->effect(*this, cast);
            // Covers plain rows and effects that only changed cost, power or hits.
            Strike(cast);
        } else {
            Trace("魔力不足");
        }
    }
    // Runs after a refused press too, and shows the states the effect has just added or cleared.
    AbnormalTextCheck();
}

bool BattleManager::SlotReady(int slot) const {
    const MagicMaterial* skill = slot >= 0 && slot < 3 ? magicSlot[static_cast<std::size_t>(slot)] : nullptr;
    return skill && FindSkillRow(skill->magicId) && CanCast(skill->magicId, CastCost(*skill));
}

// A flat part plus a percentage of the maximum mana: DesMana 50 with 10 percent of 1000 MaxMp
// costs 150.
float BattleManager::CastCost(const MagicMaterial& skill) const {
    return skill.DesMana + P_bc->MaxMp * skill.DesManaPercent / 100;
}

bool BattleManager::CanCast(int skillid, float cost) const {
    // The overheat cannon also asks for half the mana and a running overheat. It pays its cost like
    // every skill: without it the press would take 99 % of the HP and strike nothing.
    if (PlayerCurrentMp < cost) return false;
    // Every other skill passes on mana alone; this one needs both further conditions, and rows
    // 1013 and 1017 can supply the overheat.
    return skillid != kOverheatCannon || (PlayerCurrentMp >= PlayerMaxMp * 0.5f && P_bc->過熱 >= 1);
}

void BattleManager::Strike(SkillCast& cast) {
    if (cast.struck) return;
    cast.struck = true;
    // Cost and power are turned into ints at this point, so an effect must finish changing them
    // before it calls Strike; later changes to the cast no longer reach the attack.
    StartSequence(normalAttack(WholeNumber(cast.cost), WholeNumber(cast.power), cast.skill.Magicname,
                               cast.skill.mState));
}

// Spreads one full cost over several strikes: 100 mana over 3 hits is 33.33 each, which Strike
// cuts to 33. Call it before Strike, since the attack takes its cost from cast.cost.
void BattleManager::SplitHits(SkillCast& cast, int hits) {
    // Keeps the division below away from zero when a combo yields no hit.
    hits = std::max(hits, 1);
    MultipleHit = hits;
    cast.cost = cast.fullCost / static_cast<float>(hits);
}

// The limit is tested before the turns are added, so it does not cap the result: with below 3 and
// turns 3, a counter at 2 rises to 5, while one at 3 stays and only the log line appears.
void BattleManager::InflictBelow(int index, int below, int turns) {
    if (enemy.State(index) < below) 異常賦予判定(index, turns);
    else BattleLog("已進入" + std::string(kStateNames[static_cast<std::size_t>(index)]) + "狀態。");
}

// Gives 0 to count - 1. Row 1056 uses the result directly as an array index, so the upper bound
// has to stay exclusive.
int BattleManager::Roll(int count) { return GetEngine().GetRandom().Range(0, count); }

// Counts thresholds passed in a row and stops at the first miss. A threshold of 100 cannot fail,
// so a list of 100, 90, 80 gives at least one hit, and all three in 72 percent of casts.
int BattleManager::ComboHits(std::initializer_list<int> thresholds) {
    int hits = 0;
    for (int threshold : thresholds) {
        if (Roll(100) >= threshold) break;
        ++hits;
    }
    return hits;
}

void BattleManager::ComboLine(int hits) { BattleLog("發動連擊<color=#FF8F59>" + std::to_string(hits) + "</color>次。"); }

int BattleManager::ActiveStateCount() const {
    int count = 0;
    // Counts states, not turns: a state with five turns left adds 1, like one with a single turn.
    // States indexed before 拘束 are left out.
    for (int index = Abnormal::拘束; index < Enemy_battleScene::kStateCount; ++index)
        count += enemy.*Enemy_battleScene::kStates[static_cast<std::size_t>(index)] >= 1;
    return count;
}

void BattleManager::SetBuff(int Player_battleScene::*buff, int turns, const char* line) {
    // Assigns the turns where enemy states add them, so casting again renews the buff instead of
    // stacking it.
    P_bc->*buff = turns;
    BattleLog(line);
}

void BattleManager::PowerLine(float power, const std::string& detail) {
    BattleLog("威力額外上升" + BattleText::Whole(power) + "(" + detail + ")。");
}

// Looks a skill up by position, not by search. The effects are lambdas without captures, which is
// what lets them be stored as plain function pointers, so all they need must come through the two
// arguments.
const BattleManager::SkillRow* BattleManager::FindSkillRow(int id) {
    using A = Abnormal;
    using M = BattleManager;
    using C = SkillCast;
    using P = Player_battleScene;
    // Row order matters: the row for an id must stand at id - kFirstSkill, so a new skill goes at
    // its numeric place and the bounds move with it.
    static const std::array<SkillRow, kLastSkill - kFirstSkill + 1> rows{{
        {1003, "發動極限衝擊", nullptr},
        {1004, "發動極限衝擊", [](M& m, C& c) { m.Strike(c); m.異常賦予判定(A::拘束, 1); }},
        {1005, "發動二重魔彈",
         [](M& m, C& c) {
             // Rolls 0 to 49 leave one strike at full cost; the other half split it in two.
             if (m.Roll(100) < 50) m.Trace("二重魔彈失敗");
             else m.SplitHits(c, 2);
         }},
        {1006, "發動極限衝擊", nullptr},
        {1007, "發動極限衝擊",
         [](M& m, C& c) {
             int passives = 0;
             for (const MagicMaterial* skill : m.magicSlot) passives += skill && skill->slotState == magicSlot::被動;
             // With fewer than two passive slots the power drops to 30 percent, so 500 becomes
             // 150.
             if (passives < 2) c.power *= 0.3f;
         }},
        {1008, "",
         [](M& m, C& c) {
             // The leading 100 guarantees one hit, and the list allows up to ten.
             const int hits = m.ComboHits({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
             m.SplitHits(c, hits);
             m.ComboLine(hits);
         }},
        {1009, "發動火球術，", nullptr},
        {1010, "發動火焰矢", nullptr},
        {1011, "發動極限衝擊", [](M& m, C& c) { m.Strike(c); m.InflictBelow(A::灼燒, 3, 3); }},
        {1012, "發動炎爆術", nullptr},
        {1013, "發動炎爆術", [](M& m, C&) { m.P_bc->過熱 = 2; }},
        {1014, "發動重傷炎矢", [](M& m, C& c) { m.Strike(c); m.InflictBelow(A::灼燒, 5, 5); }},
        {1015, "發動隕石爆裂",
         [](M& m, C& c) {
             // Rolls 0 to 30 fail, a 31 percent chance, and the cast still strikes once at full
             // cost.
             if (m.Roll(100) < 31) {
                 m.Trace("隕石爆裂失敗");
                 return;
             }
             m.SplitHits(c, 2);
             m.BattleLog("隕石引爆，造成2次傷害。");
         }},
        {1016, "發動炎熱龍捲",
         [](M& m, C& c) {
             // Without a burn the skill strikes at its normal power; with one, the burn is used up
             // and the power tripled.
             if (m.enemy.灼燒 < 1) return;
             m.enemy.灼燒 = 0;
             m.BattleLog("引爆灼燒，造成特大傷害。");
             c.power *= 3;
         }},
        {1017, "發動煉獄火龍吐息",
         [](M& m, C& c) {
             if (m.enemy.灼燒 < 1) {
                 m.SplitHits(c, 3);
                 return;
             }
             m.enemy.灼燒 = 0;
             m.BattleLog("引爆灼燒，額外產生1次攻擊。");
             // Four hits share the same full cost that three would, so the extra one adds no mana.
             m.SplitHits(c, 4);
             m.P_bc->過熱 = 2;
         }},
        {1018, "發動過熱炎光炮",
         [](M& m, C& c) {
             // The strike is started before the HP is paid. From 1000 HP the loss is 990, leaving
             // 10, and the floor of 1 keeps the cost from killing the player.
             m.Strike(c);
             m.playerCurrentHp -= std::trunc(m.playerCurrentHp * 0.99f);
             if (m.playerCurrentHp <= 0) m.playerCurrentHp = 1;
         }},
        {1019, "發動水彈術", nullptr},
        {1020, "發動水流術", [](M& m, C& c) { m.Strike(c); m.InflictBelow(A::潮濕, 3, 3); }},
        {1021, "發動冰槍術", [](M& m, C& c) { m.Strike(c); m.InflictBelow(A::凍傷, 3, 3); }},
        {1022, "發動濁流術", [](M& m, C& c) { m.Strike(c); m.InflictBelow(A::污染, 3, 3); }},
        {1023, "發動水牢術",
         [](M& m, C& c) {
             m.Strike(c);
             // Rolls 5 to 9 bind, half of the casts.
             if (m.Roll(10) >= 5) m.InflictBelow(A::拘束, 2, 1);
         }},
        {1024, "發動漫天冰槍",
         [](M& m, C& c) {
             static constexpr std::array<int, 3> targets{A::潮濕, A::凍傷, A::污染};
             m.SplitHits(c, 3);
             // Three separate tries, each with a 30 percent chance: 0, 1 and 2 pick a target and 3
             // to 9 pick nothing. The same state can come up again and gain a second turn, but not
             // a third.
             for (int i = 0; i < 3; ++i)
                 if (const int roll = m.Roll(10); roll < static_cast<int>(targets.size()))
                     m.InflictBelow(targets[static_cast<std::size_t>(roll)], 2, 1);
         }},
        {1025, "發動凍結浪潮",
         [](M& m, C& c) {
             // Counted before the states are cleared, since clearing first would leave one hit.
             // Two active states give three hits.
             const int hits = 1 + m.ActiveStateCount();
             m.SplitHits(c, hits);
             m.enemy.ClearAbnormalState();
             m.BattleLog("敵人異常狀態消除，進行" + std::to_string(hits) + "次攻擊。");
         }},
        {1026, "發動天地凍結 ",
         [](M& m, C& c) {
             const int active = m.ActiveStateCount();
             // A clean enemy receives the three states and is struck at base power. Otherwise the
             // states are spent and their number multiplies the power: 200 with three active
             // becomes 600.
             if (active == 0) {
                 for (int state : {A::潮濕, A::凍傷, A::污染}) m.異常賦予判定(state, 3);
                 return;
             }
             m.enemy.ClearAbnormalState();
             m.BattleLog("敵人異常狀態消除，威力提升" + std::to_string(active) + "00%。");
             c.power *= static_cast<float>(active);
         }},
        {1027, "發動風斬術",
         [](M& m, C& c) {
             // Only 0, 1 and 2 double the power, a 30 percent chance.
             if (m.Roll(10) >= 3) return;
             c.power *= 2;
             m.BattleLog("風斬術威力提升為2倍。");
         }},
        {1028, "發動嵐連彈",
         [](M& m, C& c) {
             // Rolls 0 to 4 give the second hit, half of the casts.
             if (m.Roll(10) > 4) return;
             m.SplitHits(c, 2);
             m.BattleLog("額外攻擊1次。");
         }},
        {1029, "發動疾風矢", [](M& m, C&) { m.SetBuff(&P::風速, 2, "進入風速(2回)。"); }},
        {1030, "發動鐮鼬斬",
         [](M& m, C& c) {
             const int a = m.Roll(10);
             const int b = m.Roll(10);
             // Each roll reaches 6 in 40 percent of casts. The second counts only when the first
             // succeeds, so the power doubles in 40 percent and the extra hit joins in 16 percent.
             if (a < 6) return;
             c.power *= 2;
             if (b >= 6) {
                 m.SplitHits(c, 2);
                 m.BattleLog("風斬術威力提升為2倍，並造成額外1次攻擊。");
             } else {
                 m.BattleLog("風斬術威力提升為2倍。");
             }
         }},
        {1031, "發動碎刃風槍",
         [](M& m, C&) {
             // Rolls 6 to 9 inflict both states, 40 percent of casts.
             if (m.Roll(10) <= 5) return;
             m.InflictBelow(A::割傷, 3, 2);
             m.InflictBelow(A::流血, 4, 2);
         }},
        {1032, "",
         [](M& m, C& c) {
             // One hit is certain, and the six thresholds can raise it to seven.
             const int hits = 1 + m.ComboHits({60, 50, 40, 30, 20, 10});
             m.SplitHits(c, hits);
             m.ComboLine(hits);
         }},
        {1033, "發動斷風",
         [](M& m, C& c) {
             if (m.enemy.割傷 >= 1 || m.enemy.流血 >= 1) c.power *= 2;
             m.BattleLog("敵人異常狀態消除，威力提升。");
             // Strikes here, with the power already settled, so that the states are cleared only
             // after the attack has been started.
             m.Strike(c);
             m.enemy.ClearAbnormalState();
         }},
        {1034, "",
         [](M& m, C& c) {
             // One to seven hits, the first certain because of the 100.
             const int hits = m.ComboHits({100, 85, 70, 55, 40, 25, 10});
             m.SplitHits(c, hits);
             m.ComboLine(hits);
         }},
        {1035, "發動斷風",
         [](M& m, C& c) {
             // Either wound is enough for the tenfold power; having both does not multiply it
             // again.
             if (m.enemy.割傷 >= 1 || m.enemy.流血 >= 1) c.power *= 10;
             m.BattleLog("進入呼吸困難(1回)，敵人異常狀態消除，威力提升。");
             m.P_bc->呼吸困難 = 1;
             m.Strike(c);
             m.enemy.ClearAbnormalState();
         }},
        {1036, "發動土塊術", nullptr},
        {1037, "發動土壁遮斷",
         [](M& m, C&) {
             // Rolls 0 to 3 slow the enemy, a 40 percent chance.
             if (m.Roll(10) <= 3) m.InflictBelow(A::緩速, 2, 1);
         }},
        {1038, "發動矛盾衝擊", [](M& m, C&) { m.RenewSheld(m.Roll(10) > 3 ? 1 : 0, 2); }},
        {1039, "發動堅實衝擊", [](M& m, C& c) { c.power += m.ConsumeShields({10, 50, 100}); }},
        {1040, "發動石化標槍",
         [](M& m, C&) {
             // 60 percent of casts raise the 4000-point shield for two turns; the rest try to bind
             // the enemy.
             if (m.Roll(10) >= 4) m.RenewSheld(2, 2);
             else m.InflictBelow(A::拘束, 3, 1);
         }},
        {1041, "發動巨人的鐵錘", [](M& m, C& c) { c.power += m.ConsumeShields({100, 200, 400}); }},
        {1042, "發動地裂",
         [](M& m, C& c) {
             m.InflictBelow(A::緩速, 3, 2);
             m.SplitHits(c, 2);
             m.RenewSheld(2, 3);
         }},
        {1043, "發動光刃術", [](M& m, C&) { m.SetBuff(&P::光能, 1, "進入光能(1回)。"); }},
        {1044, "發動閃光", [](M& m, C&) { m.SetBuff(&P::超速, 2, "進入超速(2回)。"); }},
        {1045, "發動光擊",
         [](M& m, C& c) {
             // A tenth of the casting speed, rounded up, as a bonus of at most 100.
             const double speed = m.P_bc->反應施法速度;
             // A speed of 505 gives 50.5, rounded up to 51, and from 991 on the bonus is 100.
             // Taking the minimum before the cast keeps a huge speed from overflowing the int.
             const int bonus = speed < 1 ? 0 : static_cast<int>(std::min(100.0, std::ceil(std::trunc(speed) / 10)));
             c.power = std::trunc(c.power + static_cast<float>(bonus));
             m.PowerLine(c.power, std::to_string(bonus) + "%");
         }},
        {1046, "發動擊中光束", [](M& m, C&) { m.InflictBelow(A::聖蝕, 3, 2); }},
        {1047, "發動極大光炮", nullptr},
        {1048, "發動九耀光閃",
         [](M& m, C& c) {
             m.SplitHits(c, 9);
             // The first cast marks the enemy and a later one spends the mark to double the power,
             // so the two alternate while the mark lasts.
             if (m.enemy.聖蝕 == 0) {
                 m.異常賦予判定(A::聖蝕, 2);
             } else {
                 m.enemy.聖蝕 = 0;
                 c.power *= 2;
             }
         }},
        {1049, "發動九耀光閃", [](M& m, C&) { m.SetBuff(&P::光靈, 2, "進入光靈(2回)。"); }},
        {1050, "發動九耀光閃",
         [](M& m, C& c) {
             // A fiftieth of the casting speed, rounded up, until the two upper bands take over.
             const double speed = m.P_bc->反應施法速度;
             // A speed of 12345 gives 246.9, rounded up to 247. At 25000 the fraction reaches 500,
             // where the flat band carries on; above 50000 it is 1000.
             const int bonus = speed > 50000   ? 1000
                               : speed > 25000 ? 500
                                               : static_cast<int>(std::ceil(std::trunc(speed) / 50));
             c.power = std::trunc(c.power + static_cast<float>(bonus));
             m.PowerLine(c.power, std::to_string(bonus));
         }},
        {1051, "發動黑暗衝擊", [](M& m, C&) { m.InflictBelow(A::弱化, 3, 2); }},
        {1052, "發動夜幕",
         [](M& m, C&) {
             // Rolls 0 to 2 put the enemy to sleep, a 30 percent chance.
             if (m.Roll(10) <= 2) m.InflictBelow(A::沉睡, 2, 2);
         }},
        {1053, "發動詛咒之槍",
         [](M& m, C& c) {
             if (m.ActiveStateCount() > 0) c.power *= 1.5f;
         }},
        {1054, "發動暗夜波動", [](M& m, C&) { m.SetBuff(&P::搶奪, 2, "進入搶奪(2回)。"); }},
        {1055, "發動腐朽咒印", [](M& m, C&) { m.InflictBelow(A::弱化, 3, 2); }},
        {1056, "發動暗夜降臨",
         [](M& m, C& c) {
             static constexpr std::array<int, 4> curses{A::弱化, A::沉睡, A::污染, A::緩速};
             const int hits = m.ComboHits({100, 80, 60, 40, 20});
             m.SplitHits(c, hits);
             // One curse is drawn per hit, repeats allowed. A state already at two turns or more
             // gains nothing from its draw.
             for (int i = 0; i < hits; ++i)
                 m.InflictBelow(curses[static_cast<std::size_t>(m.Roll(static_cast<int>(curses.size())))], 2, 2);
         }},
        {1057, "發動解放",
         [](M& m, C& c) {
             // Four active states give 1201, and a clean enemy still gives 1.
             const int bonus = m.ActiveStateCount() * 300 + 1;
             c.power = std::trunc(c.power + static_cast<float>(bonus));
             m.PowerLine(c.power, std::to_string(bonus * 10) + "%");
         }},
    }};
    // Must come before the lookup, since an id outside the table would index past its ends.
    if (id < kFirstSkill || id > kLastSkill) return nullptr;
    const SkillRow& row = rows[static_cast<std::size_t>(id - kFirstSkill)];
    // A row out of place yields no skill instead of the wrong one.
    return row.id == id ? &row : nullptr;
}
