/*
 * Checks the reader that turns story JSON into blocks of steps, from both sides. A broken text
 * must give an exact list of messages, compared in wording, number and order; a good one must give
 * the right kinds, lines and values. Block writes the text around the steps of a fault case and
 * puts each step on a line of its own, so the line in a message follows from the step's place in
 * the list. The last test covers reading call arguments by type.
 */
#include "engine/FlowchartReader.h"

#include <gtest/gtest.h>

using engine::FlowchartReader;
using engine::FlowchartStepKind;

namespace {

const std::string kFile = "story/test.json";

// The reader adds its messages to the list it is given. The data it returns is dropped here, since
// the fault cases look at messages alone.
std::vector<std::string> FaultsOf(const std::string& text) {
    std::vector<std::string> faults;
    FlowchartReader::Read(text, kFile, faults);
    return faults;
}

// A file of one block "a" holding the steps given, one a line from line 2 on; "b" is a second block.
std::string Block(std::initializer_list<std::string> steps) {
    std::string text = "{\"a\": [\n";
    std::size_t i = 0;
    // The counter goes up before the comparison, so with three steps it is 1, 2 and 3, and the
    // third gets a bare line break. JSON allows no comma after the last element.
    for (const std::string& step : steps) text += step + (++i < steps.size() ? ",\n" : "\n");
    // The empty block "b" gives goto, run and choice answers a target that exists, so those cases
    // report only the fault they are about.
    return text + "],\n\"b\": []}";
}

struct FaultCase {
    const char* name;
    std::string text;
    // One step can give several messages. In EveryFaultOfAStepInOrder the unknown field "x" comes
    // first although "say" stands before it in the text; then follow the known fields: say of the
    // wrong type, text missing, portrait empty.
    std::vector<std::string> faults;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// A text that cannot be parsed gives one message with line and column and names no block. In
// NotJson the third line has two spaces, a brace at column 3, the key in 4 to 8, the colon at 9,
// the empty text in 10 and 11 and the comma at 12, so the stray brace is at column 13. TooDeep is
// well-formed JSON: the object, the list and 40 more lists make 42 levels, over the limit of 32.
class FlowchartReaderFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(FlowchartReaderFaults, NameTheFileTheBlockAndTheLine) { EXPECT_EQ(FaultsOf(GetParam().text), GetParam().faults); }

// The ranges are tried from outside: 61 and -0.5 for a wait, one and five answers for a choice. A
// wait given as text gets the same message as one out of range. The argument 3000000000 is a whole
// number but over 2147483647, the largest 32-bit int, and is refused like a fraction or null. The
// number 2e308 is beyond what a double can hold, which ends at about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    FlowchartReader, FlowchartReaderFaults,
    testing::Values(
        FaultCase{"NotJson", "{\n \"a\": [\n  {\"say\":\"\",}\n]}",
                  {"story/test.json: line 3, column 13: not valid JSON (syntax error while parsing object key - "
                   "unexpected '}'; expected string literal)"}},
        FaultCase{"LineBreakInsideText", "{\"a\": [\n{\"say\": \"x\n\"}]}",
                  {"story/test.json: line 2, column 11: not valid JSON (syntax error while parsing value - invalid "
                   "string: control character U+000A (LF) must be escaped to \\u000A or \\n; last read: '\"x<U+000A>')"}},
        FaultCase{"Empty", "",
                  {"story/test.json: line 1, column 1: not valid JSON (syntax error while parsing value - unexpected "
                   "end of input; expected '[', '{', or a literal)"}},
        FaultCase{"TooDeep", "{\"a\": [\n" + std::string(40, '[') + std::string(40, ']') + "]}",
                  {"story/test.json: line 2: nested deeper than 32 levels"}},
        FaultCase{"NumberTooLarge", "{\"a\": [\n{\"wait\": 2e308}]}",
                  {"story/test.json: line 2: a number too large to read"}},
        FaultCase{"NotAnObject", "[{\"say\": \"\", \"text\": \"x\"}]", {"story/test.json: must hold an object of named blocks"}},
        FaultCase{"BlockNotAList", "{\n\"a\": {\"say\": \"\", \"text\": \"x\"}}",
                  {"story/test.json: block \"a\" line 2: expected a list of steps"}},
        FaultCase{"NamelessBlock", "{\"a\": [],\n\"\": []}", {"story/test.json: line 2: a block needs a name"}},
        FaultCase{"BlockTwice", "{\"a\": [],\n\"b\": [],\n\"a\": []}",
                  {"story/test.json: block \"a\" line 3: defined twice (first at line 1)"}},
        FaultCase{"StepNotAnObject", Block({"{\"goto\": \"b\"}", "7", "\"say\""}),
                  {"story/test.json: block \"a\" line 3: expected a step object",
                   "story/test.json: block \"a\" line 4: expected a step object"}},
        FaultCase{"UnknownKind", Block({"{\"sya\": \"艾琳\", \"text\": \"你好\"}"}),
                  {"story/test.json: block \"a\" line 2: unknown step kind \"sya\""}},
        FaultCase{"NoKind", Block({"{\"text\": \"你好\"}"}),
                  {"story/test.json: block \"a\" line 2: a step needs one of say, choice, call, show, hide, wait, goto, "
                   "run, music or backdrop"}},
        FaultCase{"UnknownField", Block({"{\"say\": \"艾琳\", \"text\": \"你好\", \"portait\": \"art/a.svg\"}"}),
                  {"story/test.json: block \"a\" line 2: say step: unknown field \"portait\""}},
        FaultCase{"SecondKindIsAnUnknownField", Block({"{\"goto\": \"b\", \"run\": \"b\"}"}),
                  {"story/test.json: block \"a\" line 2: goto step: unknown field \"run\""}},
        FaultCase{"MissingField", Block({"{\"say\": \"艾琳\"}"}),
                  {"story/test.json: block \"a\" line 2: say step: missing field \"text\""}},
        FaultCase{"WrongType", Block({"{\"say\": \"艾琳\", \"text\": 5}", "{\"show\": true}", "{\"say\": 1, \"text\": \"x\"}"}),
                  {"story/test.json: block \"a\" line 2: field \"text\": expected a text",
                   "story/test.json: block \"a\" line 3: field \"show\": expected a text",
                   "story/test.json: block \"a\" line 4: field \"say\": expected a text"}},
        FaultCase{"EmptyTexts", Block({"{\"say\": \"\", \"text\": \"\"}", "{\"call\": \"\"}", "{\"backdrop\": \"\"}"}),
                  {"story/test.json: block \"a\" line 2: field \"text\": empty",
                   "story/test.json: block \"a\" line 3: field \"call\": empty",
                   "story/test.json: block \"a\" line 4: field \"backdrop\": empty"}},
        FaultCase{"EveryFaultOfAStepInOrder", Block({"{\"say\": 3, \"x\": 1, \"portrait\": \"\"}"}),
                  {"story/test.json: block \"a\" line 2: say step: unknown field \"x\"",
                   "story/test.json: block \"a\" line 2: field \"say\": expected a text",
                   "story/test.json: block \"a\" line 2: say step: missing field \"text\"",
                   "story/test.json: block \"a\" line 2: field \"portrait\": empty"}},
        FaultCase{"WaitOutOfRange", Block({"{\"wait\": 61}", "{\"wait\": -0.5}", "{\"wait\": \"1\"}"}),
                  {"story/test.json: block \"a\" line 2: field \"wait\": expected seconds from 0 to 60",
                   "story/test.json: block \"a\" line 3: field \"wait\": expected seconds from 0 to 60",
                   "story/test.json: block \"a\" line 4: field \"wait\": expected seconds from 0 to 60"}},
        FaultCase{"ChoiceCounts",
                  Block({"{\"choice\": [{\"text\": \"是\", \"goto\": \"b\"}]}",
                         "{\"choice\": [" + std::string(4, ' ') + "{\"text\": \"1\", \"goto\": \"b\"}, {\"text\": \"2\", "
                         "\"goto\": \"b\"}, {\"text\": \"3\", \"goto\": \"b\"}, {\"text\": \"4\", \"goto\": \"b\"}, "
                         "{\"text\": \"5\", \"goto\": \"b\"}]}",
                         "{\"choice\": \"b\"}"}),
                  {"story/test.json: block \"a\" line 2: field \"choice\": expected a list of 2 to 4 answers",
                   "story/test.json: block \"a\" line 3: field \"choice\": expected a list of 2 to 4 answers",
                   "story/test.json: block \"a\" line 4: field \"choice\": expected a list of 2 to 4 answers"}},
        FaultCase{"ChoiceAnswers",
                  Block({"{\"choice\": [{\"text\": \"是\", \"goto\": \"b\"}, \"否\"]}",
                         "{\"choice\": [{\"text\": \"是\"}, {\"text\": \"否\", \"goto\": \"b\"}]}",
                         "{\"choice\": [{\"text\": \"是\", \"goto\": \"b\", \"run\": \"b\"}, {\"text\": \"否\", \"goto\": \"b\"}]}",
                         "{\"choice\": [{\"text\": \"\", \"goto\": \"b\"}, {\"text\": \"否\", \"goto\": 2}]}"}),
                  {"story/test.json: block \"a\" line 2: field \"choice\": answer 2: expected an object with \"text\" and \"goto\"",
                   "story/test.json: block \"a\" line 3: field \"choice\": answer 1: missing field \"goto\"",
                   "story/test.json: block \"a\" line 4: field \"choice\": answer 1: unknown field \"run\"",
                   "story/test.json: block \"a\" line 5: field \"choice\": answer 1: field \"text\": empty"}},
        FaultCase{"Arguments",
                  Block({"{\"call\": \"Uplevel\", \"args\": 3}", "{\"call\": \"Uplevel\", \"args\": [\"x\", 1.5]}",
                         "{\"call\": \"Uplevel\", \"args\": [3000000000]}", "{\"call\": \"Uplevel\", \"args\": [null]}"}),
                  {"story/test.json: block \"a\" line 2: field \"args\": expected a list of arguments",
                   "story/test.json: block \"a\" line 3: field \"args\": argument 2: expected a text, a whole number or true/false",
                   "story/test.json: block \"a\" line 4: field \"args\": argument 1: expected a text, a whole number or true/false",
                   "story/test.json: block \"a\" line 5: field \"args\": argument 1: expected a text, a whole number or true/false"}},
        FaultCase{"JumpsToMissingBlocks",
                  Block({"{\"goto\": \"c\"}", "{\"run\": \"B\"}",
                         "{\"choice\": [{\"text\": \"是\", \"goto\": \"b\"}, {\"text\": \"否\", \"goto\": \"001-a\"}]}"}),
                  {"story/test.json: block \"a\" line 2: field \"goto\": no block \"c\"",
                   "story/test.json: block \"a\" line 3: field \"run\": no block \"B\"",
                   "story/test.json: block \"a\" line 4: field \"choice\": answer 2: no block \"001-a\""}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(FlowchartReaderSteps, EveryKindIsReadWithItsLine) {
    const std::string text = R"({
  "001": [
    {"say": "艾琳", "text": "<color=yellow>你好</color>。", "portrait": "art/story/erin.svg",
     "backdrop": "art/story/town.svg"},
    {"say": "", "text": "夜深了。"},
    {"choice": [{"text": "留下", "goto": "001-a"}, {"text": "離開", "goto": "001-b"}]},
    {"call": "RandomizeState"}, {"call": "CallBlock", "args": ["002", -3, true]},
    {"show": "create/panel"},
    {"hide": "create/panel"},
    {"wait": 1.5},
    {"goto": "001-a"},
    {"run": "001-b"},
    {"backdrop": "art/story/night.svg"},
    {"music": "boss"}
  ],
  "001-a": [],
  "001-b": [{"wait": 0}]
})";
    std::vector<std::string> faults;
    auto data = FlowchartReader::Read(text, kFile, faults);
    // The messages are compared before the data is looked at, so a failure prints what the reader
    // disliked. The check after it guards the dereferences that follow.
    ASSERT_EQ(faults, std::vector<std::string>{});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->source, kFile);
    ASSERT_EQ(data->blocks.size(), 3u);
    const auto& steps = data->Find("001")->steps;
    // A block's line is the one its name stands on.
    EXPECT_EQ(data->Find("001-b")->line, 17);
    ASSERT_EQ(steps.size(), 12u);

    std::vector<int> lines;
    std::vector<FlowchartStepKind> kinds;
    for (const auto& step : steps) {
        lines.push_back(step.line);
        kinds.push_back(step.kind);
    }
    EXPECT_EQ(lines, (std::vector<int>{3, 5, 6, 7, 7, 8, 9, 10, 11, 12, 13, 14}));
    using K = FlowchartStepKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Say, K::Say, K::Choice, K::Call, K::Call, K::Show, K::Hide, K::Wait, K::Goto,
                                     K::Run, K::Backdrop, K::Music}));
    EXPECT_EQ(steps[0].speaker, "艾琳");
    EXPECT_EQ(steps[0].text, "<color=yellow>你好</color>。");
    EXPECT_EQ(steps[0].portrait, "art/story/erin.svg");
    EXPECT_EQ(steps[0].backdrop, "art/story/town.svg");
    EXPECT_EQ(steps[1].speaker, "");
    // A missing portrait stays empty; the reader does not carry over the one from the step before.
    EXPECT_EQ(steps[1].portrait, "");
    EXPECT_EQ(steps[2].answers, (std::vector<engine::FlowchartAnswer>{{"留下", "001-a"}, {"離開", "001-b"}}));
    // The name field serves several kinds: the operation of a call, the control of a show, the
    // target of a goto and the track of a music step. A backdrop step uses the same field as the
    // backdrop of a say step.
    EXPECT_EQ(steps[3].name, "RandomizeState");
    EXPECT_TRUE(steps[3].args.empty());
    // The quoted "002" stays a text with its zeros and is not turned into a number. It is spelled
    // as std::string here so that it is compared as a text.
    EXPECT_EQ(steps[4].args, (engine::FlowchartArgs{std::string("002"), -3, true}));
    EXPECT_EQ(steps[5].name, "create/panel");
    EXPECT_EQ(steps[7].seconds, 1.5);
    EXPECT_EQ(steps[8].name, "001-a");
    EXPECT_EQ(steps[10].backdrop, "art/story/night.svg");
    EXPECT_EQ(steps[11].name, "boss");
}

TEST(FlowchartArgs, ReadNeutrallyWhenAbsentOrOfAnotherKind) {
    const engine::FlowchartArgs args{std::string("002"), 7, true};
    EXPECT_EQ(args.Text(0), "002");
    EXPECT_EQ(args.Int(1), 7);
    EXPECT_TRUE(args.Bool(2));
    // Nothing is converted between types: the text "002" read as a number gives 0, not 2, and the
    // number 7 read as a text gives an empty one.
    EXPECT_EQ(args.Int(0), 0);
    EXPECT_EQ(args.Text(1), "");
    EXPECT_FALSE(args.Bool(1));
    // Index 3 is one past the last argument and reads as 0 as well, so an operation can ask for an
    // argument the story left out.
    EXPECT_EQ(args.Int(3), 0);
    EXPECT_EQ(args.ToString(), "002,7,true");
}

}  // namespace
