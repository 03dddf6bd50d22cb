#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "equipment/BookScreen.h"
#include "screens/BattleScreen.h"
#include "screens/HomeScreen.h"
#include "screens/SkillBookScreen.h"

namespace {

int ScreenNumber(BookScreen& s) { return s.t.engine.CurrentScene()->Number(); }

// The way a player takes a new skill into a fight: the book, home, the map and a run, on the real screens.
TEST(SkillBookToBattle, AnEquippedSkillIsOnTheBattlesFirstSkillButton) {
    BookScreen s({{"M1000", 1}, {"M1003", 1}, {"M1016", 1}});
    s.Open();
    ASSERT_EQ(ScreenNumber(s), SkillBookScreen::kNumber);
    s.TapEntry(1016);
    s.Tap("book/equip");
    ASSERT_EQ(s.Saved("Skill01"), 1016);

    // The home screen draws its first line of speech and its first bubble's wait (both ranges hold 5 and 9).
    s.t.random.PushInt(5);
    s.t.random.PushInt(9);
    s.Tap("book/home");
    EXPECT_TRUE(s.Find("loading/panel").IsShown());
    s.t.Run(2);
    ASSERT_EQ(ScreenNumber(s), HomeScreen::kNumber);
    s.Tap("home/explore");
    s.t.Run(2);
    ASSERT_EQ(ScreenNumber(s), BattleScreen::kNumber);
    s.Tap("map/place-0");
    s.Tap("map/explore-0");
    s.t.Run(3);

    const std::string caption = s.TextOf("battle/skill1");
    EXPECT_EQ(caption.rfind("炎熱龍捲\n", 0), 0u) << caption;
    EXPECT_EQ(s.TextOf("battle/skill2"), "未裝備");
    EXPECT_EQ(s.TextOf("battle/skill3"), "未裝備");
}

}  // namespace
