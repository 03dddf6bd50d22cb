#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/FontLocator.h"
#include "engine/Geometry.h"
#include "engine/TextRenderer.h"
#include "screens/PanelChecks.h"
#include "screens/ScreenStyle.h"
#include "screens/HomeScreen.h"
#include "support/HomeScreenHost.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The hub's pieces, each a box of its own on the screen.
const std::vector<std::string> kPieces{
    "home/bluemana_chip", "home/redmana_chip", "home/period",      "home/target_card", "home/speech_card",
    "home/speech_tail",   "home/figure",       "home/story_caption", "home/story-1",   "home/story-2",
    "home/story-3",       "home/story-4",      "home/jumptime",    "home/jumptime_note", "home/status",
    "home/ad_card",       "home/bar",
};

TEST(HomeScreenLayout, NoPieceOfTheHubOverlapsAnotherAndAllFitThePortraitScreen) {
    HomeScreenHost home;
    home.Open();
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        const engine::Rect a = home.Control(kPieces[i]).ScreenRect();
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 720 && a.y + a.h <= 1280) << kPieces[i];
        // Starting at i + 1 takes each pair once and never compares a piece with itself.
        for (std::size_t j = i + 1; j < kPieces.size(); ++j)
            EXPECT_FALSE(Overlap(a, home.Control(kPieces[j]).ScreenRect())) << kPieces[i] << " and " << kPieces[j];
    }
}

struct WayCase {
    const char* name;
    std::vector<int> screens;                        // registered besides title, story, home, battle
    // A screen of -1 means the tap leads to no other scene: training and souls stay on the hub.
    std::vector<std::pair<std::string, int>> ways;   // in bar order, with the screen each leads to
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// WayCase; failures then print the name.
void PrintTo(const WayCase& c, std::ostream* os) { *os << c.name; }

class HomeWaysOut : public ::testing::TestWithParam<WayCase> {};

TEST_P(HomeWaysOut, TheBarHoldsTheScreensThatExistSpreadEvenlyAndEachLeadsToItsScreen) {
    const auto& ways = GetParam().ways;
    // Holds the right edge of the button before. Starting at 0 with a strict comparison, the first
    // button must also stand off the screen's left edge, and each later one must leave a gap.
    float right = 0;
    {
        HomeScreenHost home(GetParam().screens);
        home.Open();
        for (const char* absent : {"home/crafting", "home/book"}) {
            // Presence is compared with the case's own list, so a button whose screen is not
            // registered must be missing, not merely hidden or idle.
            const bool listed = std::any_of(ways.begin(), ways.end(), [&](const auto& w) { return w.first == absent; });
            EXPECT_EQ(home.Has(absent), listed) << absent;
        }
        for (const auto& [id, screen] : ways) {
            const engine::Rect rect = home.Control(id).ScreenRect();
            EXPECT_GT(rect.x, right) << id << " stands clear of the one before";
            EXPECT_GE(rect.h, 88) << id;
            right = rect.x + rect.w;
        }
        EXPECT_LE(right, 720);
    }
    for (const auto& [id, screen] : ways) {
        // Each way gets its own host, because a tap leaves the hub or covers it with a panel, and
        // the next button could then not be tapped from the same state.
        HomeScreenHost home(GetParam().screens);
        home.Open();
        home.HoldSpeech();  // a way that stays on the hub waits long enough for the speech to draw
        home.Tap(id);
        EXPECT_EQ(home.NextScreen(), screen) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HomeWaysOut,
    ::testing::Values(
        WayCase{"BeforeCraftingAndTheBookExist", {}, {{"home/explore", 3}, {"home/training", -1}, {"home/souls", -1},
                                                      {"home/title", 0}}},
        WayCase{"WithCraftingAndTheBook",
                {4, 5},
                {{"home/explore", 3}, {"home/training", -1}, {"home/souls", -1}, {"home/crafting", 4},
                 {"home/book", 5}, {"home/title", 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Skipping to April gives up the rest of the cycle: its button is smaller than every way to play and
// not highlighted, yet a finger's height and readable; its question highlights the safe answer.
TEST(HomeScreenLayout, TheSkipToAprilIsAQuietButtonAndItsQuestionHighlightsCancel) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    HomeScreenHost home({4, 5});
    home.Open();
    auto& jump = home.As<engine::Button>("home/jumptime");
    const engine::Rect skip = jump.ScreenRect();
    EXPECT_GE(skip.h, 72);
    for (const char* way : {"home/explore", "home/training", "home/souls", "home/crafting", "home/book"}) {
        const engine::Rect play = home.Control(way).ScreenRect();
        EXPECT_LT(skip.w * skip.h, play.w * play.h) << way;
    }
    EXPECT_NE(jump.tint, ScreenStyle::kPrimaryButton);
    engine::TextRenderer renderer(home.tester.log);
    for (float scale : {1.0f, 2.0f}) PanelChecks::ExpectFits(renderer, jump.Caption(), scale);

    home.HoldSpeech();
    home.Tap("home/jumptime");
    EXPECT_EQ(home.As<engine::Button>("home/jumptime_no").tint, ScreenStyle::kPrimaryButton);
    EXPECT_NE(home.As<engine::Button>("home/jumptime_yes").tint, ScreenStyle::kPrimaryButton);
}

struct PanelCase {
    const char* button;
    const char* panel;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.button; }

class HomePanelSpots : public ::testing::TestWithParam<PanelCase> {};

TEST_P(HomePanelSpots, ItsButtonOpensThePanelBetweenTheCurrenciesAndTheBar) {
    HomeScreenHost home;
    home.Open();
    // Checked before the tap, so a panel that was open from the start cannot pass as opened by its
    // button.
    EXPECT_FALSE(home.Shown(GetParam().panel));
    home.Tap(GetParam().button);
    home.tester.Frame();
    EXPECT_TRUE(home.Shown(GetParam().panel));
    const engine::Rect area = home.tester.engine.CurrentScene()->Root().Find(GetParam().panel)->ScreenRect();
    EXPECT_GE(area.y, HomeScreen::kRedChip.y + HomeScreen::kRedChip.h) << "the currencies stay in view";
    EXPECT_LE(area.y + area.h, HomeScreen::kBar.y) << "the bar stays in view";
    EXPECT_FALSE(home.tester.engine.HasNotices());
}

// Test names may not contain a slash, so the first five characters, "home/", are cut off:
// "home/training" becomes "training".
INSTANTIATE_TEST_SUITE_P(Panels, HomePanelSpots,
                         ::testing::Values(PanelCase{"home/training", "train/panel"},
                                           PanelCase{"home/souls", "soul/panel"}),
                         [](const auto& info) { return std::string(info.param.button).substr(5); });

}  // namespace
