#include <gtest/gtest.h>

#include <string>

#include "engine/Geometry.h"
#include "records/PlayerSys.h"
#include "support/BattleScreenHost.h"

namespace {

// Touching edges do not count as overlap: with strict comparisons, a bar at y 0 with height 100 is
// clear of a panel starting at y 100.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct BarCase {
    int timeline;
    const char* period;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.timeline; }

class BattleStatusBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(BattleStatusBar, ShowsBothCurrenciesAndThePeriodWhenTheScreenOpens) {
    BattleScreenHost host;
    host.ps->Bluemana = 987654321;
    host.ps->Redmana = 4321;
    host.Open(1, GetParam().timeline);
    EXPECT_EQ(host.Control("status/bluemana").Text(), "987,654,321");
    EXPECT_EQ(host.Control("status/redmana").Text(), "4,321");
    EXPECT_EQ(host.Control("status/time").Text(), GetParam().period);
}

INSTANTIATE_TEST_SUITE_P(Periods, BattleStatusBar,
                         ::testing::Values(BarCase{0, "1月\n初"}, BarCase{7, "2月\n中旬"}, BarCase{15, "4月\n初"}),
                         [](const auto& info) { return "Period" + std::to_string(info.param.timeline); });

TEST(BattleStatusBar, StaysClearOfTheMapAndTheBattlePanel) {
    BattleScreenHost host;
    host.Open(1, 3);
    const engine::Rect bar = host.Control("status/bar").ScreenRect();
    EXPECT_GE(bar.y, 0);
    EXPECT_LE(bar.x + bar.w, 720);
    for (const char* other : {"map/view", "battle/panel", "battle/camp", "battle/hero"})
        EXPECT_FALSE(Overlap(bar, host.Control(other).ScreenRect())) << other;
}

}  // namespace
