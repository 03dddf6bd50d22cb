#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "growth/TimerStat.h"
#include "records/PlayerSys.h"
#include "support/HomeScreenHost.h"

namespace {

constexpr int kCrafting = 4;

// What happens between leaving the home screen and seeing it again.
enum class Between { OnCrafting, InBackground, Restarted };

struct ReturnCase {
    const char* name;
    double onHome;           // seconds on the home screen before leaving it
    Between between;
    bool panel;              // the offline panel opens
    int offeredPeriods;      // what it offers
    std::int32_t hpPaid;     // paid to the record before any claim
    std::int32_t manaPaid;
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

// Hit points level 5 and blue mana level 3 on 100 hit points and 1000 mana.
void Train(PlayerSys& record) {
    record.L_hp = 5;
    record.L_mana = 3;
    record.Hp = 100;
    record.Bluemana = 1000;
}

class HomeReturn : public ::testing::TestWithParam<ReturnCase> {};

// The time the game stays open on another of its screens is paid in full as the live payouts would have
// paid it, with no panel; only time closed or in the background is offered at 30 % or after an advert.
TEST_P(HomeReturn, PaysTimeOnOtherScreensInFullAndOffersOnlyTimeAway) {
    const ReturnCase& c = GetParam();
    HomeScreenHost first({kCrafting});
    Train(*first.ps);
    first.Open();
    ASSERT_FALSE(first.Shown("offline/panel"));
    first.HoldSpeech();
    first.AllowBubbles(static_cast<int>(c.onHome / HomeScreenHost::kFirstWait));
    first.tester.Run(c.onHome);
    first.Tap("home/crafting");
    ASSERT_EQ(first.NextScreen(), kCrafting);

    HomeScreenHost second({kCrafting});
    HomeScreenHost* back = &first;
    if (c.between == Between::Restarted) {
        first.tester.engine.Quit();
        second.tester.WriteFile(TimerStat::kFileName, first.tester.ReadFile(TimerStat::kFileName));
        second.tester.clock.Set(first.tester.clock.Now() + 3600);
        Train(*second.ps);
        back = &second;
    } else {
        first.tester.Run(10);
        if (c.between == Between::InBackground) {
            first.tester.engine.EnterBackground();
            first.tester.clock.Advance(3600);
        }
        first.tester.Run(20);
    }
    back->Open();

    EXPECT_EQ(back->Shown("offline/panel"), c.panel);
    const TimerStat& timer = *back->tester.engine.Find<TimerStat>();
    EXPECT_EQ(timer.hsec, c.offeredPeriods);
    EXPECT_EQ(back->ps->Hp, 100 + c.hpPaid);
    EXPECT_EQ(back->ps->Bluemana, 1000 + c.manaPaid);
}

INSTANTIATE_TEST_SUITE_P(
    TimerStat, HomeReturn,
    ::testing::Values(
        // About 31 seconds on the crafting screen: one period of 10 hit points and 300 mana, at once.
        ReturnCase{"HalfAMinuteOnCrafting", 0, Between::OnCrafting, false, 0, 10, 300},
        // 45 seconds at home paid one period live; its last 15 and the visit make one more, paid once.
        ReturnCase{"AfterALivePayout", 45, Between::OnCrafting, false, 0, 20, 600},
        // The visit with an hour in the background in the middle: the hour is offered, the rest paid.
        ReturnCase{"AnHourInTheBackground", 0, Between::InBackground, true, 120, 10, 300},
        ReturnCase{"AnHourClosed", 0, Between::Restarted, true, 120, 0, 0}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// The game sent to the background on the home screen itself and brought back an hour later: the hour is
// time away, offered by the panel as at an opening; the live payouts do not swallow it.
TEST(HomeBackground, AnHourAwayFromTheHomeScreenIsOfferedWhenTheGameIsBack) {
    HomeScreenHost home({kCrafting});
    Train(*home.ps);
    home.Open();
    home.HoldSpeech();
    home.AllowBubbles(0);
    home.tester.Run(10);
    home.tester.engine.EnterBackground();
    home.tester.clock.Advance(3600);
    home.tester.engine.EnterForeground();
    home.tester.Run(1);
    EXPECT_TRUE(home.Shown("offline/panel"));
    EXPECT_EQ(home.tester.engine.Find<TimerStat>()->hsec, 120);
    EXPECT_EQ(home.ps->Hp, 100);
    EXPECT_EQ(home.ps->Bluemana, 1000);
}

}  // namespace
