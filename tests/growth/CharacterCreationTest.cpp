#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "growth/StoryTestScene.h"

namespace {

// The second block holds a spoken line, which waits for a tap, so the story is still in 001-2 when
// a test asks which block is running.
const Blocks kCreation = {{"001", R"([{"show": "create/panel"}])"},
                                                      {"001-2", R"([{"say": "", "text": "後來"}])"}};

struct NameCase {
    const char* name;
    std::string typed;
    // This is also what the confirmation text and the record must show, so it differs from the
    // typed text when that is trimmed or cut.
    std::string kept;   // "" when the name cannot be asked
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class CharacterName : public testing::TestWithParam<NameCase> {};

// A name loses the spaces around it and holds 1 to 12 characters (code points, not bytes);
// nothing can be asked or confirmed without one.
TEST_P(CharacterName, IsTrimmedAndHoldsOneToTwelveCharacters) {
    const NameCase& c = GetParam();
    StoryTestScene story(kCreation);
    story.PushLowestRoll();
    story.Open();
    story.Type("create/name", c.typed);
    EXPECT_EQ(story.Usable("create/name_ok"), !c.kept.empty());
    if (c.kept.empty() && !c.typed.empty() && !StorySc::CleanName(c.typed).empty()) {
        EXPECT_EQ(story.Text("create/name_state"), "名字中有無法顯示的字，請改用其他字");
    }
    story.Tap("create/name_ok");
    EXPECT_EQ(story.Find("create/confirm").IsShown(), !c.kept.empty());
    if (c.kept.empty()) {
        EXPECT_FALSE(story.Usable("create/done"));
        return;
    }
    EXPECT_EQ(story.Text("create/confirm_text"), "名字叫做<color=yellow>" + c.kept + "</color>對嗎？");
    EXPECT_FALSE(story.Usable("create/done"));
    story.Tap("create/confirm_yes");
    EXPECT_FALSE(story.Find("create/confirm").IsShown());
    EXPECT_EQ(story.ps->name, c.kept);
    EXPECT_TRUE(story.Usable("create/done"));
}

INSTANTIATE_TEST_SUITE_P(
    Story, CharacterName,
    testing::Values(NameCase{"Plain", "艾琳", "艾琳"}, NameCase{"SpacesAround", "  Vorn Ash \t", "Vorn Ash"},
                    NameCase{"FullWidthSpaces", "\u3000維恩\u3000", "維恩"}, NameCase{"Empty", "", ""},
                    NameCase{"OnlySpaces", " \u3000 ", ""}, NameCase{"OneCharacter", "安", "安"},
                    NameCase{"TwelveCharacters", "一二三四五六七八九十壹貳", "一二三四五六七八九十壹貳"},
                    NameCase{"ThirteenAreCut", "一二三四五六七八九十壹貳參", "一二三四五六七八九十壹貳"},
                    NameCase{"FourByteCharactersCountOnce", "\U0002000B\U00020021\U00020024\U0002003E\U00020046"
                                                            "\U0002004E\U00020068\U00020086\U00020087\U00020089"
                                                            "\U0002008A\U00020094\U000200A2",
                             "\U0002000B\U00020021\U00020024\U0002003E\U00020046\U0002004E\U00020068"
                             "\U00020086\U00020087\U00020089\U0002008A\U00020094"},
                    // The font has no glyph for these: they would show as empty boxes.
                    NameCase{"AnEmojiCannotBeDrawn", "艾琳\U0001F600", ""},
                    NameCase{"APrivateUseCharacterCannotBeDrawn", "\uE000", ""},
                    NameCase{"AnExtensionBCharacterTheFontLacks", "\U00020000", ""}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// Saying no leaves "done" unusable; after the confirmation it is usable while the field holds that name.
TEST(CharacterCreation, DoneWaitsForAConfirmedName) {
    StoryTestScene story(kCreation);
    story.PushLowestRoll();
    story.Open();
    story.Type("create/name", "艾琳");
    story.Tap("create/name_ok");
    story.Tap("create/confirm_no");
    EXPECT_FALSE(story.Find("create/confirm").IsShown());
    EXPECT_FALSE(story.Usable("create/done"));
    // The record takes the name at the yes, not when it is typed or asked.
    EXPECT_EQ(story.ps->name, "");
    story.NameAs("艾琳");
    EXPECT_TRUE(story.Usable("create/done"));
    story.Type("create/name", " 艾琳 ");
    EXPECT_TRUE(story.Usable("create/done")) << "the name as kept is the same";
    story.Type("create/name", "艾琳娜");
    EXPECT_FALSE(story.Usable("create/done"));
    story.Type("create/name", "艾琳");
    EXPECT_TRUE(story.Usable("create/done")) << "back to the confirmed name";
}

// "Done" stores the roll, saves the name and the look with it, closes the panel and goes on with the story.
TEST(CharacterCreation, DoneSavesTheCharacterAndTheStoryGoesOn) {
    StoryTestScene story(kCreation);
    // One first-level purchase costs 50, so the 200 here must be saved as 150.
    story.ps->Redmana = 200;
    story.PushRoll({61, 52, 8, 9, 10, 11});
    story.Open();
    ASSERT_TRUE(story.Find("create/panel").IsShown());
    EXPECT_TRUE(story.Find("create/male_mark").IsShown());
    EXPECT_FALSE(story.Find("create/female_mark").IsShown());
    // Raising HP to level 2 moves its range from 60..114 to 70..129, which is what makes the 125
    // of the next roll possible.
    story.sc->Uplevel(0);
    story.PushRoll({125, 84, 18, 7, 12, 16});
    story.Tap("create/roll");
    story.Tap("create/female");
    EXPECT_TRUE(story.Find("create/female_mark").IsShown());
    EXPECT_FALSE(story.Find("create/male_mark").IsShown());
    story.NameAs("艾琳");
    story.Tap("create/done");

    EXPECT_FALSE(story.Find("create/panel").IsShown());
    EXPECT_EQ(story.RunningBlock(), "001-2");
    EXPECT_EQ(story.SavedName(), "艾琳");
    // These are the second roll's values in the order it was pushed, so a save that kept the
    // opening roll of 61, 52 and so on would fail. Gender 1 is the female look tapped above.
    const std::pair<const char*, int> saved[] = {{"gender", 1}, {"Hp", 125},   {"Mp", 84},    {"Stamina", 18},
                                                 {"Speed", 7},  {"Power", 12}, {"Luk", 16},   {"Redmana", 150}};
    for (const auto& [key, value] : saved) EXPECT_EQ(story.Saved(key), value) << key;
}

// A rebirth opens the panel with the name and the look the character has, the name already confirmed:
// "done" is one tap. The name can still be changed, which asks again.
struct RebirthCase {
    const char* name;
    const char* typed;   // nullptr: the name is kept as it is
    const char* saved;
};

void PrintTo(const RebirthCase& c, std::ostream* os) { *os << c.name; }

class CharacterRebirth : public ::testing::TestWithParam<RebirthCase> {};

TEST_P(CharacterRebirth, StartsFromTheCharacterAsItIsWithItsNameConfirmed) {
    StoryTestScene story(Blocks{{"003", R"([{"show": "create/panel"}])"}});
    story.ps->name = "維恩";
    story.ps->gender = 1;
    story.ps->Gevent = 3;
    story.ps->Timeline = 15;
    story.PushLowestRoll();
    story.Open();
    EXPECT_EQ(story.Text("create/name"), "維恩");
    EXPECT_TRUE(story.Find("create/female_mark").IsShown());
    EXPECT_TRUE(story.Usable("create/done"));
    if (const char* typed = GetParam().typed) {
        story.Type("create/name", typed);
        EXPECT_FALSE(story.Usable("create/done")) << "a new name is confirmed first";
        story.NameAs(typed);
    }
    story.Tap("create/done");
    EXPECT_EQ(story.RunningBlock(), "003-2");
    EXPECT_EQ(story.SavedName(), GetParam().saved);
    EXPECT_EQ(story.Saved("gender"), 1);
}

INSTANTIATE_TEST_SUITE_P(CharacterCreation, CharacterRebirth,
                         ::testing::Values(RebirthCase{"KeepsTheName", nullptr, "維恩"},
                                           RebirthCase{"TakesANewName", "艾琳", "艾琳"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
