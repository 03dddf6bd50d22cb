#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/NumberText.h"
#include "growth/TrainingHome.h"

namespace {

using Levels = TrainingHome::Levels;
using T = TrainningSystem;

// The controls of one kind as the component holds them.
struct KindControls {
    // Prices and buttons are both indexed by size: 0 buys one level, 1 buys ten and 2 buys fifty.
    engine::Label* label;
    std::array<engine::Label*, 3> prices;
    std::array<engine::Button*, 3> buttons;
};

KindControls ControlsOf(const TrainningSystem& s, int kind) {
    switch (kind) {
        case T::kMana: return {s.view.T_mana, s.view.T_C_mana, {s.view.U_mana_1, s.view.U_mana_10, s.view.U_mana_50}};
        case T::kHp: return {s.view.T_Hp, s.view.T_C_Hp, {s.view.U_Hp_1, s.view.U_Hp_10, s.view.U_Hp_50}};
        case T::kMp: return {s.view.T_Mp, s.view.T_C_Mp, {s.view.U_Mp_1, s.view.U_Mp_10, s.view.U_Mp_50}};
        case T::kStamina: return {s.view.T_Stamina, s.view.T_C_Stamina, {s.view.U_Stamina_1, s.view.U_Stamina_10, s.view.U_Stamina_50}};
        case T::kSpeed: return {s.view.T_Speed, s.view.T_C_Speed, {s.view.U_Speed_1, s.view.U_Speed_10, s.view.U_Speed_50}};
        case T::kPower: return {s.view.T_Power, s.view.T_C_Power, {s.view.U_Power_1, s.view.U_Power_10, s.view.U_Power_50}};
        default: return {s.view.T_Luk, s.view.T_C_Luk, {s.view.U_Luk_1, s.view.U_Luk_10, s.view.U_Luk_50}};
    }
}

// A price as the screen writes it ("1,400") read back as a number.
std::int64_t Plain(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return std::stoll(text);
}

// The price of a single level. The table has to follow the order of the kind constants, because it
// is indexed by kind without a range check.
std::int64_t PriceField(const TrainningSystem& s, int kind) {
    const std::int64_t T::*fields[] = {&T::C_mana, &T::C_Hp,    &T::C_Mp, &T::C_Stamina,
                                       &T::C_Speed, &T::C_Power, &T::C_Luk};
    return s.*fields[kind];
}

// The level held by the record, as opposed to the screen's own copy that Level returns. A purchase
// must change both.
std::int32_t RecordLevel(const PlayerSys& p, int kind) {
    const std::int32_t PlayerSys::*fields[] = {&PlayerSys::L_mana,  &PlayerSys::L_hp,    &PlayerSys::L_mp,
                                               &PlayerSys::L_stamina, &PlayerSys::L_speed, &PlayerSys::L_power,
                                               &PlayerSys::L_luk};
    return p.*fields[kind];
}

// In kind order; used for failure traces and for the names of the purchase tests.
const char* const kKindNames[] = {"Mana", "Hp", "Mp", "Stamina", "Speed", "Power", "Luk"};

// --- Prices and the buttons' usable state --------------------------------------------------------

struct PriceCase {
    const char* name;
    std::int32_t level;
    std::int32_t balance;
    std::array<const char*, 3> prices;
    // Whether the buttons for 1, 10 and 50 levels can be pressed at this balance.
    std::array<bool, 3> usable;
};

void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class TrainingPrices : public ::testing::TestWithParam<PriceCase> {};

// Every kind at the same level, so each case checks the rule on all seven rows.
TEST_P(TrainingPrices, EachKindShowsItsThreePricesAndOnlyPricesBelowTheBalanceCanBeBought) {
    const PriceCase& c = GetParam();
    TrainingHome h;
    h.SetLevels(Levels{c.level, c.level, c.level, c.level, c.level, c.level, c.level});
    h.record.Bluemana = c.balance;
    TrainningSystem& s = h.AddTraining();
    h.t.Frame();
    for (int kind = 0; kind < T::kKinds; ++kind) {
        SCOPED_TRACE(kKindNames[kind]);
        const KindControls controls = ControlsOf(s, kind);
        EXPECT_EQ(PriceField(s, kind), Plain(c.prices[0]));
        for (int size = 0; size < 3; ++size) {
            EXPECT_EQ(controls.prices[size]->Text(), c.prices[size]) << size;
            EXPECT_EQ(controls.buttons[size]->Interactable(), c.usable[size]) << size;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    TrainningSystem, TrainingPrices,
    ::testing::Values(
        PriceCase{"LevelZeroCostsTwoHundred", 0, 100000, {"200", "2,000", "10,000"}, {true, true, true}},
        PriceCase{"LevelOneCostsTwoHundred", 1, 100000, {"200", "2,000", "10,000"}, {true, true, true}},
        PriceCase{"LevelSevenCostsSevenTimes", 7, 100000, {"1,400", "14,000", "70,000"}, {true, true, true}},
        PriceCase{"TenTimesEqualToTheBalance", 7, 14000, {"1,400", "14,000", "70,000"}, {true, false, false}},
        PriceCase{"TenTimesJustBelowTheBalance", 7, 14001, {"1,400", "14,000", "70,000"}, {true, true, false}},
        PriceCase{"OneLevelEqualToTheBalance", 0, 200, {"200", "2,000", "10,000"}, {false, false, false}},
        PriceCase{"FiftyTimesEqualToTheBalance", 1, 10000, {"200", "2,000", "10,000"}, {true, true, false}},
        PriceCase{"NegativeLevelReadsAsZero", -4, 201, {"200", "2,000", "10,000"}, {true, false, false}}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

// At level 7 mana gains 100 x 7 = 700, hit and magic points 2 x 7 = 14, and the other four 7.
// These are the same rates that the payout tests below check on the record.
TEST(TrainningSystem, EachKindsLabelShowsItsLevelAndItsGainPerThirtySeconds) {
    TrainingHome h;
    h.SetLevels(Levels{7, 7, 7, 7, 7, 7, 7});
    TrainningSystem& s = h.AddTraining();
    h.t.Frame();
    const char* const expected[] = {
        "【LV.7 】MANA提煉\n每 <color=yellow>30</color> 秒獲得 700 MANA。",
        "【LV.7 】生命強化訓練\n每 <color=yellow>30</color> 秒獲得 14 生命。",
        "【LV.7 】魔力強化訓練\n每 <color=yellow>30</color> 秒獲得 14 魔力。",
        "【LV.7 】耐力強化訓練\n每 <color=yellow>30</color> 秒獲得 7 耐力。",
        "【LV.7 】反應強化訓練\n每 <color=yellow>30</color> 秒獲得 7 反應。",
        "【LV.7 】熟練度強化訓練\n每 <color=yellow>30</color> 秒獲得 7 熟練度。",
        "【LV.7 】幸運強化訓練\n每 <color=yellow>30</color> 秒獲得 7 幸運。",
    };
    for (int kind = 0; kind < T::kKinds; ++kind) EXPECT_EQ(ControlsOf(s, kind).label->Text(), expected[kind]);
}

// What the next level pays every 30 seconds: the row shows it beside the current gain, even at level 0.
TEST(TrainningSystem, EachKindsNextLevelLineNamesWhatThatLevelPays) {
    struct Case {
        int kind;
        std::int64_t level;
        const char* text;
    };
    for (const Case& c : {Case{T::kMana, 0, "下一級：100 MANA"}, Case{T::kMana, 7, "下一級：800 MANA"},
                          Case{T::kHp, 0, "下一級：2 生命"}, Case{T::kMp, 4, "下一級：10 魔力"},
                          Case{T::kStamina, 0, "下一級：1 耐力"}, Case{T::kSpeed, 9, "下一級：10 反應"},
                          Case{T::kPower, 1, "下一級：2 熟練度"}, Case{T::kLuk, 99, "下一級：100 幸運"},
                          Case{T::kKinds, 1, ""}})
        EXPECT_EQ(T::NextGainText(c.kind, c.level), c.text) << c.kind << " at " << c.level;

    TrainingHome h;
    h.SetLevels(Levels{0, 3, 0, 0, 0, 0, 0});
    TrainningSystem& s = h.AddTraining();
    const std::array<engine::Label*, T::kKinds>& next = s.view.T_next;
    h.t.Frame();
    EXPECT_EQ(next[T::kMana]->Text(), "下一級：100 MANA");
    EXPECT_EQ(next[T::kHp]->Text(), "下一級：8 生命");
    h.record.Bluemana = 100000;
    s.UpLevel(3 * T::kHp + 1);
    EXPECT_EQ(next[T::kHp]->Text(), "下一級：28 生命") << "redrawn after a purchase";
}

// Whether a level is worth a visit, as the +1 buttons decide: the cheapest one-level price below the balance.
TEST(TrainningSystem, ALevelIsAffordableWhileSomeKindsNextLevelCostsLessThanTheBalance) {
    struct Case {
        const char* name;
        int level;  // every kind's level
        int lowest;  // the mana level, set apart
        std::int32_t bluemana;
        bool affordable;
    };
    for (const Case& c : {Case{"NewPlayerWith500", 0, 0, 500, true}, Case{"ExactlyThePrice", 0, 0, 200, false},
                          Case{"OneAbove", 0, 0, 201, true}, Case{"AllHighOneLow", 50, 2, 401, true},
                          Case{"AllHigh", 50, 50, 9999, false}, Case{"NegativeLevelCostsAsZero", -5, -5, 201, true}}) {
        PlayerSys record;
        for (std::int32_t PlayerSys::*level : {&PlayerSys::L_hp, &PlayerSys::L_mp, &PlayerSys::L_stamina,
                                               &PlayerSys::L_speed, &PlayerSys::L_power, &PlayerSys::L_luk})
            record.*level = c.level;
        record.L_mana = c.lowest;
        record.Bluemana = c.bluemana;
        EXPECT_EQ(T::LevelAffordable(record), c.affordable) << c.name;
    }
}

TEST(TrainningSystem, StartingTheScreenUndoesADoubledSpeedAndDrawingRefreshesTheHomeManaDisplay) {
    TrainingHome h;
    h.record.Bluemana = 500;
    TrainningSystem& s = h.AddTraining();
    // Set before the first frame, so that it is the opening of the screen that has to put it back
    // to 1.
    h.t.engine.Time().timeScale = 2;
    h.t.Frame();
    EXPECT_EQ(h.t.engine.Time().timeScale, 1);

    // Changing the record redraws nothing by itself; SetUI has to read the new balance. With 777
    // mana one level at 200 is affordable and ten at 2000 are not.
    h.record.Bluemana = 777;  // spent or earned elsewhere
    s.SetUI();
    EXPECT_EQ(h.HomeLabel(&PlayerAdapter::Labels::Bluemana).Text(), "777");
    EXPECT_TRUE(ControlsOf(s, T::kMana).buttons[0]->Interactable());
    EXPECT_FALSE(ControlsOf(s, T::kMana).buttons[1]->Interactable());
}

// --- Buying -------------------------------------------------------------------------------------

class TrainingBuy : public ::testing::TestWithParam<int> {};

// All levels at 7 (1400 a level): each id buys its own kind and size and nothing else.
TEST_P(TrainingBuy, TheButtonIdBuysItsKindAndSizeAtTheCurrentLevelsPrice) {
    const int id = GetParam();
    const int kind = id / 3;
    const int size = id % 3;
    const int bought = std::array{1, 10, 50}[size];
    TrainingHome h;
    h.SetLevels(Levels{7, 7, 7, 7, 7, 7, 7});
    h.record.Bluemana = 1'000'000;
    TrainningSystem& s = h.AddTraining();
    h.t.Frame();
    const std::string savedRecord = h.t.ReadFile(PlayerSys::kFileName);

    s.UpLevel(id);
    // 50 levels cost 50 times the price at the level bought from.
    EXPECT_EQ(h.record.Bluemana, 1'000'000 - 1400 * bought);
    for (int k = 0; k < T::kKinds; ++k) {
        SCOPED_TRACE(kKindNames[k]);
        const std::int32_t level = k == kind ? 7 + bought : 7;
        EXPECT_EQ(s.Level(k), level);
        EXPECT_EQ(RecordLevel(h.record, k), level);
        EXPECT_EQ(ControlsOf(s, k).prices[0]->Text(), engine::NumberText::Grouped(200 * level));
    }
    EXPECT_EQ(ControlsOf(s, kind).label->Text().rfind("【LV." + std::to_string(7 + bought) + " 】", 0), 0u);
    EXPECT_EQ(h.HomeLabel(&PlayerAdapter::Labels::Bluemana).Text(),
              engine::NumberText::Grouped(1'000'000 - 1400 * bought));
    // The record is not written here; the next payout writes it.
    EXPECT_EQ(h.t.ReadFile(PlayerSys::kFileName), savedRecord);
}

// Range leaves out its upper end, so the ids are 0 to 20, one for each button.
INSTANTIATE_TEST_SUITE_P(TrainningSystem, TrainingBuy, ::testing::Range(0, TrainningSystem::kButtons),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives names such as Id10_Stamina_10. The id alone already makes
                             // them unique, which GoogleTest requires.
                             return "Id" + std::to_string(info.param) + "_" + kKindNames[info.param / 3] + "_" +
                                    std::to_string(std::array{1, 10, 50}[info.param % 3]);
                         });

TEST(TrainningSystem, AnIdOutsideTheButtonsBuysNothing) {
    TrainingHome h;
    // Seven different levels, each one more than its kind index, so a change to any of them would
    // be noticed.
    h.SetLevels(Levels{1, 2, 3, 4, 5, 6, 7});
    h.record.Bluemana = 1'000'000;
    TrainningSystem& s = h.AddTraining();
    h.t.Frame();
    // -1 and 21 lie directly outside the range of ids at either end.
    for (int id : {-1, 21, 100}) {
        SCOPED_TRACE(id);
        s.UpLevel(id);
        EXPECT_EQ(h.record.Bluemana, 1'000'000);
        for (int kind = 0; kind < T::kKinds; ++kind) EXPECT_EQ(s.Level(kind), kind + 1);
    }
}

TEST(TrainningSystem, ABuyRedrawsWhichButtonsTheRestOfTheBalanceAffords) {
    TrainingHome h;
    h.record.Bluemana = 2300;
    TrainningSystem& s = h.AddTraining();
    h.t.Frame();
    EXPECT_TRUE(s.view.U_Hp_10->Interactable());  // 2000 < 2300
    s.UpLevel(T::kSizes * T::kMana);         // 200 spent: 2100 left
    EXPECT_TRUE(s.view.U_Hp_10->Interactable());
    s.UpLevel(T::kSizes * T::kLuk);          // 1900 left
    EXPECT_FALSE(s.view.U_Hp_10->Interactable());
    EXPECT_TRUE(s.view.U_Hp_1->Interactable());
}

// --- The 30-second payouts -----------------------------------------------------------------------

// Levels 3, 5, 2, 4, 6, 1, 9 on a record of 1000 mana and 100 of each attribute.
class TrainingPayout : public ::testing::Test {
protected:
    // Runs no frame, so a test can still change the record before the screen opens and its 30
    // seconds begin.
    TrainingPayout() {
        h.SetLevels(Levels{3, 5, 2, 4, 6, 1, 9});
        h.record.Bluemana = 1000;
        for (std::int32_t PlayerSys::*f : kAttributes) h.record.*f = 100;
        h.AddTraining();
    }

    // Frames of 1/60 s until the game clock, which started with the screen, shows `seconds`.
    void RunUntil(double seconds) {
        while (h.t.engine.Time().time < seconds) h.t.Frame();
    }

    std::array<std::int32_t, 7> Values() const {
        return {h.record.Bluemana, h.record.Hp,    h.record.Mp, h.record.Stamina,
                h.record.Speed,    h.record.Power, h.record.Luk};
    }

    // Leaves out mana, which starts from a value of its own.
    static constexpr std::int32_t PlayerSys::*kAttributes[] = {&PlayerSys::Hp,    &PlayerSys::Mp,
                                                                &PlayerSys::Stamina, &PlayerSys::Speed,
                                                                &PlayerSys::Power, &PlayerSys::Luk};
    TrainingHome h;
};

TEST_F(TrainingPayout, NothingIsPaidBeforeThirtySecondsAndEachLevelPaysOnceAtThirty) {
    RunUntil(29.9);
    EXPECT_EQ(Values(), (std::array<std::int32_t, 7>{1000, 100, 100, 100, 100, 100, 100}));
    const std::string before = h.t.ReadFile(PlayerSys::kFileName);

    RunUntil(30);  // the 1800th frame of 1/60 s
    // Mana 100 x 3; hit and magic points 2 x level; the four others their level.
    EXPECT_EQ(Values(), (std::array<std::int32_t, 7>{1300, 110, 104, 104, 106, 101, 109}));
    const std::string saved = h.t.ReadFile(PlayerSys::kFileName);
    EXPECT_NE(saved, before);
    EXPECT_NE(saved.find("\"Bluemana\":1300"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"Luk\":109"), std::string::npos) << saved;
    EXPECT_EQ(h.HomeLabel(&PlayerAdapter::Labels::Bluemana).Text(), "1,300");
    EXPECT_EQ(h.HomeLabel(&PlayerAdapter::Labels::Hp).Text(), "HP 110<color=yellow></color>");  // no soul bonus: an empty suffix
    EXPECT_EQ(h.HomeLabel(&PlayerAdapter::Labels::幸運).Text(), "109<color=yellow></color>");

    RunUntil(59.9);
    EXPECT_EQ(h.record.Bluemana, 1300);
    RunUntil(60);
    EXPECT_EQ(Values(), (std::array<std::int32_t, 7>{1600, 120, 108, 108, 112, 102, 118}));
}

TEST_F(TrainingPayout, BoughtLevelsReachTheFileWithTheNextPayout) {
    h.record.Bluemana = 100'000;
    // Opens the screen, so that it has copied the levels and the purchase starts from stamina 4.
    h.t.Frame();
    h.training->UpLevel(T::kSizes * T::kStamina + 1);  // stamina 4 -> 14 for 10 x 800
    EXPECT_EQ(h.t.ReadFile(PlayerSys::kFileName).find("\"L_stamina\":14"), std::string::npos);
    h.t.Run(30);
    const std::string saved = h.t.ReadFile(PlayerSys::kFileName);
    EXPECT_NE(saved.find("\"L_stamina\":14"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"Bluemana\":92300"), std::string::npos) << saved;  // 100000 - 8000 + 300
    // 100 + 14: the payout uses the level held when it falls due, even though it was bought during
    // the period.
    EXPECT_EQ(h.record.Stamina, 114);
}

TEST_F(TrainingPayout, AttributesStopAtTheirCapAndManaAtTheCurrencyCap) {
    // A payout of 300 would go 200 past the cap, and the 10 hit points would go 9 past theirs.
    // Both must be filled up to the cap, not skipped or carried beyond it.
    h.record.Bluemana = PlayerSys::kCurrencyCap - 100;
    h.record.Hp = PlayerSys::kAttributeCap - 1;
    h.t.Run(30);
    EXPECT_EQ(h.record.Bluemana, PlayerSys::kCurrencyCap);
    EXPECT_EQ(h.record.Hp, PlayerSys::kAttributeCap);
}

}  // namespace
