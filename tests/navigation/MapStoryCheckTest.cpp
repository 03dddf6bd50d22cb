#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "navigation/DragMap.h"

namespace {

using Check = DragMap::StoryCheck;

// A story stage and period, and what the map offers there, without a screen.
struct StoryCase {
    const char* name;
    int gevent, timeline;
    Check expected;
};
void PrintTo(const StoryCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

// Printed whole when a case fails, field by field.
void PrintTo(const Check& c, std::ostream* os) {
    *os << "{boss " << c.boss << ", bossMusic " << c.bossMusic << ", backShown " << c.backShown << ", arrowsShown "
        << c.arrowsShown << ", frozen " << c.frozen << ", towersChecked " << c.towersChecked << ", skyOpen " << c.skyOpen
        << ", groundOpen " << c.groundOpen << "}";
}

namespace {

class MapStoryCheck : public ::testing::TestWithParam<StoryCase> {};

TEST_P(MapStoryCheck, OffersTheBossMusicAndTowersOfTheStage) {
    const StoryCase& c = GetParam();
    EXPECT_EQ(DragMap::Check(c.gevent, c.timeline), c.expected);
    EXPECT_EQ(DragMap::BossWaitsAt(c.gevent, c.timeline), c.expected.frozen);
}

// The fields in order: boss, bossMusic, backShown, arrowsShown, frozen, towersChecked, skyOpen, groundOpen.
constexpr int P = DragMap::kBossPeriod;
INSTANTIATE_TEST_SUITE_P(
    Stages, MapStoryCheck,
    ::testing::Values(StoryCase{"TheOpeningFight", 0, 0, {1, true, false, false, false, false, false, false}},
                      StoryCase{"TheOpeningFightAtTheBossPeriod", 0, P, {1, true, false, false, false, false, false, false}},
                      StoryCase{"MidCycleAfterTheOpening", 1, 7, {0, false, true, true, false, true, false, true}},
                      StoryCase{"TheFirstBossWaits", 1, P, {1, true, true, false, true, true, false, true}},
                      StoryCase{"TheSecondBossWaits", 3, P, {2, true, true, false, true, true, false, true}},
                      StoryCase{"TheThirdBossWaits", 5, P, {3, true, true, false, true, true, false, true}},
                      StoryCase{"AFelledBossLeavesTheMapFree", 4, P, {0, false, true, true, false, true, false, true}},
                      StoryCase{"TheFinalBossAtTheLastPeriod", 7, P, {4, true, true, true, false, true, true, true}},
                      StoryCase{"TheLastCycleMidway", 7, 3, {0, false, true, true, false, true, true, true}},
                      StoryCase{"AfterTheEnding", 8, P, {0, false, true, true, false, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
