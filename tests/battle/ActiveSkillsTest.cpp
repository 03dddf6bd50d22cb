#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "battle/BattleTestScene.h"

namespace {

// A float holds whole numbers exactly up to 2^24, about 16.7 million, so the difference between
// two whole HP values here is the exact damage.
constexpr float kEnemyHp = 1'000'000;

using BuffName = Player_battleScene::Buff;
// An entry pairs a buff's displayed name with a pointer to the player's counter, so a buff can be
// found by its text and then read or set through that pointer.
constexpr auto& kBuffs = Player_battleScene::kBuffs;

// "灼燒3 流血2" as (name, count) pairs.
std::vector<std::pair<std::string, int>> ParseCounters(const std::string& text) {
    // Cuts at spaces, then splits each token at its first digit. After the last token find returns
    // npos, which min clamps to the text's length; at then passes the end and the loop stops.
    // Empty text gives an empty list. A token without a number makes substr throw, so every name
    // needs its count.
    std::vector<std::pair<std::string, int>> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string token = text.substr(at, end - at);
        const std::size_t digits = token.find_first_of("0123456789");
        out.emplace_back(token.substr(0, digits), std::stoi(token.substr(digits)));
        at = end + 1;
    }
    return out;
}

// Writes the reverse of ParseCounters, skipping zero counters. The order is that of the state
// indexes, so enemyAfter has to be written that way too: 凍傷 (4) before 潮濕 (5) before 污染 (7). The
// parameter is not const because State(i) also serves to set the counters.
std::string DescribeEnemy(Enemy_battleScene& enemy) {
    std::string out;
    for (int i = 0; i < Enemy_battleScene::kStateCount; ++i)
        if (enemy.State(i) != 0)
            out += (out.empty() ? "" : " ") + std::string(BattleManager::kStateNames[static_cast<std::size_t>(i)]) +
                   std::to_string(enemy.State(i));
    return out;
}

// Follows the order of kBuffs, which an expected playerAfter with several buffs has to match.
std::string DescribePlayer(const Player_battleScene& player) {
    std::string out;
    for (const BuffName& buff : kBuffs)
        if (player.*buff.counter != 0)
            out += (out.empty() ? "" : " ") + std::string(buff.name) + std::to_string(player.*buff.counter);
    return out;
}

// The element the shipped content gives each block of active skills.
magicState ElementOf(int id) {
    if (id <= 1008) return magicState::無;
    if (id <= 1018) return magicState::火;
    if (id <= 1026) return magicState::水;
    if (id <= 1035) return magicState::風;
    if (id <= 1042) return magicState::土;
    if (id <= 1050) return magicState::光;
    return magicState::暗;
}

// One press of a skill in slot 0 with 1000 MaxMp and 200 proficiency against a defenceless enemy of
// 1,000,000 HP, then its first strike with the factor 0.85 (a raw 8,500 at power 100).
struct SkillCase {
    const char* name;
    int id;
    // Integers in the order the press draws them. In the chained skill 1008 the limit falls by 10
    // with each roll, starting at 100: 0 and 89 pass below 100 and 90, 80 fails against 80, and
    // two strikes result. Rows often sit on both sides of a limit, such as 50 and 49 for 1005.
    std::vector<int> rolls{};
    const char* enemyBefore = "";   // in state order, e.g. "灼燒3 流血2"
    const char* playerBefore = "";  // shields are raised through RenewSheld
    // ShortOfMana holds 99.5, just under the price of 100, and is refused. Skill 1018 also wants
    // half the maximum, so 499 of 1000 is not enough for it.
    float mp = 1000;
    float hp = 1000;
    // Raises the power of 1045 and 1050. For 1045 a speed of 1 gives power 101, 0.5 gives 100 and
    // 995 gives 200. For 1050 the bonus is still 500 at exactly 50000 and becomes 1000 at 50000.5.
    float castSpeed = 0;
    // The percentage is taken from the maximum mana: 90 + 1% of 1000 = 100. With 600 here the
    // price is 610, so 1018 is refused at 600 mana although half the maximum is there.
    float desMana = 90;  // with DesManaPercent 1 of 1000: C = 100
    float desPercent = 1;
    // 0 leaves a slot empty. Skill 1007 depends on this: its first strike does 2550 with both
    // slots empty and 8500 with two passives in them.
    std::array<int, 2> others{};  // skills in slots 1 and 2
    // The table rows keep this default; the cut suite sets it to bring the enemy's element into
    // play.
    enemyState foe = enemyState::無;

    // Skills that misfire still strike once, so 0 is kept for a press that is refused.
    int hits = 1;  // strikes of the attack; 0 for no attack
    // Mana for one strike: the price divided by the strikes, with the fraction dropped. 100 / 3
    // gives 33, 100 / 9 gives 11, and 8 / 9 gives 0, which makes all nine strikes of
    // Skill1048FreeHits cost nothing.
    int perHit = 100;
    // Battle log here, engine log in trace; both are compared as whole lists, so order and repeats
    // count. A press refused for lack of mana writes 魔力不足 to trace and nothing here.
    std::vector<std::string> log{};
    std::vector<std::string> trace{};
    // Counters right after the press, before the first strike can use one up. Skill 1014 adds to a
    // burn, 4 + 5 = 9, while 1011 leaves a burn of 3 as it is and only logs that the enemy already
    // has it.
    const char* enemyAfter = "";
    const char* playerAfter = "";
    // Only 1018 costs HP: 1000 falls to 10, 100 falls to 1, and 9 also falls to 1, so the skill
    // does not kill its user.
    float hpAfter = 1000;
    // Raw damage comes to 85 for each point of power: 1039 with 100 + 110 gives 210 x 85 = 17,850.
    // Overheating brings 8500 down to 5100, six tenths, and already does so when the same press
    // caused it, as with 1013.
    float firstHit = 8500;  // the first strike's whole damage
    // Stays 0 for 1039 and 1041, which use up the shields they start with.
    float shield = 0;       // after the first strike's status refresh
};

class SkillScene : public ::testing::Test {
protected:
    // Arranges the case; returns the skill record pressed from slot 0.
    void Arrange(const SkillCase& c) {
        BattleManager& m = *scene.manager;
        EnemyCreate foe = scene.foe;
        foe.myState = c.foe;
        foe.defend = 0;
        foe.enemyHp = kEnemyHp;
        scene.Face(foe);

        skill.magicId = c.id;
        skill.Magicname = "技能" + std::to_string(c.id);
        skill.slotState = magicSlot::主動;
        skill.mState = ElementOf(c.id);
        skill.DesMana = c.desMana;
        skill.DesManaPercent = c.desPercent;
        skill.Power = 100;
        // The slot holds the address of skill and not a copy, so a later change to the record is
        // what the manager sees. OnlySkillIdsInTheirOwnSlotsCast relies on this.
        m.magicSlot = {&skill, c.others[0] ? scene.Skill(c.others[0]) : nullptr,
                       c.others[1] ? scene.Skill(c.others[1]) : nullptr};

        // The maximum is kept by the player and by the manager; both get 1000, so the percentage
        // part of the price is 10 whichever of them is read.
        scene.player->MaxMp = 1000;
        m.PlayerMaxMp = 1000;
        m.PlayerCurrentMp = c.mp;
        m.playerMaxHp = 1000;
        m.playerCurrentHp = c.hp;
        scene.player->熟練度魔法威力 = 200;
        scene.player->反應施法速度 = c.castSpeed;
        // Names are matched against the game's own table, and a name that is not in it sets
        // nothing.
        for (const auto& [name, count] : ParseCounters(c.enemyBefore))
            for (int i = 0; i < Enemy_battleScene::kStateCount; ++i)
                if (name == BattleManager::kStateNames[static_cast<std::size_t>(i)]) m.enemy.State(i) = count;
        const std::array<std::string, 3> shields{"護盾小", "護盾中", "護盾大"};
        for (const auto& [name, count] : ParseCounters(c.playerBefore)) {
            // RenewSheld fills the shield points as well as the counter, which setting the counter
            // alone would not do. The buff loop that follows can write the same count once more,
            // without effect.
            for (int size = 0; size < 3; ++size)
                if (name == shields[static_cast<std::size_t>(size)]) m.RenewSheld(size, count);
            for (const BuffName& buff : kBuffs)
                if (name == buff.name) scene.player->*buff.counter = count;
        }
        // Runs after the slots are filled and before the press. It leaves MultipleHit at 1, the
        // value a refused press must not change.
        m.CheckMultipleHit();
        // Integers serve the press, the single float serves the first strike. One float is enough
        // for the table because that test stops before a second strike; a test that runs longer
        // has to push more.
        for (int roll : c.rolls) scene.tester.random.PushInt(roll);
        scene.tester.random.PushFloat(0.85f);
    }

    BattleTestScene scene;
    MagicMaterial skill;
};

class ActiveSkill : public SkillScene, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(ActiveSkill, PressAppliesItsRowAndTheFirstStrikeSeesIt) {
    const SkillCase& c = GetParam();
    BattleManager& m = *scene.manager;
    Arrange(c);
    // Preparing the case must not write to the battle log, or the list compared below would hold
    // foreign lines. The engine log is simply emptied.
    ASSERT_TRUE(scene.Log().empty());
    scene.tester.lines.clear();

    m.CheckSkill(c.id, 0);

    EXPECT_EQ(scene.tester.lines, c.trace) << "engine log of the press";
    EXPECT_EQ(scene.Log(), c.log) << "battle log of the press";
    // With the integers used up another draw throws, while a leftover roll would be returned and
    // fail the check. The full int range is asked for so that any leftover fits. It has to happen
    // before time runs on, while the strike's float is still waiting.
    EXPECT_THROW(scene.tester.random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                 std::logic_error)
        << "every scripted roll is drawn, and no more";
    // Nine strikes leave 8 and a single one leaves 0; a refused press keeps the 1 from
    // CheckMultipleHit.
    EXPECT_EQ(m.MultipleHit, c.hits > 0 ? c.hits - 1 : 1) << "strikes left after the first is paid";
    // The press pays for the first strike only: 1048 takes 11 of 1000 mana at this point, not 99.
    EXPECT_FLOAT_EQ(m.PlayerCurrentMp, c.mp - static_cast<float>(c.hits > 0 ? c.perHit : 0));
    EXPECT_EQ(DescribeEnemy(m.enemy), c.enemyAfter);
    EXPECT_EQ(DescribePlayer(*scene.player), c.playerAfter);
    EXPECT_FLOAT_EQ(m.playerCurrentHp, c.hpAfter);

    // Long enough for the first strike and too short for a second, so the damage read next is
    // never a sum.
    scene.tester.Run(0.45);
    EXPECT_FLOAT_EQ(kEnemyHp - m.enemyCurrentHp, c.hits > 0 ? c.firstHit : 0) << "the first strike";
    EXPECT_FLOAT_EQ(m.shieldValue, c.shield);
}

using Lines = std::vector<std::string>;
// For 1008, 1032 and 1034, which write no line with their own name before attacking.
const Lines kStrikes{"發動攻擊。"};
Lines Cast(const char* line) { return {line, "發動攻擊。"}; }

// Designated initialisers must follow the order in which SkillCase declares its fields, and fields
// left out keep their defaults. Skills with two outcomes get a row for each: 1026 gives a clean
// enemy three states, but clears an enemy with three and strikes for 3 x 8500 = 25,500. Skill 1056
// first draws strikes, then one curse for each: 0 and 79 pass, 60 fails, so two strikes follow,
// and the curse rolls 0 and 0 inflict weakness once and are turned down the second time.
INSTANTIATE_TEST_SUITE_P(
    Rows, ActiveSkill,
    ::testing::Values(
        SkillCase{.name = "Skill1003", .id = 1003, .trace = Cast("發動極限衝擊")},
        SkillCase{.name = "Skill1004", .id = 1004, .enemyBefore = "拘束2", .log = {"賦予敵人 拘束(1回)"},
                  .trace = Cast("發動極限衝擊"), .enemyAfter = "拘束3"},
        SkillCase{.name = "Skill1005", .id = 1005, .rolls = {50}, .hits = 2, .perHit = 50,
                  .trace = Cast("發動二重魔彈")},
        SkillCase{.name = "Skill1005Misfires", .id = 1005, .rolls = {49},
                  .trace = {"發動二重魔彈", "二重魔彈失敗", "發動攻擊。"}},
        SkillCase{.name = "Skill1006", .id = 1006, .trace = Cast("發動極限衝擊")},
        SkillCase{.name = "Skill1007", .id = 1007, .trace = Cast("發動極限衝擊"), .firstHit = 2550},
        SkillCase{.name = "Skill1007WithTwoPassives", .id = 1007,
                  .others = {BattleTestScene::kSplitCombo, BattleTestScene::kAfflictionB},
                  .trace = Cast("發動極限衝擊")},
        SkillCase{.name = "Skill1008", .id = 1008, .rolls = {0, 89, 80}, .hits = 2, .perHit = 50,
                  .log = {"發動連擊<color=#FF8F59>2</color>次。"}, .trace = kStrikes},
        SkillCase{.name = "Skill1008AllTen", .id = 1008, .rolls = {99, 89, 79, 69, 59, 49, 39, 29, 19, 9},
                  .hits = 10, .perHit = 10, .log = {"發動連擊<color=#FF8F59>10</color>次。"}, .trace = kStrikes},
        SkillCase{.name = "Skill1009", .id = 1009, .trace = Cast("發動火球術，")},
        SkillCase{.name = "Skill1010", .id = 1010, .trace = Cast("發動火焰矢")},
        SkillCase{.name = "Skill1011", .id = 1011, .log = {"賦予敵人 灼燒(3回)"}, .trace = Cast("發動極限衝擊"),
                  .enemyAfter = "灼燒3"},
        SkillCase{.name = "Skill1011AlreadyBurning", .id = 1011, .enemyBefore = "灼燒3",
                  .log = {"已進入灼燒狀態。"}, .trace = Cast("發動極限衝擊"), .enemyAfter = "灼燒3"},
        SkillCase{.name = "Skill1012", .id = 1012, .trace = Cast("發動炎爆術")},
        SkillCase{.name = "Skill1013", .id = 1013, .trace = Cast("發動炎爆術"), .playerAfter = "過熱2",
                  .firstHit = 5100},
        SkillCase{.name = "Skill1014", .id = 1014, .enemyBefore = "灼燒4", .log = {"賦予敵人 灼燒(5回)"},
                  .trace = Cast("發動重傷炎矢"), .enemyAfter = "灼燒9"},
        SkillCase{.name = "Skill1015", .id = 1015, .rolls = {31}, .hits = 2, .perHit = 50,
                  .log = {"隕石引爆，造成2次傷害。"}, .trace = Cast("發動隕石爆裂")},
        SkillCase{.name = "Skill1015Misfires", .id = 1015, .rolls = {30},
                  .trace = {"發動隕石爆裂", "隕石爆裂失敗", "發動攻擊。"}},
        SkillCase{.name = "Skill1016", .id = 1016, .enemyBefore = "灼燒2", .log = {"引爆灼燒，造成特大傷害。"},
                  .trace = Cast("發動炎熱龍捲"), .firstHit = 25500},
        SkillCase{.name = "Skill1016NotBurning", .id = 1016, .trace = Cast("發動炎熱龍捲")},
        SkillCase{.name = "Skill1017", .id = 1017, .enemyBefore = "灼燒1", .hits = 4, .perHit = 25,
                  .log = {"引爆灼燒，額外產生1次攻擊。"}, .trace = Cast("發動煉獄火龍吐息"), .playerAfter = "過熱2",
                  .firstHit = 5100},
        SkillCase{.name = "Skill1017NotBurning", .id = 1017, .hits = 3, .perHit = 33,
                  .trace = Cast("發動煉獄火龍吐息")},
        SkillCase{.name = "Skill1018", .id = 1018, .playerBefore = "過熱1", .trace = Cast("發動過熱炎光炮"),
                  .playerAfter = "過熱1", .hpAfter = 10, .firstHit = 5100},
        SkillCase{.name = "Skill1018NineHpLeaveOne", .id = 1018, .playerBefore = "過熱1", .hp = 9,
                  .trace = Cast("發動過熱炎光炮"), .playerAfter = "過熱1", .hpAfter = 1, .firstHit = 5100},
        SkillCase{.name = "Skill1018HundredHpLeaveOne", .id = 1018, .playerBefore = "過熱1", .hp = 100,
                  .trace = Cast("發動過熱炎光炮"), .playerAfter = "過熱1", .hpAfter = 1, .firstHit = 5100},
        SkillCase{.name = "Skill1018NeedsOverheat", .id = 1018, .hits = 0, .trace = {"魔力不足"}},
        SkillCase{.name = "Skill1018NeedsHalfTheMana", .id = 1018, .playerBefore = "過熱1", .mp = 499, .hits = 0,
                  .trace = {"魔力不足"}, .playerAfter = "過熱1"},
        SkillCase{.name = "Skill1018StillPaysItsCost", .id = 1018, .playerBefore = "過熱1", .mp = 600,
                  .desMana = 600, .hits = 0, .trace = {"魔力不足"}, .playerAfter = "過熱1"},
        SkillCase{.name = "Skill1019", .id = 1019, .trace = Cast("發動水彈術")},
        SkillCase{.name = "Skill1020", .id = 1020, .enemyBefore = "潮濕2", .log = {"賦予敵人 潮濕(3回)"},
                  .trace = Cast("發動水流術"), .enemyAfter = "潮濕5"},
        SkillCase{.name = "Skill1021", .id = 1021, .enemyBefore = "凍傷3", .log = {"已進入凍傷狀態。"},
                  .trace = Cast("發動冰槍術"), .enemyAfter = "凍傷3"},
        SkillCase{.name = "Skill1022", .id = 1022, .log = {"賦予敵人 污染(3回)"}, .trace = Cast("發動濁流術"),
                  .enemyAfter = "污染3"},
        SkillCase{.name = "Skill1023", .id = 1023, .rolls = {5}, .enemyBefore = "拘束1",
                  .log = {"賦予敵人 拘束(1回)"}, .trace = Cast("發動水牢術"), .enemyAfter = "拘束2"},
        SkillCase{.name = "Skill1023AlreadyBound", .id = 1023, .rolls = {9}, .enemyBefore = "拘束2",
                  .log = {"已進入拘束狀態。"}, .trace = Cast("發動水牢術"), .enemyAfter = "拘束2"},
        SkillCase{.name = "Skill1023Misses", .id = 1023, .rolls = {4}, .trace = Cast("發動水牢術")},
        SkillCase{.name = "Skill1024", .id = 1024, .rolls = {0, 1, 7}, .enemyBefore = "凍傷2", .hits = 3,
                  .perHit = 33, .log = {"賦予敵人 潮濕(1回)", "已進入凍傷狀態。"}, .trace = Cast("發動漫天冰槍"),
                  .enemyAfter = "凍傷2 潮濕1"},
        SkillCase{.name = "Skill1024SameStateThrice", .id = 1024, .rolls = {2, 2, 2}, .hits = 3, .perHit = 33,
                  .log = {"賦予敵人 污染(1回)", "賦予敵人 污染(1回)", "已進入污染狀態。"},
                  .trace = Cast("發動漫天冰槍"), .enemyAfter = "污染2"},
        SkillCase{.name = "Skill1025", .id = 1025, .enemyBefore = "呼吸困難2 灼燒1 弱化1", .hits = 3, .perHit = 33,
                  .log = {"敵人異常狀態消除，進行3次攻擊。"}, .trace = Cast("發動凍結浪潮")},
        SkillCase{.name = "Skill1025BreathlessOnly", .id = 1025, .enemyBefore = "呼吸困難1",
                  .log = {"敵人異常狀態消除，進行1次攻擊。"}, .trace = Cast("發動凍結浪潮")},
        SkillCase{.name = "Skill1026", .id = 1026,
                  .log = {"賦予敵人 潮濕(3回)", "賦予敵人 凍傷(3回)", "賦予敵人 污染(3回)"},
                  .trace = Cast("發動天地凍結 "), .enemyAfter = "凍傷3 潮濕3 污染3"},
        SkillCase{.name = "Skill1026ThreeStates", .id = 1026, .enemyBefore = "拘束1 流血1 沉睡1",
                  .log = {"敵人異常狀態消除，威力提升300%。"}, .trace = Cast("發動天地凍結 "), .firstHit = 25500},
        SkillCase{.name = "Skill1027", .id = 1027, .rolls = {2}, .log = {"風斬術威力提升為2倍。"},
                  .trace = Cast("發動風斬術"), .firstHit = 17000},
        SkillCase{.name = "Skill1027Plain", .id = 1027, .rolls = {3}, .trace = Cast("發動風斬術")},
        SkillCase{.name = "Skill1028", .id = 1028, .rolls = {4}, .hits = 2, .perHit = 50, .log = {"額外攻擊1次。"},
                  .trace = Cast("發動嵐連彈")},
        SkillCase{.name = "Skill1028Plain", .id = 1028, .rolls = {5}, .trace = Cast("發動嵐連彈")},
        SkillCase{.name = "Skill1029", .id = 1029, .log = {"進入風速(2回)。"}, .trace = Cast("發動疾風矢"),
                  .playerAfter = "風速2"},
        SkillCase{.name = "Skill1030", .id = 1030, .rolls = {6, 6}, .hits = 2, .perHit = 50,
                  .log = {"風斬術威力提升為2倍，並造成額外1次攻擊。"}, .trace = Cast("發動鐮鼬斬"), .firstHit = 17000},
        SkillCase{.name = "Skill1030DoubledOnly", .id = 1030, .rolls = {9, 5}, .log = {"風斬術威力提升為2倍。"},
                  .trace = Cast("發動鐮鼬斬"), .firstHit = 17000},
        SkillCase{.name = "Skill1030Plain", .id = 1030, .rolls = {5, 9}, .trace = Cast("發動鐮鼬斬")},
        SkillCase{.name = "Skill1031", .id = 1031, .rolls = {6}, .log = {"賦予敵人 割傷(2回)", "賦予敵人 流血(2回)"},
                  .trace = Cast("發動碎刃風槍"), .enemyAfter = "流血2 割傷2"},
        SkillCase{.name = "Skill1031AlreadyWounded", .id = 1031, .rolls = {9}, .enemyBefore = "流血4 割傷3",
                  .log = {"已進入割傷狀態。", "已進入流血狀態。"}, .trace = Cast("發動碎刃風槍"),
                  .enemyAfter = "流血4 割傷3"},
        SkillCase{.name = "Skill1031Misses", .id = 1031, .rolls = {5}, .trace = Cast("發動碎刃風槍")},
        SkillCase{.name = "Skill1032", .id = 1032, .rolls = {59, 50}, .hits = 2, .perHit = 50,
                  .log = {"發動連擊<color=#FF8F59>2</color>次。"}, .trace = kStrikes},
        SkillCase{.name = "Skill1032OneForSure", .id = 1032, .rolls = {60},
                  .log = {"發動連擊<color=#FF8F59>1</color>次。"}, .trace = kStrikes},
        SkillCase{.name = "Skill1033", .id = 1033, .enemyBefore = "流血1 弱化2", .log = {"敵人異常狀態消除，威力提升。"},
                  .trace = Cast("發動斷風"), .firstHit = 17000},
        SkillCase{.name = "Skill1033Unwounded", .id = 1033, .enemyBefore = "灼燒1",
                  .log = {"敵人異常狀態消除，威力提升。"}, .trace = Cast("發動斷風")},
        SkillCase{.name = "Skill1034", .id = 1034, .rolls = {0, 84, 69, 55}, .hits = 3, .perHit = 33,
                  .log = {"發動連擊<color=#FF8F59>3</color>次。"}, .trace = kStrikes},
        SkillCase{.name = "Skill1035", .id = 1035, .enemyBefore = "割傷1",
                  .log = {"進入呼吸困難(1回)，敵人異常狀態消除，威力提升。"}, .trace = Cast("發動斷風"),
                  .playerAfter = "呼吸困難1", .firstHit = 85000},
        SkillCase{.name = "Skill1036", .id = 1036, .trace = Cast("發動土塊術")},
        SkillCase{.name = "Skill1037", .id = 1037, .rolls = {3}, .log = {"賦予敵人 緩速(1回)"},
                  .trace = Cast("發動土壁遮斷"), .enemyAfter = "緩速1"},
        SkillCase{.name = "Skill1037AlreadySlowed", .id = 1037, .rolls = {0}, .enemyBefore = "緩速2",
                  .log = {"已進入緩速狀態。"}, .trace = Cast("發動土壁遮斷"), .enemyAfter = "緩速2"},
        SkillCase{.name = "Skill1038", .id = 1038, .rolls = {4}, .trace = Cast("發動矛盾衝擊"),
                  .playerAfter = "護盾中2", .shield = 1000},
        SkillCase{.name = "Skill1038Small", .id = 1038, .rolls = {3}, .trace = Cast("發動矛盾衝擊"),
                  .playerAfter = "護盾小2", .shield = 300},
        SkillCase{.name = "Skill1039", .id = 1039, .playerBefore = "護盾小1 護盾大2", .log = {"消耗護盾提升 110 威力。"},
                  .trace = Cast("發動堅實衝擊"), .firstHit = 17850},
        SkillCase{.name = "Skill1040", .id = 1040, .rolls = {4}, .trace = Cast("發動石化標槍"),
                  .playerAfter = "護盾大2", .shield = 4000},
        SkillCase{.name = "Skill1040Binds", .id = 1040, .rolls = {3}, .log = {"賦予敵人 拘束(1回)"},
                  .trace = Cast("發動石化標槍"), .enemyAfter = "拘束1"},
        SkillCase{.name = "Skill1041", .id = 1041, .playerBefore = "護盾中1", .log = {"消耗護盾提升 200 威力。"},
                  .trace = Cast("發動巨人的鐵錘"), .firstHit = 25500},
        SkillCase{.name = "Skill1042", .id = 1042, .hits = 2, .perHit = 50, .log = {"賦予敵人 緩速(2回)"},
                  .trace = Cast("發動地裂"), .enemyAfter = "緩速2", .playerAfter = "護盾大3", .shield = 4000},
        SkillCase{.name = "Skill1043", .id = 1043, .log = {"進入光能(1回)。"}, .trace = Cast("發動光刃術"),
                  .playerAfter = "光能1", .firstHit = 10200},
        SkillCase{.name = "Skill1044", .id = 1044, .log = {"進入超速(2回)。"}, .trace = Cast("發動閃光"),
                  .playerAfter = "超速2"},
        SkillCase{.name = "Skill1045", .id = 1045, .castSpeed = 995, .log = {"威力額外上升200(100%)。"},
                  .trace = Cast("發動光擊"), .firstHit = 17000},
        SkillCase{.name = "Skill1045SpeedOne", .id = 1045, .castSpeed = 1, .log = {"威力額外上升101(1%)。"},
                  .trace = Cast("發動光擊"), .firstHit = 8585},
        SkillCase{.name = "Skill1045SpeedBelowOne", .id = 1045, .castSpeed = 0.5f, .log = {"威力額外上升100(0%)。"},
                  .trace = Cast("發動光擊")},
        SkillCase{.name = "Skill1046", .id = 1046, .log = {"賦予敵人 聖蝕(2回)"}, .trace = Cast("發動擊中光束"),
                  .enemyAfter = "聖蝕2"},
        SkillCase{.name = "Skill1047", .id = 1047, .trace = Cast("發動極大光炮")},
        SkillCase{.name = "Skill1048", .id = 1048, .hits = 9, .perHit = 11, .log = {"賦予敵人 聖蝕(2回)"},
                  .trace = Cast("發動九耀光閃"), .enemyAfter = "聖蝕2"},
        SkillCase{.name = "Skill1048Erodes", .id = 1048, .enemyBefore = "聖蝕1", .hits = 9, .perHit = 11,
                  .trace = Cast("發動九耀光閃"), .firstHit = 17000},
        SkillCase{.name = "Skill1048FreeHits", .id = 1048, .desMana = 8, .desPercent = 0, .hits = 9, .perHit = 0,
                  .log = {"賦予敵人 聖蝕(2回)"}, .trace = Cast("發動九耀光閃"), .enemyAfter = "聖蝕2"},
        SkillCase{.name = "Skill1049", .id = 1049, .log = {"進入光靈(2回)。"}, .trace = Cast("發動九耀光閃"),
                  .playerAfter = "光靈2", .firstHit = 17000},
        SkillCase{.name = "Skill1050", .id = 1050, .castSpeed = 25000, .log = {"威力額外上升600(500)。"},
                  .trace = Cast("發動九耀光閃"), .firstHit = 51000},
        SkillCase{.name = "Skill1050ByTheCount", .id = 1050, .castSpeed = 2449, .log = {"威力額外上升149(49)。"},
                  .trace = Cast("發動九耀光閃"), .firstHit = 12665},
        SkillCase{.name = "Skill1050JustAbove25000", .id = 1050, .castSpeed = 25000.5f,
                  .log = {"威力額外上升600(500)。"}, .trace = Cast("發動九耀光閃"), .firstHit = 51000},
        SkillCase{.name = "Skill1050Exactly50000", .id = 1050, .castSpeed = 50000, .log = {"威力額外上升600(500)。"},
                  .trace = Cast("發動九耀光閃"), .firstHit = 51000},
        SkillCase{.name = "Skill1050JustAbove50000", .id = 1050, .castSpeed = 50000.5f,
                  .log = {"威力額外上升1100(1000)。"}, .trace = Cast("發動九耀光閃"), .firstHit = 93500},
        SkillCase{.name = "Skill1051", .id = 1051, .log = {"賦予敵人 弱化(2回)"}, .trace = Cast("發動黑暗衝擊"),
                  .enemyAfter = "弱化2", .firstHit = 11050},
        SkillCase{.name = "Skill1052", .id = 1052, .rolls = {2}, .log = {"賦予敵人 沉睡(2回)"},
                  .trace = Cast("發動夜幕"), .enemyAfter = "沉睡2", .firstHit = 17000},
        SkillCase{.name = "Skill1052Misses", .id = 1052, .rolls = {3}, .trace = Cast("發動夜幕")},
        SkillCase{.name = "Skill1053", .id = 1053, .enemyBefore = "污染1", .trace = Cast("發動詛咒之槍"),
                  .enemyAfter = "污染1", .firstHit = 12750},
        SkillCase{.name = "Skill1053BreathlessDoesNotCount", .id = 1053, .enemyBefore = "呼吸困難1",
                  .trace = Cast("發動詛咒之槍"), .enemyAfter = "呼吸困難1"},
        SkillCase{.name = "Skill1054", .id = 1054, .log = {"進入搶奪(2回)。"}, .trace = Cast("發動暗夜波動"),
                  .playerAfter = "搶奪2"},
        SkillCase{.name = "Skill1055", .id = 1055, .enemyBefore = "弱化3", .log = {"已進入弱化狀態。"},
                  .trace = Cast("發動腐朽咒印"), .enemyAfter = "弱化3", .firstHit = 11050},
        SkillCase{.name = "Skill1056", .id = 1056, .rolls = {0, 79, 60, 0, 0}, .hits = 2, .perHit = 50,
                  .log = {"賦予敵人 弱化(2回)", "已進入弱化狀態。"}, .trace = Cast("發動暗夜降臨"),
                  .enemyAfter = "弱化2", .firstHit = 11050},
        SkillCase{.name = "Skill1056FourCurses", .id = 1056, .rolls = {99, 79, 59, 39, 20, 1, 3, 2, 1}, .hits = 4,
                  .perHit = 25, .log = {"賦予敵人 沉睡(2回)", "賦予敵人 緩速(2回)", "賦予敵人 污染(2回)",
                                        "已進入沉睡狀態。"},
                  .trace = Cast("發動暗夜降臨"), .enemyAfter = "緩速2 污染2 沉睡2", .firstHit = 17000},
        SkillCase{.name = "Skill1057", .id = 1057, .enemyBefore = "拘束1 灼燒1", .log = {"威力額外上升701(6010%)。"},
                  .trace = Cast("發動解放"), .enemyAfter = "拘束1 灼燒1", .firstHit = 59585},
        SkillCase{.name = "ShortOfMana", .id = 1003, .mp = 99.5f, .hits = 0, .trace = {"魔力不足"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- edge cases around the table ----

// A cut inflicted at the press already counts for the skill's own first strike, and that strike uses it up.
struct CutCase {
    const char* name;
    enemyState foe;
    // The earth enemy takes twice the damage of the fire enemy: half of 16,575 is 8,287.5, and the
    // fraction is dropped. The table's Skill1031 row deals a plain 8,500 to an enemy of 無, so the
    // difference shows only with an element.
    float firstHit;
    const char* word;
};
class ActiveSkillCut : public SkillScene, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ActiveSkillCut, BoostsItsOwnFirstStrike) {
    const CutCase& c = GetParam();
    // 6 is enough for 1031 to inflict cut and bleeding, while 5 misses in the table.
    Arrange(SkillCase{.name = c.name, .id = 1031, .rolls = {6}, .foe = c.foe});
    BattleManager& m = *scene.manager;
    m.CheckSkill(1031, 0);
    EXPECT_EQ(m.enemy.割傷, 2);
    scene.tester.Run(0.45);
    EXPECT_FLOAT_EQ(kEnemyHp - m.enemyCurrentHp, c.firstHit);
    // The strike spends one of the two turns, so one is left for a later strike.
    EXPECT_EQ(m.enemy.割傷, 1);
    // The word between the damage figure and 傷害 rates the blow. Only the last log line is
    // searched, because the press has already logged the two wounds.
    EXPECT_NE(scene.Log().back().find(std::string("</color>") + c.word + "傷害"), std::string::npos)
        << scene.Log().back();
}

INSTANTIATE_TEST_SUITE_P(Foes, ActiveSkillCut,
                         ::testing::Values(CutCase{"FireEnemy", enemyState::火, 8287, "微量"},
                                           CutCase{"EarthEnemy", enemyState::土, 16575, "大量"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillScene, OnlySkillIdsInTheirOwnSlotsCast) {
    Arrange(SkillCase{.name = "", .id = 1003});
    BattleManager& m = *scene.manager;
    engine::Label& status = *m.view.abnormalText;
    m.enemy.灼燒 = 1;
    const std::size_t running = m.RunningSequences();
    for (int outside : {1002, 1058}) {
        skill.magicId = outside;
        m.CheckSkill(outside, 0);
    }
    skill.magicId = 1003;
    for (const auto& [id, slot] : std::vector<std::pair<int, int>>{{1004, 0}, {1003, 1}, {1003, 3}, {1003, -1}})
        m.CheckSkill(id, slot);
    EXPECT_EQ(m.RunningSequences(), running);
    EXPECT_FLOAT_EQ(m.PlayerCurrentMp, 1000);
    EXPECT_TRUE(scene.Log().empty());
    EXPECT_EQ(status.Text(), "灼燒【1回合】\n") << "the status text is still refreshed";
}

TEST_F(SkillScene, OverheatedFireBreathKeepsItsFourStrikesWeakened) {
    Arrange(SkillCase{.name = "", .id = 1017, .enemyBefore = "灼燒2"});
    BattleManager& m = *scene.manager;
    // Arrange has queued one factor; three more make one for each of the four strikes.
    for (int i = 0; i < 3; ++i) scene.tester.random.PushFloat(0.85f);
    m.CheckSkill(1017, 0);
    // Covers all four strikes. Each shows 5,100, and 4 x 25 mana leaves 900: the overheating this
    // press causes weakens its own strikes but takes none of them away.
    scene.tester.Run(1.7);
    EXPECT_EQ(scene.LogCount("對敵人造成了<color=#FF8F59>5,100</color>傷害"), 4);
    EXPECT_FLOAT_EQ(m.PlayerCurrentMp, 900);
}

}  // namespace
