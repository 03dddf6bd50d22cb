#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "screens/HomeBadges.h"
#include "support/HomeScreenHost.h"

namespace {

// The records a case sets up: stocks of two materials, a new skill, the balance and the levels.
struct BadgeCase {
    const char* name;
    int stockA, stockB;  // of materials 1200 and 1300
    bool newSkill;
    std::int32_t bluemana;
    std::int32_t level;  // every training level
    HomeBadges::Due due;
};

void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

void Arrange(const BadgeCase& c, Player_materials& inventory, PlayerSys& player) {
    inventory.M(1200) = c.stockA;
    inventory.M(1300) = c.stockB;
    if (c.newSkill) {
        inventory.M(1009) = 1;
        inventory.MarkNew(1009);
    }
    player.Bluemana = c.bluemana;
    for (std::int32_t PlayerSys::*level : {&PlayerSys::L_mana, &PlayerSys::L_hp, &PlayerSys::L_mp, &PlayerSys::L_stamina,
                                           &PlayerSys::L_speed, &PlayerSys::L_power, &PlayerSys::L_luk})
        player.*level = c.level;
}

class HomeBadgeRules : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(HomeBadgeRules, EachWayOutIsMarkedByItsRule) {
    const BadgeCase& c = GetParam();
    Player_materials inventory;
    PlayerSys player;
    Arrange(c, inventory, player);
    const HomeBadges::Due due = HomeBadges::DueOf(inventory, player);
    EXPECT_EQ(due.crafting, c.due.crafting);
    EXPECT_EQ(due.book, c.due.book);
    EXPECT_EQ(due.training, c.due.training);
}

// The home screen shows the marks as the rules say, and follows the records while it is open.
TEST_P(HomeBadgeRules, TheHomeBarShowsThemAndFollowsTheRecords) {
    const BadgeCase& c = GetParam();
    HomeScreenHost home({4, 5});
    auto* inventory = home.tester.engine.Find<Player_materials>();
    ASSERT_NE(inventory, nullptr);
    Arrange(c, *inventory, *home.ps);
    home.Open();
    EXPECT_EQ(home.Shown("home/crafting_badge"), c.due.crafting);
    EXPECT_EQ(home.Shown("home/book_badge"), c.due.book);
    EXPECT_EQ(home.Shown("home/training_badge"), c.due.training);

    home.ps->Bluemana = 0;
    inventory->newSkills.clear();
    home.tester.Frame();
    EXPECT_FALSE(home.Shown("home/training_badge"));
    EXPECT_FALSE(home.Shown("home/book_badge"));
}

INSTANTIATE_TEST_SUITE_P(
    HomeBadges, HomeBadgeRules,
    ::testing::Values(BadgeCase{"NewPlayer", 0, 0, false, 500, 0, {false, false, true}},
                      BadgeCase{"OneMaterialIsNoDraw", 5, 0, false, 200, 0, {false, false, false}},
                      BadgeCase{"TwoMaterialsOneEach", 1, 1, false, 0, 0, {true, false, false}},
                      BadgeCase{"ANewSkill", 0, 0, true, 0, 0, {false, true, false}},
                      BadgeCase{"LevelsPastTheBalance", 2, 3, true, 2000, 10, {true, true, false}},
                      BadgeCase{"ALevelJustAffordable", 0, 0, false, 2001, 10, {false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mark lies on its button: a tap on it is a tap on the way out.
TEST(HomeBadges, ATapOnAMarkGoesTheMarkedWay) {
    HomeScreenHost home({4, 5});
    home.tester.engine.Find<Player_materials>()->M(1200) = 1;
    home.tester.engine.Find<Player_materials>()->M(1201) = 1;
    home.Open();
    ASSERT_TRUE(home.Shown("home/crafting_badge"));
    home.Tap("home/crafting_badge");
    EXPECT_EQ(home.NextScreen(), 4);
}

}  // namespace
