/*
 * Checks the soul slots through the real panel on a test engine with scripted random draws,
 * captured log lines and save files in a fresh data folder. The usual course is to shape the two
 * records in memory, show the panel so that its texts, frames and buttons follow them, and then
 * tap a button or call the adapter. Results are read from the records, from the files on disk and
 * from the controls. In a slot, kind 0 means locked, kind 1 open but empty, and 2 to 7 a bonus
 * whose value picks one of five tiers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Image.h"
#include "growth/Soul_adapter.h"
#include "growth/SoulScreen.h"

namespace {

const char* const kPlayerFile = PlayerSys::kFileName;
const char* const kSoulFile = Soul_system::kFileName;

// Indexed by tier, 0 to 4, in step with kColor: a value of 15 is tier 1 and so gets the good frame
// and #6EE07F.
constexpr const char* kFrame[] = {"art/souls/frame_common.svg", "art/souls/frame_good.svg",
                                  "art/souls/frame_rare.svg", "art/souls/frame_legendary.svg",
                                  "art/souls/frame_mythic.svg"};
constexpr const char* kEmptyFrame = "art/souls/frame_empty.svg";
constexpr const char* kColor[] = {"<color=#A8B0BF>", "<color=#6EE07F>", "<color=#5CB2FF>", "<color=#C58CFF>",
                                  "<color=#FFC93C>"};

std::string FrameOf(SoulScreen& s, int slot) {
    return dynamic_cast<engine::Image&>(s.Find("soul/frame-" + std::to_string(slot))).Source();
}

long Count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

// ---- The dice: the draw of each grade band at its edges, the kind and the value.

struct DieCase {
    const char* name;
    bool red;
    // The first draw, which picks the grade. The blue die draws it from 1 to 100, the red one from
    // 0 to 100.
    int roll;
    const char* grade;
    int low, high;
    int value;  // drawn from low..high
    int tier;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DieCase; without it a failure would print the raw bytes of the case.
void PrintTo(const DieCase& c, std::ostream* os) { *os << c.name; }

// Each band is entered at its first and last roll, paired with the ends of the grade's value
// range. Blue: 1 to 59 common, 60 to 89 good, 90 to 100 rare. Red: 0 to 44 rare, 45 to 89
// legendary, 90 to 100 mythic. A band limit moved by one makes a case ask for another value range
// and fail.
const DieCase kDieCases[] = {
    {"BlueFirstCommon", false, 1, "一般", 1, 10, 1, 0},
    {"BlueLastCommon", false, 59, "一般", 1, 10, 10, 0},
    {"BlueFirstGood", false, 60, "良好", 11, 20, 11, 1},
    {"BlueGoodFifteen", false, 75, "良好", 11, 20, 15, 1},
    {"BlueLastGood", false, 89, "良好", 11, 20, 20, 1},
    {"BlueFirstRare", false, 90, "稀有", 21, 40, 21, 2},
    {"BlueLastRare", false, 100, "稀有", 21, 40, 40, 2},
    {"RedFirstRare", true, 0, "稀有", 21, 40, 21, 2},
    {"RedLastRare", true, 44, "稀有", 21, 40, 40, 2},
    {"RedFirstLegendary", true, 45, "傳奇", 41, 120, 41, 3},
    {"RedLastLegendary", true, 89, "傳奇", 41, 120, 120, 3},
    {"RedFirstMythic", true, 90, "神話", 121, 250, 121, 4},
    {"RedLastMythic", true, 100, "神話", 121, 250, 250, 4},
};

class SoulDice : public testing::TestWithParam<DieCase> {
protected:
    SoulScreen s;
};

TEST_P(SoulDice, DrawsTheGradeOfTheBandThenAKindAndAValueOfThatGrade) {
    const DieCase& c = GetParam();
    // Each balance covers its own die's price, 15000 blue or 50000 red, and leaves a remainder
    // (5000 or 10000), so a deduction can be told from a reset to zero.
    s.player.Bluemana = 20000;
    s.player.Redmana = 60000;
    s.Hold(1, 1, 0);
    s.Show();
    s.t.random.askedInts.clear();
    // Draws are handed out in the order pushed: grade roll, kind, value. Kind 4 is the 耐力 caption
    // expected at the end.
    for (int draw : {c.roll, 4, c.value}) s.t.random.PushInt(draw);

    if (c.red) s.Adapter().Dice_RED_MANA_Soul(1);
    else s.Adapter().Dice_BLUE_MANA_Soul(1);

    // Upper bounds are exclusive: {2, 8} draws a kind from 2 to 7, which keeps 0 (locked) and 1
    // (empty) out of a roll. For BlueFirstGood the whole list is {1, 101}, {2, 8}, {11, 21}.
    const std::vector<std::pair<int, int>> asked{{c.red ? 0 : 1, 101}, {2, 8}, {c.low, c.high + 1}};
    EXPECT_EQ(s.t.random.askedInts, asked);
    EXPECT_EQ(Count(s.t.lines, c.grade), 1) << "the grade is logged once";
    EXPECT_EQ(s.soul.Soul2, 4);
    EXPECT_EQ(s.soul.Soul2_, c.value);
    EXPECT_EQ(s.Saved(kSoulFile, "Soul2"), 4);
    EXPECT_EQ(s.Saved(kSoulFile, "Soul2_"), c.value);
    // The die's own currency pays, and the price is saved with the player.
    EXPECT_EQ(s.player.Bluemana, c.red ? 20000 : 5000);
    EXPECT_EQ(s.player.Redmana, c.red ? 10000 : 60000);
    EXPECT_EQ(s.Saved(kPlayerFile, c.red ? "Redmana" : "Bluemana"), c.red ? 10000 : 5000);
    EXPECT_EQ(s.TextOf("soul/slot-1"), std::string("耐力 +") + kColor[c.tier] + std::to_string(c.value) + "</color>%");
    EXPECT_EQ(FrameOf(s, 1), kFrame[c.tier]);
}

INSTANTIATE_TEST_SUITE_P(Soul_adapter, SoulDice, testing::ValuesIn(kDieCases),
                         [](const testing::TestParamInfo<DieCase>& info) { return std::string(info.param.name); });

// ---- Unlocking: the offer is enabled from the exact price; unlocking pays it and empties the slot.

struct UnlockCase {
    const char* name;
    int slot;
    int balance;
    bool enabled;
};

void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

// One mana short and the exact price for each slot: 10000, 100000 and 1000000. The exact balance
// shows that the comparison includes equality and that paying leaves 0.
const UnlockCase kUnlockCases[] = {
    {"First9999", 0, 9999, false},        {"First10000", 0, 10000, true},
    {"Second99999", 1, 99999, false},     {"Second100000", 1, 100000, true},
    {"Third999999", 2, 999999, false},    {"Third1000000", 2, 1000000, true},
};

class SoulUnlock : public testing::TestWithParam<UnlockCase> {
protected:
    SoulScreen s;
};

TEST_P(SoulUnlock, IsOfferedFromItsPriceAndLeavesTheRestOfTheBalance) {
    const UnlockCase& c = GetParam();
    const std::string n = std::to_string(c.slot);
    const char* kindKey[] = {"Soul1", "Soul2", "Soul3"};
    s.player.Bluemana = c.balance;
    s.Show();
    EXPECT_EQ(s.Find("soul/unlock-" + n).Interactable(), c.enabled);

    // The tap is sent in the disabled case too: it must leave the balance, the file and the lock
    // as they were.
    s.Tap("soul/unlock-" + n);
    if (!c.enabled) {
        EXPECT_EQ(s.player.Bluemana, c.balance);
        EXPECT_EQ(s.Saved(kSoulFile, kindKey[c.slot]), 0);
        EXPECT_TRUE(s.Find("soul/lock-" + n).IsShown());
        return;
    }
    EXPECT_EQ(s.player.Bluemana, 0);
    EXPECT_EQ(s.Saved(kPlayerFile, "Bluemana"), 0);
    EXPECT_EQ(s.Saved(kSoulFile, kindKey[c.slot]), 1);
    EXPECT_EQ(s.TextOf("soul/slot-" + n), " - ");
    EXPECT_FALSE(s.Find("soul/lock-" + n).IsShown());
    EXPECT_FALSE(s.Find("soul/unlock-" + n).IsShown());
    EXPECT_TRUE(s.Find("soul/blue-" + n).IsShown());
    EXPECT_TRUE(s.Find("soul/red-" + n).IsShown());
    EXPECT_EQ(s.TextOf("home/bluemana"), "0");
}

INSTANTIATE_TEST_SUITE_P(Soul_adapter, SoulUnlock, testing::ValuesIn(kUnlockCases),
                         [](const testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST(Soul_adapterUnlock, AnIdBeyondTheSlotsChargesNothingAndOnlySavesTheSouls) {
    SoulScreen s;
    s.player.Bluemana = 2000000;
    s.Show();
    s.soul.Soul3 = 1;  // in memory only, so the save shows
    // Slots run from 0 to 2, so 3 is the first id past them. The balance would cover the dearest
    // unlock, so lack of mana is not what stops the charge.
    s.Adapter().Unlock(3);
    EXPECT_EQ(s.player.Bluemana, 2000000);
    EXPECT_EQ(s.Saved(kSoulFile, "Soul3"), 1);
    EXPECT_EQ(s.Saved(kSoulFile, "Soul1"), 0);
    // 500 is the balance a new game was saved with; the 2000000 exists in memory only.
    EXPECT_EQ(s.Saved(kPlayerFile, "Bluemana"), 500) << "the player record is not saved";
}

// ---- CheckButton: locked slots offer their unlock; open slots offer both dice, each enabled by its price.

TEST(Soul_adapterCheckButton, ANewGameOffersTheThreeUnlocksAndNoDice) {
    SoulScreen s;
    // More than the dearest unlock and either die, so the dice are hidden because the slots are
    // locked, not for want of mana.
    s.player.Bluemana = 10000000;
    s.player.Redmana = 10000000;
    s.Show();
    const char* texts[] = {
        "花<color=#4DFFFF> 10000瑪娜 </color>解鎖<color=yellow> 欄位1</color>",
        "花<color=#4DFFFF> 100,000瑪娜 </color>解鎖<color=yellow> 欄位2</color>",
        "花<color=#4DFFFF> 1,000,000瑪娜 </color>解鎖<color=yellow> 欄位3</color>",
    };
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(s.TextOf("soul/slot-" + n), texts[i]);
        EXPECT_TRUE(s.Find("soul/unlock-" + n).IsShown()) << i;
        EXPECT_TRUE(s.Find("soul/unlock-" + n).Interactable()) << i;
        EXPECT_TRUE(s.Find("soul/lock-" + n).IsShown()) << i;
        EXPECT_FALSE(s.Find("soul/blue-" + n).IsShown()) << i;
        EXPECT_FALSE(s.Find("soul/red-" + n).IsShown()) << i;
        EXPECT_EQ(FrameOf(s, i), kEmptyFrame);
    }
}

struct ButtonCase {
    const char* name;
    int blue, red;
    bool blueOn, redOn;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

// Prices are tested at the exact amount and one below, 15000 blue and 50000 red, and the mixed
// cases show that each die looks at its own currency.
const ButtonCase kButtonCases[] = {
    {"NeitherDie", 14999, 49999, false, false},
    {"BothDice", 15000, 50000, true, true},
    {"BlueOnly", 15000, 49999, true, false},
    {"RedOnly", 14999, 50000, false, true},
};

class SoulDiceButtons : public testing::TestWithParam<ButtonCase> {};

TEST_P(SoulDiceButtons, EveryOpenSlotOffersBothDiceEnabledByTheirPrices) {
    const ButtonCase& c = GetParam();
    SoulScreen s;
    s.Hold(0, 1, 0);
    s.Hold(1, 3, 12);
    s.Hold(2, 7, 200);
    s.player.Bluemana = c.blue;
    s.player.Redmana = c.red;
    s.Show();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_FALSE(s.Find("soul/unlock-" + n).IsShown()) << i;
        EXPECT_TRUE(s.Find("soul/blue-" + n).IsShown()) << i;
        EXPECT_TRUE(s.Find("soul/red-" + n).IsShown()) << i;
        EXPECT_EQ(s.Find("soul/blue-" + n).Interactable(), c.blueOn) << i;
        EXPECT_EQ(s.Find("soul/red-" + n).Interactable(), c.redOn) << i;
    }
    // Only the blue dice log their state. In BlueOnly the red dice are disabled, yet the closed
    // line must appear 0 times.
    EXPECT_EQ(Count(s.t.lines, c.blueOn ? "按鈕打開" : "按鈕關閉"), 3) << "one line per blue die";
    EXPECT_EQ(Count(s.t.lines, c.blueOn ? "按鈕關閉" : "按鈕打開"), 0);
}

INSTANTIATE_TEST_SUITE_P(Soul_adapter, SoulDiceButtons, testing::ValuesIn(kButtonCases),
                         [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// ---- SetText: the caption of the kind, the value in its tier colour, the tier frame.

struct TextCase {
    const char* name;
    int kind, value;
    const char* text;
    const char* frame;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Tier ends are taken from both sides: 10 is still tier 0 and 11 is tier 1, 120 is tier 3 and 121
// is tier 4. A kind without a caption still gets its coloured value and frame, while kind 1 shows
// a bare dash.
const TextCase kTextCases[] = {
    {"HpOne", 2, 1, "生命 +<color=#A8B0BF>1</color>%", kFrame[0]},
    {"MpTen", 3, 10, "魔力 +<color=#A8B0BF>10</color>%", kFrame[0]},
    {"StaminaEleven", 4, 11, "耐力 +<color=#6EE07F>11</color>%", kFrame[1]},
    {"SpeedTwenty", 5, 20, "反應 +<color=#6EE07F>20</color>%", kFrame[1]},
    {"PowerTwentyOne", 6, 21, "熟練度 +<color=#5CB2FF>21</color>%", kFrame[2]},
    {"LukForty", 7, 40, "幸運 +<color=#5CB2FF>40</color>%", kFrame[2]},
    {"HpFortyOne", 2, 41, "生命 +<color=#C58CFF>41</color>%", kFrame[3]},
    {"HpOneHundredTwenty", 2, 120, "生命 +<color=#C58CFF>120</color>%", kFrame[3]},
    {"HpOneHundredTwentyOne", 2, 121, "生命 +<color=#FFC93C>121</color>%", kFrame[4]},
    {"HpTwoHundredFifty", 2, 250, "生命 +<color=#FFC93C>250</color>%", kFrame[4]},
    // Values in no tier (a hand-edited file) keep the plain colour and the frame.
    {"ZeroIsInNoTier", 2, 0, "生命 +<color=white>0</color>%", kEmptyFrame},
    {"AboveTheTopTier", 2, 251, "生命 +<color=white>251</color>%", kEmptyFrame},
    {"KindBeyondTheCaptions", 9, 15, "<color=#6EE07F>15</color>%", kFrame[1]},
    {"Empty", 1, 0, " - ", kEmptyFrame},
};

class SoulText : public testing::TestWithParam<TextCase> {};

TEST_P(SoulText, ShowsTheSlotAsItsKindAndTierSay) {
    const TextCase& c = GetParam();
    SoulScreen s;
    s.Hold(1, c.kind, c.value);
    s.Show();
    EXPECT_EQ(s.TextOf("soul/slot-1"), c.text);
    EXPECT_EQ(FrameOf(s, 1), c.frame);
    EXPECT_FALSE(s.Find("soul/lock-1").IsShown());
}

INSTANTIATE_TEST_SUITE_P(Soul_adapter, SoulText, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(Soul_adapterText, NothingChangesWithoutASoulRecord) {
    SoulScreen s;
    s.Show();
    // Cleared after Show, so the panel has been filled once; the marker text then tells a skipped
    // update from one that wrote the same caption again.
    s.Adapter().soul = nullptr;
    dynamic_cast<engine::Label&>(s.Find("soul/slot-0")).SetText("before");
    s.Adapter().SetText();
    EXPECT_EQ(s.TextOf("soul/slot-0"), "before");
}

// ---- SetColorString: the first tier whose test holds, for values between whole numbers too.

struct TierCase {
    const char* name;
    float value;
    int tier;  // -1: none
};

void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }

// Whole numbers cannot show how neighbouring tiers meet. 10.5 is tier 0 and 20.5 is tier 1, so a
// tier reaches up to the next tier's first whole number; 250.5 is still tier 4, and 251 is in
// none.
const TierCase kTierCases[] = {
    {"Zero", 0.0f, -1},          {"Half", 0.5f, 0},           {"TenAndAHalf", 10.5f, 0},
    {"TwentyAndAHalf", 20.5f, 1}, {"FortyAndAHalf", 40.5f, 2}, {"OneTwentyAndAHalf", 120.5f, 3},
    {"TwoFiftyAndAHalf", 250.5f, 4}, {"TwoFiftyOne", 251.0f, -1}, {"Negative", -3.0f, -1},
};

class SoulTier : public testing::TestWithParam<TierCase> {};

TEST_P(SoulTier, PicksTheColourAndFrameOfTheFirstMatchingTier) {
    const TierCase& c = GetParam();
    SoulScreen s;
    s.Show();
    s.Adapter().SetColorString(2, c.value);
    EXPECT_EQ(Soul_adapter::TierOf(c.value), c.tier);
    // -1 must be handled before it is used as an index: the slot then gets white and the empty
    // frame.
    EXPECT_EQ(s.Adapter().Slot_color[2], c.tier < 0 ? "<color=white>" : kColor[c.tier]);
    EXPECT_EQ(FrameOf(s, 2), c.tier < 0 ? kEmptyFrame : kFrame[c.tier]);
}

INSTANTIATE_TEST_SUITE_P(Soul_adapter, SoulTier, testing::ValuesIn(kTierCases),
                         [](const testing::TestParamInfo<TierCase>& info) { return std::string(info.param.name); });

// ---- SetSoul: the roll replaces the slot, both records are saved, the home screen refreshes.

TEST(Soul_adapterSetSoul, ARollReplacesTheBonusSavesAndRefreshesTheHomeScreen) {
    SoulScreen s;
    s.Hold(0, 2, 30);
    s.player.Bluemana = 15000;
    s.Show();
    s.player.name = "艾拉";  // the home screen shows it only when its attributes are refreshed
    ASSERT_EQ(s.TextOf("home/name"), "?");
    // Roll 10 falls in the blue die's common band, then come kind 7 and value 5, which gives tier
    // 0.
    for (int draw : {10, 7, 5}) s.t.random.PushInt(draw);

    s.Tap("soul/blue-0");

    EXPECT_EQ(s.soul.Soul1, 7);
    EXPECT_EQ(s.soul.Soul1_, 5);
    EXPECT_EQ(s.t.ReadFile(kSoulFile), R"({"Soul1":7,"Soul1_":5,"Soul2":0,"Soul2_":0,"Soul3":0,"Soul3_":0})");
    EXPECT_EQ(s.TextOf("soul/slot-0"), "幸運 +<color=#A8B0BF>5</color>%");
    EXPECT_EQ(FrameOf(s, 0), kFrame[0]);
    EXPECT_EQ(s.Saved(kPlayerFile, "Bluemana"), 0);
    EXPECT_EQ(s.TextOf("home/bluemana"), "0");
    EXPECT_EQ(s.TextOf("home/name"), "艾拉");
    // The price took the balance from 15000 to 0, so the buttons have to be checked again after
    // the roll, not just when the panel is shown.
    EXPECT_FALSE(s.Find("soul/blue-0").Interactable()) << "nothing left for another roll";
}

TEST(Soul_adapterSetSoul, AnIdBeyondTheSlotsStoresNothingButSavesBothRecords) {
    SoulScreen s;
    s.Show();
    s.soul.Soul1 = 2;        // in memory only, so the saves show
    s.player.Redmana = 777;
    s.Adapter().SetSoul(3, 5, 5);
    // Soul1 is 2 in the file although SetSoul had no slot to store into, so the save does not
    // depend on the id. Neither 5 appears.
    EXPECT_EQ(s.t.ReadFile(kSoulFile), R"({"Soul1":2,"Soul1_":0,"Soul2":0,"Soul2_":0,"Soul3":0,"Soul3_":0})");
    EXPECT_EQ(s.Saved(kPlayerFile, "Redmana"), 777);
}

}  // namespace
