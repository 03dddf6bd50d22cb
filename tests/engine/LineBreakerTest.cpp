/*
 * Lays out marked-up text with a fake measuring function and compares the resulting lines with the
 * expected ones. Since a character is 10 pixels wide whatever its script, a limit can be given as
 * a count of characters and checked by hand. RichText::Parse turns the markup into coloured text,
 * Layout breaks it, and Texts strips the lines back to plain strings. Most tests look at those
 * strings; the last one looks at the colours and positions inside the lines.
 */
#include "engine/LineBreaker.h"

#include <gtest/gtest.h>

#include "engine/Utf8.h"

using engine::Color;
using engine::LaidLine;
using engine::LineBreaker;
using engine::RichText;

namespace {

constexpr float kCharWidth = 10;
constexpr Color kBase = Color::Rgb(0xFFFFFF);

// Every character, Chinese or Latin, is 10 pixels wide.
LineBreaker FixedWidth() {
    // Length counts characters, not bytes, so "一二" measures 20 although it takes six bytes in
    // UTF-8.
    return LineBreaker([](std::string_view text) { return kCharWidth * static_cast<float>(engine::Utf8::Length(text)); });
}

std::vector<std::string> Texts(const std::vector<LaidLine>& lines) {
    std::vector<std::string> texts;
    for (const LaidLine& line : lines) texts.push_back(line.Text());
    return texts;
}

struct BreakCase {
    const char* name;
    std::string text;
    int charsPerLine;   // 0: no wrapping
    std::vector<std::string> lines;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class LineBreakerLayout : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerLayout, BreaksWhereTheRulesAllow) {
    const BreakCase& c = GetParam();
    // A count of 0 makes the width 0, which Layout takes as no wrapping rather than as a line with
    // no room.
    auto lines = FixedWidth().Layout(RichText::Parse(c.text, kBase), kCharWidth * static_cast<float>(c.charsPerLine));
    EXPECT_EQ(Texts(lines), c.lines);
    // Without wrapping there is no limit to hold the widths against, so the check below would fail
    // on any line with text.
    if (c.charsPerLine == 0) return;
    for (const LaidLine& line : lines)
        EXPECT_LE(line.width, kCharWidth * static_cast<float>(c.charsPerLine) + 0.01f) << line.Text();
}

// In CommaPullsCharacterDown five characters fill the line and the comma may not start the next,
// so 五 goes down with it and four remain. LatinInsideChineseStaysWhole would need 7 places for
// 我有HP100, so HP100 takes a line of its own. RunOfClosingMarksStillBreaks has no permitted break
// at all and is cut by width into 3, 3 and 1.
INSTANTIATE_TEST_SUITE_P(
    LineBreaker, LineBreakerLayout,
    testing::Values(
        BreakCase{"CjkBreaksAnywhere", "一二三四五六七八", 5, {"一二三四五", "六七八"}},
        BreakCase{"FitsExactly", "一二三四五", 5, {"一二三四五"}},
        BreakCase{"CommaPullsCharacterDown", "一二三四五，六", 5, {"一二三四", "五，六"}},
        BreakCase{"FullStopAndQuotePullDown", "一二三四五。」六", 5, {"一二三四", "五。」六"}},
        BreakCase{"EveryClosingMarkStaysOffLineStart", "一二三四五、六七八九十！", 5, {"一二三四", "五、六七八", "九十！"}},
        BreakCase{"OpeningBracketGoesDown", "一二三四「五六」", 5, {"一二三四", "「五六」"}},
        BreakCase{"OpeningTitleMarkGoesDown", "一二三四《五》", 5, {"一二三四", "《五》"}},
        BreakCase{"AsciiExclamationPullsDown", "一二三四五!六", 5, {"一二三四", "五!六"}},
        BreakCase{"AsciiParenthesisGoesDown", "一二三四(五六)", 5, {"一二三四", "(五六)"}},
        BreakCase{"LatinWrapsAtSpaces", "the quick brown fox", 10, {"the quick", "brown fox"}},
        BreakCase{"SpacesAtWrapDisappear", "ab   cd", 3, {"ab", "cd"}},
        BreakCase{"LongWordBreaksByCharacters", "abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        BreakCase{"LongWordStartsOnItsOwnLine", "ab abcdefghijkl", 5, {"ab", "abcde", "fghij", "kl"}},
        BreakCase{"LatinInsideChineseStaysWhole", "我有HP100點", 5, {"我有", "HP100", "點"}},
        BreakCase{"RunOfClosingMarksStillBreaks", "。。。。。。。", 3, {"。。。", "。。。", "。"}},
        BreakCase{"ExplicitNewlinesAlwaysBreak", "一二\n三\n\n四", 5, {"一二", "三", "", "四"}},
        BreakCase{"NoWrapKeepsLinesWhole", "一二三四五六七八\n九", 0, {"一二三四五六七八", "九"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

class LineBreakerPieces : public testing::TestWithParam<BreakCase> {};

// With "】" as the only break character, a piece ending in it stays whole where it fits.
TEST_P(LineBreakerPieces, BreakOnlyAfterTheGivenCharacters) {
    const BreakCase& c = GetParam();
    // The second argument replaces the usual choice of break points with this set, hence a breaker
    // built here rather than by FixedWidth.
    LineBreaker breaker([](std::string_view text) { return kCharWidth * static_cast<float>(engine::Utf8::Length(text)); },
                        {U'】'});
    EXPECT_EQ(Texts(breaker.Layout(RichText::Parse(c.text, kBase), kCharWidth * static_cast<float>(c.charsPerLine))),
              c.lines);
}

// 拘束【1回合】 is 7 characters, so two such pieces need 14 and cannot share a line of 10, while two of
// 5 fill it exactly. At a limit of 5 the same piece no longer fits and is cut into 5 and 2.
INSTANTIATE_TEST_SUITE_P(
    LineBreaker, LineBreakerPieces,
    testing::Values(BreakCase{"PiecesStayWhole", "拘束【1回合】燃燒【3回合】", 10, {"拘束【1回合】", "燃燒【3回合】"}},
                    BreakCase{"TwoPiecesShareALine", "拘束【1】燃燒【3】沉睡【2】", 10, {"拘束【1】燃燒【3】", "沉睡【2】"}},
                    BreakCase{"PieceWiderThanTheLineIsCut", "拘束【1回合】", 5, {"拘束【1回", "合】"}},
                    BreakCase{"WithoutTheCharacterTheLineIsCutByWidth", "一二三四五六", 3, {"一二三", "四五六"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(LineBreakerNarrow, CharacterWiderThanLineStillAdvances) {
    // The line is 5 pixels wide and a character 10. A line must take at least one character even
    // so, or the layout would never get to the end of the text.
    auto lines = FixedWidth().Layout(RichText::Parse("一二", kBase), kCharWidth / 2);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"一", "二"}));
}

TEST(LineBreakerRuns, RunsKeepColourAndPositionAcrossBreaks) {
    const Color red = *Color::Parse("red");
    // The limit of 40 holds four characters, so the break falls inside the uncoloured 四五六: 四 ends
    // the first line as its second run and 五六 opens the next.
    auto lines = FixedWidth().Layout(RichText::Parse("<color=red>一二三</color>四五六", kBase), 4 * kCharWidth);
    ASSERT_EQ(lines.size(), 2u);
    // The counts are asserted before the indexing below, so a wrong layout stops the test instead
    // of reading past the end.
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].text, "一二三");
    EXPECT_EQ(lines[0].runs[0].color, red);
    EXPECT_FLOAT_EQ(lines[0].runs[0].x, 0);
    EXPECT_FLOAT_EQ(lines[0].runs[0].width, 30);
    EXPECT_EQ(lines[0].runs[1].text, "四");
    EXPECT_EQ(lines[0].runs[1].color, kBase);
    // A run's x counts from the start of its own line: three characters of 10 pixels come before
    // this one. On the second line it starts again at 0.
    EXPECT_FLOAT_EQ(lines[0].runs[1].x, 30);
    EXPECT_FLOAT_EQ(lines[0].width, 40);
    ASSERT_EQ(lines[1].runs.size(), 1u);
    EXPECT_EQ(lines[1].runs[0].text, "五六");
    EXPECT_FLOAT_EQ(lines[1].runs[0].x, 0);
    EXPECT_FLOAT_EQ(lines[1].width, 20);
}

}  // namespace
