#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "growth/StoryTestScene.h"
#include "services/Sfx_manager.h"

namespace {

using Attributes = std::array<int, StorySc::kAttributes>;

// A story whose opening shows the creation panel at once.
const Blocks kCreation = {{"001", R"([{"show": "create/panel"}])"}};

std::string Id(const char* prefix, int i) { return std::string(prefix) + "-" + std::to_string(i); }

struct RollCase {
    const char* name;
    int level;
    std::vector<std::pair<int, int>> ranges;   // [low, high) of HP, MP, 耐力, 反應, 熟練度, 幸運
    Attributes plain;                           // the highest values shown in white
    Attributes highlighted;                     // the lowest values shown highlighted
};

void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class LimitReleaseRoll : public testing::TestWithParam<RollCase> {};

// Each attribute draws from its half-open range at its level; values from 0.9 of the top of the
// range (in single precision) show highlighted.
TEST_P(LimitReleaseRoll, DrawsFromTheRangeOfTheLevelAndHighlightsTheTop) {
    const RollCase& c = GetParam();
    StoryTestScene story(kCreation);
    story.PushLowestRoll();
    story.Open();
    StorySc& sc = *story.sc;
    sc.HpLevel = sc.MpLevel = sc.耐力Level = sc.反應Level = sc.熟練度Level = sc.幸運Level = c.level;
    for (const Attributes* roll : {&c.plain, &c.highlighted}) {
        story.tester.random.askedInts.clear();
        story.PushRoll(*roll);
        story.Tap("create/roll");
        EXPECT_EQ(story.tester.random.askedInts, c.ranges);
        const char* colour = roll == &c.plain ? "white" : "#FF5809";
        for (int i = 0; i < StorySc::kAttributes; ++i) {
            const int value = (*roll)[static_cast<std::size_t>(i)];
            EXPECT_EQ(story.Text(Id("create/value", i)), "<color=" + std::string(colour) + ">" + std::to_string(value) + "</color>")
                << "attribute " << i;
            EXPECT_EQ(story.sc->Value(i), value);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Story, LimitReleaseRoll,
    testing::Values(RollCase{"Level1", 1, {{60, 115}, {50, 85}, {7, 19}, {7, 19}, {7, 19}, {7, 19}},
                             {113, 83, 13, 13, 13, 13}, {114, 84, 14, 14, 14, 14}},
                    // 0.9 x 30 + 100 = 127 and 0.9 x 8 + 10 = 17.2: a whole threshold is highlighted itself.
                    RollCase{"Level2", 2, {{70, 130}, {60, 100}, {9, 23}, {9, 23}, {9, 23}, {9, 23}},
                             {126, 96, 17, 17, 17, 17}, {127, 97, 18, 18, 18, 18}},
                    RollCase{"Level3", 3, {{80, 145}, {70, 115}, {11, 27}, {11, 27}, {11, 27}, {11, 27}},
                             {140, 110, 20, 20, 20, 20}, {141, 111, 21, 21, 21, 21}},
                    // 0.9 x 20 + 10 = 28 for the four small attributes.
                    RollCase{"Level5", 5, {{100, 175}, {90, 145}, {15, 35}, {15, 35}, {15, 35}, {15, 35}},
                             {167, 137, 27, 27, 27, 27}, {168, 138, 28, 28, 28, 28}}),
    [](const testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

struct PurchaseCase {
    std::string name;
    int crystals;
    int id;                 // the attribute bought
    int levelAfter;         // its level after one purchase
    int crystalsAfter;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

std::vector<PurchaseCase> PurchaseCases() {
    std::vector<PurchaseCase> cases;
    for (int id = 0; id < StorySc::kAttributes; ++id) {
        cases.push_back({"Short" + std::to_string(id), 49, id, 1, 49});
        cases.push_back({"Enough" + std::to_string(id), 50, id, 2, 0});
    }
    cases.push_back({"UnknownAttribute", 500, 6, 1, 500});
    cases.push_back({"NegativeAttribute", 500, -1, 1, 500});
    return cases;
}

class LimitReleasePurchase : public testing::TestWithParam<PurchaseCase> {};

// 49 red crystals buy nothing and leave every button unusable; 50 buy the first level of any
// attribute, whose next level then costs 100.
TEST_P(LimitReleasePurchase, ALevelCostsFiftyTimesTheLevel) {
    const PurchaseCase& c = GetParam();
    StoryTestScene story(kCreation);
    story.ps->Redmana = c.crystals;
    story.PushLowestRoll();
    story.Open();
    for (int i = 0; i < StorySc::kAttributes; ++i)
        EXPECT_EQ(story.Usable(Id("create/limit", i)), c.crystals >= 50) << i;
    story.sc->Uplevel(c.id);
    EXPECT_EQ(story.ps->Redmana, c.crystalsAfter);
    EXPECT_EQ(story.Text("create/redmana"), std::to_string(c.crystalsAfter));
    for (int i = 0; i < StorySc::kAttributes; ++i) {
        const bool bought = i == c.id && c.levelAfter == 2;
        EXPECT_EQ(story.sc->Level(i), bought ? 2 : 1) << i;
        EXPECT_EQ(story.Text(Id("create/price", i)), bought ? "100" : "50") << i;
        EXPECT_EQ(story.Usable(Id("create/limit", i)), c.crystalsAfter >= story.sc->Price(i)) << i;
        // The refresh shows the rolled values plain.
        EXPECT_EQ(story.Text(Id("create/value", i)), std::to_string(story.sc->Value(i))) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Story, LimitReleasePurchase, testing::ValuesIn(PurchaseCases()),
                         [](const testing::TestParamInfo<PurchaseCase>& info) { return info.param.name; });

struct BulkCase {
    const char* name;
    const char* button;
    int crystals;
    int levelAfter;     // of 熟練度, from level 1; a level costs 50 times the level
    int crystalsAfter;
};

void PrintTo(const BulkCase& c, std::ostream* os) { *os << c.name; }

class LimitReleaseBulk : public testing::TestWithParam<BulkCase> {};

// ×10 and MAX buy level by level at each level's price, as that many taps of 解放 would, and stop
// where the crystals run out; they are usable exactly when one level is.
TEST_P(LimitReleaseBulk, BuysLevelByLevelWhileTheCrystalsLast) {
    const BulkCase& c = GetParam();
    StoryTestScene story(kCreation);
    story.ps->Redmana = c.crystals;
    story.PushLowestRoll();
    story.Open();
    ASSERT_TRUE(story.Usable(Id(c.button, 4)));
    story.Tap(Id(c.button, 4));
    EXPECT_EQ(story.sc->Level(4), c.levelAfter);
    EXPECT_EQ(story.ps->Redmana, c.crystalsAfter);
    EXPECT_EQ(story.ps->pendingRedmanaRefund, c.crystals - c.crystalsAfter);
    EXPECT_EQ(story.sc->Level(3), 1);
    const bool more = c.crystalsAfter >= 50 * c.levelAfter;
    for (const char* id : {"create/limit", "create/limit10", "create/limitmax"})
        EXPECT_EQ(story.Usable(Id(id, 4)), more) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Story, LimitReleaseBulk,
    // Levels 1 to 11 cost 50 x (1 + ... + 10) = 2,750; 1 to 100 cost 50 x 4,950 = 247,500.
    testing::Values(BulkCase{"TenLevels", "create/limit10", 3'000, 11, 250},
                    BulkCase{"TenStopsWhereTheCrystalsDo", "create/limit10", 800, 6, 50},
                    BulkCase{"MaxBuysAllTheCrystalsReach", "create/limitmax", 247'500 + 4'999, 100, 4'999},
                    BulkCase{"MaxOfExactlyOneLevel", "create/limitmax", 50, 2, 0}),
    [](const testing::TestParamInfo<BulkCase>& info) { return info.param.name; });

TEST(LimitRelease, HpToLevelThreeCostsOneHundredFifty) {
    StoryTestScene story(kCreation);
    story.ps->Redmana = 150;
    story.PushLowestRoll();
    story.Open();
    EXPECT_EQ(story.Text("create/level-0"), "解放L1(60~115)");
    story.sc->Uplevel(0);
    story.sc->Uplevel(0);
    EXPECT_EQ(story.ps->Redmana, 0);
    EXPECT_EQ(story.Text("create/level-0"), "解放L3(80~145)");
    EXPECT_EQ(story.Text("create/price-0"), "150");
    EXPECT_EQ(story.Text("create/level-1"), "解放L1(50~85)");
    EXPECT_EQ(story.Text("create/level-2"), "解放L1(7~19)");
    story.sc->Uplevel(0);
    EXPECT_EQ(story.sc->HpLevel, 3);
}

// Holding the button: the first level 0.2 s after the press, then a step every 0.2 s up to the
// seventh, every 0.1 s up to the 21st, every 0.05 s up to the 51st, then every frame.
TEST(LimitReleaseHold, StepsComeFasterTheLongerThePress) {
    StoryTestScene story(kCreation);
    story.ps->Redmana = 999'999;
    story.PushLowestRoll();
    story.Open();
    story.Press("create/limit-2");
    std::vector<int> gaps;
    int frames = 0, level = story.sc->Level(2);
    while (gaps.size() < 60) {
        story.tester.Frame();
        ++frames;
        if (story.sc->Level(2) == level) continue;
        EXPECT_EQ(story.sc->Level(2), level + 1) << "one level a step";
        level = story.sc->Level(2);
        gaps.push_back(frames);
        frames = 0;
    }
    std::vector<int> expected;
    for (auto [count, gap] : {std::pair{7, 12}, std::pair{14, 6}, std::pair{30, 3}, std::pair{9, 1}})
        expected.insert(expected.end(), static_cast<std::size_t>(count), gap);
    EXPECT_EQ(gaps, expected);
    EXPECT_EQ(story.sc->Level(1), 1);
}

struct EndCase {
    const char* name;
    double heldFor;   // seconds
    bool leave;       // the pointer leaves the button instead of letting go
    int levels;       // bought in all
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class LimitReleaseHoldEnd : public testing::TestWithParam<EndCase> {};

TEST_P(LimitReleaseHoldEnd, LettingGoOrLeavingEndsTheSteps) {
    const EndCase& c = GetParam();
    StoryTestScene story(kCreation);
    story.ps->Redmana = 10'000;
    story.PushLowestRoll();
    story.Open();
    story.Press("create/limit-0");
    story.tester.Run(c.heldFor);
    if (c.leave) story.pointer.Move({10, 10});
    else story.Release("create/limit-0");
    story.tester.Run(2);
    EXPECT_EQ(story.sc->HpLevel, 1 + c.levels);
    EXPECT_EQ(story.ps->Redmana, 10'000 - 25 * (1 + c.levels) * c.levels);
    // One click, as the finger came down: letting go of a hold is no second tap sound.
    const auto& played = story.tester.audio.Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), story.tester.engine.Find<Sfx_manager>()->buttonClick), 1);
}

INSTANTIATE_TEST_SUITE_P(Story, LimitReleaseHoldEnd,
                         testing::Values(EndCase{"TapShorterThanTheFirstStep", 0.18, false, 0},
                                         EndCase{"ReleasedAfterTwoSteps", 0.5, false, 2},
                                         EndCase{"LeftAfterTwoSteps", 0.5, true, 2}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

struct QuitCase {
    const char* name;
    bool background;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class LimitReleaseRefund : public testing::TestWithParam<QuitCase> {};

// Unconfirmed purchases are saved as not made (the levels end with the screen); once the character
// is confirmed they stand.
TEST_P(LimitReleaseRefund, ASaveBeforeTheConfirmationKeepsTheCrystals) {
    StoryTestScene story(kCreation);
    story.ps->Redmana = 500;
    story.PushLowestRoll();
    story.Open();
    story.Press("create/limit-1");
    story.tester.Run(0.45);
    story.Release("create/limit-1");
    ASSERT_EQ(story.ps->Redmana, 350);   // 50 + 100
    auto save = [&] {
        if (GetParam().background) story.tester.engine.EnterBackground();
        else story.tester.engine.Quit();
    };
    save();
    EXPECT_EQ(story.Saved("Redmana"), 500);
    EXPECT_EQ(story.ps->Redmana, 350);
    EXPECT_EQ(story.sc->MpLevel, 3);

    story.NameAs("維恩");
    story.Tap("create/done");
    EXPECT_EQ(story.Saved("Redmana"), 350);
    save();
    EXPECT_EQ(story.Saved("Redmana"), 350);
}

INSTANTIATE_TEST_SUITE_P(Story, LimitReleaseRefund,
                         testing::Values(QuitCase{"Quit", false}, QuitCase{"Background", true}),
                         [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST(LimitRelease, LeavingTheScreenEndsTheRefund) {
    StoryTestScene story(kCreation);
    story.ps->Redmana = 100;
    story.PushLowestRoll();
    story.Open();
    story.sc->Uplevel(3);
    EXPECT_EQ(story.ps->pendingRedmanaRefund, 50);
    story.tester.engine.OpenScene(2);
    EXPECT_EQ(story.ps->pendingRedmanaRefund, 0);
    story.ps->Savestate();
    EXPECT_EQ(story.Saved("Redmana"), 50);
}

}  // namespace
