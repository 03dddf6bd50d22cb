#include "content/StoryLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/ContentLoader.h"
#include "content/StoryRequirements.h"
#include "engine/FlowchartReader.h"
#include "engine/FontLocator.h"
#include "engine/Log.h"
#include "engine/TextRenderer.h"

namespace {

// A whole file for `fileName`: every block its screen needs, the first of them holding `steps`, one a line from line 2.
std::string StoryFile(std::string_view fileName, std::initializer_list<std::string> steps) {
    // The result of Find is dereferenced unchecked, so the name must be one that has requirements.
    // The case for an unknown file therefore writes its text by hand.
    const StoryRequirements::File& needs = *StoryRequirements::Find(fileName);
    std::string text = "{\"" + std::string(needs.blocks[0]) + "\": [\n";
    std::size_t i = 0;
    // The counter is raised before the comparison, so a comma follows each step but the last; a
    // trailing comma would be invalid JSON and hide the fault under test.
    for (const std::string& step : steps) text += step + (++i < steps.size() ? ",\n" : "\n");
    text += "]";
    // Starts at 1 because block 0 is already written. The others are added empty so that missing
    // blocks don't add faults of their own to a case.
    for (std::size_t b = 1; b < needs.blocks.size(); ++b) text += ",\n\"" + std::string(needs.blocks[b]) + "\": []";
    return text + "}";
}

// Takes a string rather than a character because a Chinese character is several bytes in UTF-8. A
// count of zero or less gives an empty string.
std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The text goes into the JSON unescaped. A line break must be passed as a backslash and an n, as
// the long-line case does; a bare quote or real line break would make the file invalid.
std::string Line(const std::string& text) { return R"({"say": "", "text": ")" + text + "\"}"; }

struct FaultCase {
    // Also becomes the end of the test's name, so it must be unique within the suite and hold
    // nothing but letters, digits and underscores.
    const char* name;
    std::string file;
    std::string text;
    // The complete list in the order reported; empty means the file must load.
    std::vector<std::string> faults;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class StoryLoaderFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(StoryLoaderFaults, NameTheFileTheBlockAndTheLine) {
    StoryLoader::Result result = StoryLoader::ReadText(GetParam().file, GetParam().text);
    // Order and wording both count, so a reworded message in the loader has to be changed here
    // too.
    EXPECT_EQ(result.faults, GetParam().faults);
    // Data and faults exclude each other: a file with even one fault yields no data.
    EXPECT_EQ(result.data != nullptr, GetParam().faults.empty());
}

INSTANTIATE_TEST_SUITE_P(
    StoryLoader, StoryLoaderFaults,
    testing::Values(
        FaultCase{"Valid", "story.json",
                  StoryFile("story.json", {R"({"call": "Uplevel", "args": [3]})", R"({"call": "CallBlock", "args": ["id4"]})",
                                           R"({"call": "角色儲存", "args": [1]})", R"({"music": "none"})",
                                           Line(Repeat("國", 22 * 4)), R"({"say": "艾琳的好朋友維恩", "text": "好"})"}),
                  {}},
        FaultCase{"NotAStoryFile", "tales.json", "{}", {"story/tales.json: not a story file of any screen"}},
        FaultCase{"FormatFaultsAloneWhenTheTextIsNoJson", "story.json", "{\"001\": [",
                  {"story/story.json: line 1, column 10: not valid JSON (syntax error while parsing value - unexpected "
                   "end of input; expected '[', '{', or a literal)"}},
        FaultCase{"FormatAndGameFaultsTogether", "battle.json", "{\"E01\": [\n{\"sya\": \"\"},\n{\"call\": \"TipsUp\"}]}",
                  {R"(story/battle.json: block "E01" line 2: unknown step kind "sya")",
                   R"(story/battle.json: block "E01" line 3: field "call": the battle screen offers no operation "TipsUp")"}},
        FaultCase{"RequiredBlocksMissing", "story.json", R"({"001": [], "002": [], "003": [], "004": [], "005": [],
                  "006": [], "007": [], "001-2": [], "003-2": [], "id1": [], "id2": [], "id3": [], "id 4": []})",
                  {R"(story/story.json: no block "002-2" (the story screen executes it))",
                   R"(story/story.json: no block "id4" (the story screen executes it))",
                   R"(story/story.json: no block "replay-end" (the story screen executes it))"}},
        FaultCase{"OperationOfAnotherScreen", "home.json", StoryFile("home.json", {R"({"call": "EndStory"})"}),
                  {R"(story/home.json: block "001" line 2: field "call": the home screen offers no operation "EndStory")"}},
        FaultCase{"ArgumentsOfTheWrongKind", "story.json",
                  StoryFile("story.json", {R"({"call": "Uplevel", "args": ["3"]})", R"({"call": "CallBlock"})",
                                           R"({"call": "GoScene", "args": [2, 3]})", R"({"call": "RandomizeState", "args": [true]})"}),
                  {R"(story/story.json: block "001" line 2: field "args": "Uplevel" takes (whole number), not (text))",
                   R"(story/story.json: block "001" line 3: field "args": "CallBlock" takes (block name), not ())",
                   R"(story/story.json: block "001" line 4: field "args": "GoScene" takes (whole number), not (whole number, whole number))",
                   R"(story/story.json: block "001" line 5: field "args": "RandomizeState" takes (), not (true/false))"}},
        FaultCase{"RepeatingBlockArguments", "story.json",
                  StoryFile("story.json", {R"({"call": "RetryOpening", "args": ["002", "003", "id1"]})",
                                           R"({"call": "RetryOpening"})", R"({"call": "RetryOpening", "args": ["002", 3]})",
                                           R"({"call": "RetryOpening", "args": ["002", "009"]})"}),
                  {R"(story/story.json: block "001" line 3: field "args": "RetryOpening" takes (block name, ...), not ())",
                   R"(story/story.json: block "001" line 4: field "args": "RetryOpening" takes (block name, ...), not (text, whole number))",
                   R"(story/story.json: block "001" line 5: field "args": argument 2: no block "009")"}},
        FaultCase{"BlockArgumentNamesNoBlock", "story.json",
                  StoryFile("story.json", {R"({"call": "SetSkipButton", "args": ["009"]})"}),
                  {R"(story/story.json: block "001" line 2: field "args": argument 1: no block "009")"}},
        FaultCase{"UnknownMusic", "battle.json", StoryFile("battle.json", {R"({"music": "Boss"})"}),
                  {R"(story/battle.json: block "E01" line 2: field "music": no music "Boss"; one of calm, boss, none)"}},
        FaultCase{"LineTooLongForTheBox", "story.json",
                  StoryFile("story.json", {Line(Repeat("國", 22 * 4 + 1)), Line(Repeat("國\\n", 4) + "國"),
                                           Line(Repeat("國", 22) + "，" + Repeat("國", 22 * 3 - 1))}),
                  {R"(story/story.json: block "001" line 2: field "text": needs 5 rows of 22 characters; the box holds 4)",
                   R"(story/story.json: block "001" line 3: field "text": needs 5 rows of 22 characters; the box holds 4)",
                   R"(story/story.json: block "001" line 4: field "text": needs 5 rows of 22 characters; the box holds 4)"}},
        // The name counts as twelve characters that stay together: at a row's end it moves down whole.
        FaultCase{"NamePlaceholderCountsAsTheLongestName", "story.json",
                  StoryFile("story.json", {Line("你好，{name}。"), Line(Repeat("國", 22 * 3 + 10) + "{name}"),
                                           Line(Repeat("國", 22 * 3 + 11) + "{name}"),
                                           Line(Repeat("國", 15) + "{name}" + Repeat("國", 22 * 4 - 15 - 12))}),
                  {R"(story/story.json: block "001" line 4: field "text": needs 5 rows of 22 characters; the box holds 4)",
                   R"(story/story.json: block "001" line 5: field "text": needs 5 rows of 22 characters; the box holds 4)"}},
        FaultCase{"TagsDoNotCountTowardsTheBox", "battle.json",
                  StoryFile("battle.json", {Line("<color=red>" + Repeat("國", 20 * 3) + "</color>")}), {}},
        FaultCase{"SpeakerAndAnswersTooLong", "story.json",
                  StoryFile("story.json", {R"({"say": "艾琳的好朋友維恩們", "text": "好"})",
                                           R"({"choice": [{"text": "是", "goto": "002"}, {"text": ")" + Repeat("否", 15) +
                                               R"(", "goto": "003"}]})"}),
                  {R"(story/story.json: block "001" line 2: field "say": longer than 8 characters)",
                   R"(story/story.json: block "001" line 3: field "choice": answer 2: longer than 14 characters)"}},
        FaultCase{"PicturesStayInsideTheContentFolder", "home.json",
                  StoryFile("home.json", {R"({"backdrop": "../outside.svg"})",
                                          R"({"say": "", "text": "好", "portrait": "/etc/erin.svg"})"}),
                  {R"(story/home.json: block "001" line 2: field "backdrop": ../outside.svg is not a path inside the content folder)",
                   R"(story/home.json: block "001" line 3: field "portrait": /etc/erin.svg is not a path inside the content folder)"}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A start reads the story unmeasured: the boxes are the content check's, every other fault still stops it.
TEST(StoryLoaderUnmeasured, TakesLongTextsButStillNamesOtherFaults) {
    // Breaks two limits at once: 89 characters need a fifth row, and the speaker has nine
    // characters where eight are allowed.
    const std::string tooLong = StoryFile("story.json", {Line(Repeat("國", 22 * 4 + 1)),
                                                         R"({"say": "艾琳的好朋友維恩們", "text": "好"})"});
    // Without the third argument the texts are measured. This proves the sample really is too
    // long, so the unmeasured pass below means something.
    EXPECT_EQ(StoryLoader::ReadText("story.json", tooLong).faults.size(), 2u);
    StoryLoader::Result unmeasured = StoryLoader::ReadText("story.json", tooLong, StoryLoader::Texts::Unmeasured);
    EXPECT_EQ(unmeasured.faults, std::vector<std::string>{});
    EXPECT_NE(unmeasured.data, nullptr);

    // Pairs an unknown music name with a 200-character line; unmeasured, the music fault alone
    // must come back.
    const std::string badMusic = StoryFile("battle.json", {R"({"music": "Boss"})", Line(Repeat("國", 200))});
    EXPECT_EQ(StoryLoader::ReadText("battle.json", badMusic, StoryLoader::Texts::Unmeasured).faults,
              std::vector<std::string>{
                  R"(story/battle.json: block "E01" line 2: field "music": no music "Boss"; one of calm, boss, none)"});
}

TEST(StoryLoaderShipped, EveryScreenGetsItsFlowchartWithTheBlocksItNeeds) {
    auto result = ContentLoader::Load(VORN_SOURCE_CONTENT_DIR);
    // Compared with an empty list rather than tested for emptiness, so a failure prints the faults
    // themselves.
    ASSERT_EQ(result.faults, std::vector<std::string>{});
    ASSERT_TRUE(result.content);
    for (const StoryRequirements::File& file : StoryRequirements::Files()) {
        auto chart = result.content->Story(file.name);
        // Stops the test before the null chart is used below, whereas the block checks carry on
        // and name each missing block.
        ASSERT_NE(chart, nullptr) << file.name;
        EXPECT_EQ(chart->source, "story/" + std::string(file.name));
        for (std::string_view block : file.blocks) EXPECT_TRUE(chart->Find(block)) << file.name << " " << block;
    }
    // An unknown file name is answered with null, not with an exception.
    EXPECT_EQ(result.content->Story("tales.json"), nullptr);
}

// The format document's complete example is a valid file.
TEST(StoryLoaderDocs, TheExampleReadsWithoutFault) {
    // If the document can't be opened, the text stays empty and the search for the opening fence
    // fails the test.
    std::ifstream in(std::string(VORN_SOURCE_CONTENT_DIR) + "/../docs/STORY.md");
    std::stringstream doc;
    doc << in.rdbuf();
    const std::string text = doc.str();
    const std::string open = "```json\n";
    const std::size_t start = text.find(open);
    ASSERT_NE(start, std::string::npos);
    // The search begins past the opening fence, since that fence starts with the same three
    // backticks and would be found again.
    const std::size_t end = text.find("```", start + open.size());
    ASSERT_NE(end, std::string::npos);
    std::vector<std::string> faults;
    // Goes straight to the format reader: the story loader would refuse a name that belongs to no
    // screen. The game's own rules, such as required blocks, are therefore not applied to the
    // example.
    auto data = engine::FlowchartReader::Read(text.substr(start + open.size(), end - start - open.size()), "example", faults);
    EXPECT_EQ(faults, std::vector<std::string>{});
    ASSERT_TRUE(data);
    EXPECT_GE(data->blocks.size(), 3u);
}

struct BoxCase {
    const char* name;
    const char* file;
    // A pointer to a member of the requirements, so one test can serve the line, speaker and
    // answer boxes; it is resolved against the case's file when the test runs.
    const StoryRequirements::TextBox StoryRequirements::File::*box;
    std::string text;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class StoryBoxFit : public testing::TestWithParam<BoxCase> {};

// Whatever the check lets through stays inside the screen's label when set with the real font.
TEST_P(StoryBoxFit, TextsTheCheckPassesFitTheLabel) {
    // Fails rather than skips without the font, because widths measured with another font would
    // prove nothing about the game's labels.
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    const BoxCase& c = GetParam();
    const StoryRequirements::TextBox& box = StoryRequirements::Find(c.file)->*c.box;
    // Makes sure the sample passes the loader's count first; a later failure then means that count
    // and the real layout disagree.
    ASSERT_LE(StoryLoader::Rows(c.text, box.columns), static_cast<std::size_t>(box.rows));
    engine::Log log;
    engine::TextRenderer renderer(log);
    engine::TextStyle style;
    style.text = c.text;
    style.fontSize = box.fontSize;
    style.shadow = true;
    // Width and height stay unscaled here. The scale is handed to the layout separately, and the
    // limits below are multiplied by it.
    style.width = box.width;
    style.height = box.height;
    for (float scale : {1.0f, 1.5f, 2.25f}) {
        SCOPED_TRACE(scale);
        const auto lines = renderer.Layout(style, scale);
        // Without any lines the width loop would have nothing to check and the test would pass
        // emptily.
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), static_cast<std::size_t>(box.rows));
        for (const engine::LaidLine& line : lines) EXPECT_LE(line.width, box.width * scale) << line.Text();
        EXPECT_LE(renderer.Height(style, lines.size(), scale), box.height * scale);
    }
}

using File = StoryRequirements::File;

// Several samples fill their box exactly. In the widest-name case 10 + 12 fills row one, 44
// characters fill rows two and three, and 12 + 1 + 9 fills row four. Line breaks are real ones
// here, as no JSON is parsed.
INSTANTIATE_TEST_SUITE_P(
    StoryLoader, StoryBoxFit,
    testing::Values(
        BoxCase{"StoryLineFull", "story.json", &File::line, Repeat("國", 22 * 4)},
        BoxCase{"StoryLineWithPunctuation", "story.json", &File::line,
                "<color=yellow>艾琳</color>：「" + Repeat("走吧，", 6) + "」" + Repeat("天亮以前我們必須抵達北方的雪山。", 3)},
        BoxCase{"StoryLineWithLatin", "story.json", &File::line, Repeat("WWWW ", 16)},
        BoxCase{"StoryLineWithTheWidestName", "story.json", &File::line,
                StoryLoader::WithLongestName(Repeat("國", 10) + "{name}" + Repeat("國", 22 * 2) + "{name}。" + Repeat("國", 9))},
        BoxCase{"StoryLineBreaks", "story.json", &File::line, Repeat(Repeat("國", 22) + "\n", 3) + Repeat("國", 22)},
        BoxCase{"BattleLineFull", "battle.json", &File::line, Repeat("國", 20 * 3)},
        BoxCase{"HomeTipFull", "home.json", &File::line, Repeat("國", 20 * 3)},
        BoxCase{"SpeakerFull", "story.json", &File::speaker, Repeat("國", 8)},
        BoxCase{"AnswerFull", "story.json", &File::answer, Repeat("國", 14)},
        BoxCase{"AnswerWithDigits", "story.json", &File::answer, "選擇第1234567890個"}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
