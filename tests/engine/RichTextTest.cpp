/*
 * Checks how colour markup is read in three ways: Parse gives lines of coloured runs, Plain gives
 * the text without tags, and Prefix with VisibleLength counts the characters a reader sees. Tables
 * of cases feed Parse and Prefix, and each prefix case also checks that Prefix, VisibleLength and
 * Plain agree with one another. Throughout, a tag that is not understood counts as ordinary text.
 */
#include "engine/RichText.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace engine {
// Readable failures: the run's text and colour.
void PrintTo(const TextRun& run, std::ostream* os) {
    // A hash sign, eight hex digits and the terminator need 10 bytes. The function has to live in
    // the namespace of TextRun, where googletest looks it up by argument type.
    char color[16];
    std::snprintf(color, sizeof color, "#%02X%02X%02X%02X", run.color.r, run.color.g, run.color.b, run.color.a);
    *os << '"' << run.text << "\" " << color;
}
}  // namespace engine

using engine::Color;
using engine::RichLine;
using engine::RichText;
using engine::TextRun;

namespace {

// The colour of text outside tags. SameColourMerges writes the same value in its tag, so the two
// must change together.
constexpr Color kBase = Color::Rgb(0xDDE3F0);

// Dereferences the result unchecked, so the name must be one that Color::Parse knows.
Color Named(const char* name) { return *Color::Parse(name); }

// A line without text is an empty list of runs, and an empty text is still one such line.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<RichLine> lines;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesLinesOfColouredRuns) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(RichText::Parse(c.text, kBase), c.lines);
}

// Colours nest like a stack: in Nested, closing blue brings red back and closing red brings back
// the base. An unclosed colour runs on over line breaks. A refused opening tag opens nothing, so
// its closing tag is stray and stays literal too. A final break starts one more empty line, so
// Newlines gives four. Each byte of the cut-off sequence E4 B8 becomes its own replacement
// character, hence two of them.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextParse,
    testing::Values(
        ParseCase{"Plain", "Hello there", {{{"Hello there", kBase}}}},
        ParseCase{"Empty", "", {{}}},
        ParseCase{"Named", "a<color=yellow>b</color>c", {{{"a", kBase}, {"b", Named("yellow")}, {"c", kBase}}}},
        ParseCase{"EveryName",
                  "<color=white>w</color><color=red>r</color><color=blue>b</color><color=orange>o</color>",
                  {{{"w", Named("white")}, {"r", Named("red")}, {"b", Named("blue")}, {"o", Named("orange")}}}},
        ParseCase{"Hex", "<color=#8FB8FF>藍</color>", {{{"藍", Color::Rgb(0x8FB8FF)}}}},
        ParseCase{"HexWithAlpha", "<color=#FFD47980>金</color>", {{{"金", Color::Rgb(0xFFD479, 0x80)}}}},
        ParseCase{"Nested",
                  "<color=red>a<color=blue>b</color>c</color>d",
                  {{{"a", Named("red")}, {"b", Named("blue")}, {"c", Named("red")}, {"d", kBase}}}},
        ParseCase{"UnclosedColoursToTheEnd",
                  "x<color=orange>y\nz",
                  {{{"x", kBase}, {"y", Named("orange")}}, {{"z", Named("orange")}}}},
        ParseCase{"StrayCloseStaysLiteral", "a</color>b", {{{"a</color>b", kBase}}}},
        ParseCase{"UnknownNameStaysLiteral", "<color=nope>x</color>", {{{"<color=nope>x</color>", kBase}}}},
        ParseCase{"ShortHexStaysLiteral", "<color=#12345>x", {{{"<color=#12345>x", kBase}}}},
        ParseCase{"OtherTagStaysLiteral", "<b>粗</b>", {{{"<b>粗</b>", kBase}}}},
        ParseCase{"UnterminatedTagStaysLiteral", "<color=red", {{{"<color=red", kBase}}}},
        ParseCase{"TagCutByNewlineStaysLiteral", "<color=red\n>x", {{{"<color=red", kBase}}, {{">x", kBase}}}},
        ParseCase{"LessThanInText", "1 < 2 <color=red>3</color>", {{{"1 < 2 ", kBase}, {"3", Named("red")}}}},
        ParseCase{"Newlines", "一\n\n二\n", {{{"一", kBase}}, {}, {{"二", kBase}}, {}}},
        ParseCase{"WindowsNewline", "a\r\nb", {{{"a", kBase}}, {{"b", kBase}}}},
        ParseCase{"Chinese",
                  "勇者<color=yellow>維恩</color>出發了！",
                  {{{"勇者", kBase}, {"維恩", Named("yellow")}, {"出發了！", kBase}}}},
        ParseCase{"SameColourMerges", "<color=#DDE3F0>a</color>b", {{{"ab", kBase}}}},
        ParseCase{"InvalidBytesReplaced", "a\xFF<color=red>\xE4\xB8</color>", {{{"a\xEF\xBF\xBD", kBase},
                                                                                 {"\xEF\xBF\xBD\xEF\xBF\xBD", Named("red")}}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(RichTextPlain, DropsOnlyTheTagsItUnderstands) {
    // Line breaks stay, and the green that is never closed loses its tag all the same.
    EXPECT_EQ(RichText::Plain("<color=red>紅</color>色\n<color=#00FF00>綠"), "紅色\n綠");
    EXPECT_EQ(RichText::Plain("a</color><i>b"), "a</color><i>b");
    EXPECT_EQ(RichText::Plain(""), "");
}

// The count covers shown characters, while the expected prefix is written with its tags.
struct PrefixCase {
    const char* name;
    std::string text;
    std::size_t visible;
    std::string prefix;
};

void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }

class RichTextPrefix : public testing::TestWithParam<PrefixCase> {};

// A typing writer shows prefixes: the tags stay as written and only shown characters count.
TEST_P(RichTextPrefix, CountsShownCharactersAndKeepsTags) {
    const PrefixCase& c = GetParam();
    EXPECT_EQ(RichText::Prefix(c.text, c.visible), c.prefix);
    // Compared through Plain because the prefix can differ from the source: it may end before a
    // closing tag, and invalid bytes come out replaced.
    const std::string whole = RichText::Prefix(c.text, RichText::VisibleLength(c.text));
    EXPECT_EQ(RichText::Plain(whole), RichText::Plain(c.text));
}

// Tags are copied when the next shown character is taken. With 3, the yellow text stops at its
// first character with no closing tag; with 2, the red tag is closed because a character follows
// it. A stray closing tag is counted letter by letter, so a cut can fall inside it: 4 characters
// of "a<b</color>c" end at its bracket.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextPrefix,
    testing::Values(
        PrefixCase{"Nothing", "艾琳來了", 0, ""},
        PrefixCase{"CjkCharacters", "艾琳來了", 2, "艾琳"},
        PrefixCase{"TagOpensBeforeItsFirstCharacter", "你好<color=yellow>艾琳</color>。", 3, "你好<color=yellow>艾"},
        PrefixCase{"ClosingTagBeforeTheNextCharacter", "<color=red>紅</color>色", 2, "<color=red>紅</color>色"},
        PrefixCase{"LineBreaksDoNotCount", "一\n二\r\n三", 3, "一\n二\r\n三"},
        PrefixCase{"StrayBracketsCountAsShown", "a<b</color>c", 4, "a<b<"},
        PrefixCase{"UnknownTagCountsAsShown", "<i>斜", 3, "<i>"},
        PrefixCase{"MoreThanTheTextGivesAll", "<color=#00FF00>綠</color>", 9, "<color=#00FF00>綠</color>"},
        PrefixCase{"InvalidBytesCountAsOne", "a\xFF" "b", 2, "a\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.name); });

TEST(RichTextVisibleLength, CountsWhatParseShows) {
    // Two characters in the name, one colon, five in the quotation with its marks, and one after
    // the break, which itself is not counted.
    EXPECT_EQ(RichText::VisibleLength("<color=yellow>艾琳</color>：「走吧。」\n好"), 9u);
    // One letter, eight for the stray closing tag and three for the unknown one.
    EXPECT_EQ(RichText::VisibleLength("a</color><i>"), 12u);
    EXPECT_EQ(RichText::VisibleLength(""), 0u);
}

}  // namespace
