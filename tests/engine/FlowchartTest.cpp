#include "engine/Flowchart.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/FlowchartReader.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/WriterAudio.h"
#include "support/TestEngine.h"

namespace {

std::shared_ptr<const engine::FlowchartData> Chart(const std::string& text) {
    std::vector<std::string> faults;
    auto data = engine::FlowchartReader::Read(text, "story/test.json", faults);
    // This is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value. A chart with faults fails the test here, and null is returned when the reader gave no
    // data.
    EXPECT_EQ(faults, std::vector<std::string>{});
    return data ? std::make_shared<const engine::FlowchartData>(std::move(*data)) : nullptr;
}

// A story screen: speaker and line labels, portrait and backdrop, a tap area for "next", three answer
// buttons and a hidden panel, with operations that write what they are given to a trace.
class FlowchartTest : public testing::Test {
protected:
    FlowchartTest() {
        // The scene builder runs when the scene is opened further down. Until then the control and
        // flowchart pointers are null.
        tester.engine.RegisterScene(1, [this](engine::Scene& s) {
            engine::Control& root = s.Root();
            view.backdrop = &root.Make<engine::Image>("story/backdrop", engine::Rect{0, 0, 720, 1280});
            view.portrait = &root.Make<engine::Image>("story/portrait", engine::Rect{40, 500, 300, 400});
            view.speaker = &root.Make<engine::Label>("story/speaker", engine::Rect{48, 900, 248, 48});
            view.line = &root.Make<engine::Label>("story/line", engine::Rect{48, 960, 624, 190});
            view.next = &root.Make<engine::Control>("story/next", engine::Rect{0, 880, 720, 400});
            // Three buttons are one fewer than the four answers a choice may have; the test about
            // too few buttons depends on that.
            for (int i = 0; i < 3; ++i)
                view.answers.push_back(&root.Make<engine::Button>("story/answer" + std::to_string(i),
                                                                  engine::Rect{160, 400.0f + 100 * i, 400, 80}));
            panel = &root.Make<engine::Control>("create/panel");
            // Starts hidden so that a show step has something to change.
            panel->SetVisible(false);
            writer = &s.Add<engine::WriterAudio>(tick);
            flowchart = &s.Add<engine::Flowchart>();
        });
        // Has to come before the scene is opened: the builder hands tick to the writer, and the
        // member is still -1 up to this line.
        tick = tester.audio.Load(engine::AudioClip{});
        tester.engine.OpenScene(1);
        flowchart->SetView(view);
        flowchart->SetMusicPlayer([this](const std::string& track) { trace.push_back("music " + track); });
        // Returns a new function for each operation name. The name is captured by copy because the
        // function is kept by the flowchart after the constructor has ended.
        auto record = [this](const std::string& name) {
            return [this, name](const engine::FlowchartArgs& args) {
                trace.push_back("call " + name + "(" + args.ToString() + ")");
            };
        };
        flowchart->RegisterOperation("Op", record("Op"));
        flowchart->RegisterOperation("CallBlock", [this, record](const engine::FlowchartArgs& args) {
            // Traced before the block is executed, because ExecuteBlock plays the new block at
            // once up to its first wait, and its entries must come after this one.
            record("CallBlock")(args);
            flowchart->ExecuteBlock(args.Text(0));
        });
        flowchart->RegisterOperation("SetSkipButton", [this, record](const engine::FlowchartArgs& args) {
            record("SetSkipButton")(args);
            // This only sets where a later Skip goes; the block that called it carries on with its
            // next step.
            flowchart->SetSkipTarget(args.Text(0));
        });
        flowchart->RegisterOperation("SkipNow", [this, record](const engine::FlowchartArgs& args) {
            record("SkipNow")(args);
            flowchart->Skip();
        });
        flowchart->RegisterOperation("Stop", [this, record](const engine::FlowchartArgs& args) {
            record("Stop")(args);
            flowchart->StopAllBlocks();
        });
    }

    // The order of the questions matters: a block that types or waits for a tap or an answer
    // counts as running too, so the general question comes last. "running" is thus what a timed
    // wait shows.
    std::string State() const {
        if (flowchart->IsTyping()) return "typing";
        if (flowchart->WaitsForNext()) return "next";
        if (flowchart->WaitsForChoice()) return "choice";
        return flowchart->IsRunning() ? "running" : "stopped";
    }

    // With no button visible this is an empty text, so the trace then holds "answers " with its
    // trailing space.
    std::string ShownAnswers() const {
        std::string shown;
        for (engine::Button* b : view.answers)
            if (b->Visible()) shown += (shown.empty() ? "" : "/") + b->Text();
        return shown;
    }

    // Plays one action of a case; what it shows goes to the trace.
    void Act(const std::string& action) {
        // A verb without a number leaves the argument empty. The verbs that need a number would
        // then throw in the conversion, which fails the test.
        std::istringstream words(action);
        std::string verb, argument;
        words >> verb >> argument;
        // The fixture sets no tap handler itself; the one called here comes from the flowchart, so
        // its view must have been set.
        if (verb == "next") view.next->onTap();
        else if (verb == "choose") view.answers[std::stoul(argument)]->Click();
        else if (verb == "run") tester.Run(std::stod(argument));   // seconds of game time
        else if (verb == "frames")
            for (int i = std::stoi(argument); i > 0; --i) tester.Frame();   // 1/60 s of real time each
        else if (verb == "scale") tester.engine.Time().timeScale = std::stof(argument);
        else if (verb == "exec") flowchart->ExecuteBlock(argument);
        else if (verb == "stop") flowchart->StopAllBlocks();
        else if (verb == "skip") flowchart->Skip();
        else if (verb == "box") trace.push_back(view.speaker->Text() + ": " + view.line->Text());
        else if (verb == "state") trace.push_back(State());
        else if (verb == "answers") trace.push_back("answers " + ShownAnswers());
        else if (verb == "panel") trace.push_back(panel->Visible() ? "panel shown" : "panel hidden");
        else if (verb == "portrait")
            trace.push_back("portrait " + (view.portrait->Visible() ? view.portrait->Source() : std::string("-")));
        else if (verb == "backdrop") trace.push_back("backdrop " + view.backdrop->Source());
        else if (verb == "mark") trace.push_back("--");
        else ADD_FAILURE() << "unknown action " << action;
    }

    TestEngine tester;
    engine::AudioDevice::Handle tick = -1;
    engine::Flowchart::View view;
    engine::Control* panel = nullptr;
    engine::WriterAudio* writer = nullptr;
    engine::Flowchart* flowchart = nullptr;
    std::vector<std::string> trace;
};

struct StepCase {
    const char* name;
    std::string chart;                  // executed from block "a"
    // These start after block "a" has already played up to its first wait. A line that types is
    // therefore met with no characters shown yet.
    std::vector<std::string> actions;
    std::vector<std::string> trace;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// The fixture is a testing::Test already, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FlowchartSteps : public FlowchartTest, public testing::WithParamInterface<StepCase> {};

// A tap means two things. While a line types it shows the rest of it, and once the line is whole
// it moves on. In TapWhileTypingShowsTheLineTheNextTapGoesOn the first tap fills in the six
// characters, the second starts the next line with an empty text, and after a second of typing the
// third tap reaches the call.
TEST_P(FlowchartSteps, PlayAsWritten) {
    flowchart->SetData(Chart(GetParam().chart));
    // Starting a block does not end the others: a block executed from an operation runs up to its
    // first wait, and then the caller goes on. A goto ends its block, while a run comes back to
    // it. Speaking is the exception: in ALaterBlockThatTalksTakesTheBox the second speaker takes
    // the box and the first block's call never happens.
    ASSERT_TRUE(flowchart->ExecuteBlock("a"));
    // In ChoiceShowsItsAnswersAndJumps "choose 2" clicks the third button, which is hidden as
    // there are two answers, and must change nothing; "choose 1" takes the second answer. A tap
    // during a choice is ignored too.
    for (const std::string& action : GetParam().actions) Act(action);
    EXPECT_EQ(trace, GetParam().trace);
}

// Times are game time, so a scale of 0.5 doubles the frames needed. Twelve frames are 0.2 s of
// real time and 0.1 s of game time, which types 3 characters at 30 a second. For the wait of 1 s,
// 114 frames give 0.95 s and 8 more give about 1.02 s, just past its end.
// PortraitStaysWithItsSpeaker shows that a portrait is remembered by speaker: it goes for 維恩, who
// has none, and returns with 艾琳.
INSTANTIATE_TEST_SUITE_P(
    Flowchart, FlowchartSteps,
    testing::Values(
        // 30 characters a second: a character every two frames; the tags stay as written.
        StepCase{"LineTypesOutOnGameTime",
                 R"({"a": [{"say": "艾琳", "text": "<color=yellow>艾琳</color>來了。"}]})",
                 {"box", "state", "run 0.07", "box", "run 0.1", "box", "state"},
                 {"艾琳: ", "typing", "艾琳: <color=yellow>艾琳", "艾琳: <color=yellow>艾琳</color>來了。", "next"}},
        StepCase{"SlowerGameTimeTypesSlower", R"({"a": [{"say": "", "text": "一二三四五六"}]})",
                 {"scale 0.5", "frames 12", "box"}, {": 一二三"}},
        StepCase{"TapWhileTypingShowsTheLineTheNextTapGoesOn",
                 R"({"a": [{"say": "艾琳", "text": "一二三四五六"}, {"say": "", "text": "七八"}, {"call": "Op"}]})",
                 {"next", "box", "state", "next", "box", "state", "run 1", "state", "next", "state"},
                 {"艾琳: 一二三四五六", "next", ": ", "typing", "next", "call Op()", "stopped"}},
        StepCase{"ChoiceShowsItsAnswersAndJumps",
                 R"({"a": [{"say": "", "text": "去哪裡？"},
                           {"choice": [{"text": "留下", "goto": "b"}, {"text": "離開", "goto": "c"}]},
                           {"call": "Op", "args": ["never"]}],
                     "b": [{"call": "Op", "args": ["留下"]}], "c": [{"call": "Op", "args": ["離開"]}]})",
                 {"answers", "next", "next", "answers", "state", "box", "next", "choose 2", "state", "choose 1",
                  "answers", "state"},
                 {"answers ", "answers 留下/離開", "choice", ": 去哪裡？", "choice", "call Op(離開)", "answers ",
                  "stopped"}},
        StepCase{"CallPassesItsArguments", R"({"a": [{"call": "Op", "args": ["002", 3, true, -1]}, {"call": "Op"}]})",
                 {}, {"call Op(002,3,true,-1)", "call Op()"}},
        StepCase{"GotoEndsTheBlock",
                 R"({"a": [{"call": "Op", "args": ["a1"]}, {"goto": "b"}, {"call": "Op", "args": ["a2"]}],
                     "b": [{"call": "Op", "args": ["b1"]}]})",
                 {"state"}, {"call Op(a1)", "call Op(b1)", "stopped"}},
        StepCase{"RunComesBack",
                 R"({"a": [{"run": "b"}, {"call": "Op", "args": ["a2"]}],
                     "b": [{"call": "Op", "args": ["b1"]}, {"run": "c"}], "c": [{"call": "Op", "args": ["c1"]}]})",
                 {}, {"call Op(b1)", "call Op(c1)", "call Op(a2)"}},
        StepCase{"RunThroughALine",
                 R"({"a": [{"run": "b"}, {"call": "Op", "args": ["a2"]}], "b": [{"say": "", "text": "一"}]})",
                 {"next", "mark", "next"}, {"--", "call Op(a2)"}},
        StepCase{"WaitWaitsOnGameTime",
                 R"({"a": [{"call": "Op", "args": [1]}, {"wait": 1}, {"call": "Op", "args": [2]}]})",
                 {"run 0.9", "mark", "run 0.2", "state"}, {"call Op(1)", "--", "call Op(2)", "stopped"}},
        StepCase{"WaitStretchesWithTheTimeScale", R"({"a": [{"wait": 1}, {"call": "Op"}]})",
                 {"scale 0.5", "frames 114", "mark", "frames 8"}, {"--", "call Op()"}},
        StepCase{"ShowAndHidePanelsById",
                 R"({"a": [{"show": "create/panel"}, {"wait": 1}, {"hide": "create/panel"}]})",
                 {"panel", "run 1.1", "panel"}, {"panel shown", "panel hidden"}},
        StepCase{"StopAllEndsEveryBlock",
                 R"({"a": [{"call": "Op", "args": ["a1"]}, {"wait": 1}, {"call": "Op", "args": ["a2"]}],
                     "b": [{"say": "", "text": "一"}, {"call": "Op", "args": ["b"]}]})",
                 {"exec b", "stop", "state", "run 2", "next", "next", "state"}, {"call Op(a1)", "stopped", "stopped"}},
        StepCase{"SkipStopsAllThenGoesToTheTarget",
                 R"({"a": [{"call": "SetSkipButton", "args": ["s"]}, {"say": "", "text": "很長的序章……"},
                           {"call": "Op", "args": ["a"]}],
                     "s": [{"call": "Op", "args": ["s"]}]})",
                 {"skip", "state", "next", "next"}, {"call SetSkipButton(s)", "call Op(s)", "stopped"}},
        StepCase{"ABlockExecutedFromAnOperationRunsBesideTheCaller",
                 R"({"a": [{"call": "CallBlock", "args": ["b"]}, {"call": "Op", "args": ["a"]}, {"wait": 1}],
                     "b": [{"call": "Op", "args": ["b"]}, {"wait": 2}, {"call": "Op", "args": ["b2"]}]})",
                 {"run 1.5", "state", "run 1"},
                 {"call CallBlock(b)", "call Op(b)", "call Op(a)", "running", "call Op(b2)"}},
        StepCase{"SkipFromInsideAnOperationEndsTheCaller",
                 R"({"a": [{"call": "SetSkipButton", "args": ["s"]}, {"call": "SkipNow"}, {"call": "Op", "args": ["a"]}],
                     "s": [{"call": "Op", "args": ["s"]}, {"say": "", "text": "跳過了"}]})",
                 {"next", "box", "state"},
                 {"call SetSkipButton(s)", "call SkipNow()", "call Op(s)", ": 跳過了", "next"}},
        StepCase{"StopFromInsideAnOperationEndsAtOnce",
                 R"({"a": [{"call": "CallBlock", "args": ["b"]}, {"call": "Stop"}, {"call": "Op", "args": ["a"]}],
                     "b": [{"wait": 1}, {"call": "Op", "args": ["b"]}]})",
                 {"run 2", "state"}, {"call CallBlock(b)", "call Stop()", "stopped"}},
        StepCase{"ALaterBlockThatTalksTakesTheBox",
                 R"({"a": [{"say": "艾琳", "text": "一"}, {"call": "Op", "args": ["a"]}],
                     "b": [{"say": "維恩", "text": "二"}]})",
                 {"exec b", "next", "box", "next", "state"}, {"維恩: 二", "stopped"}},
        StepCase{"PortraitStaysWithItsSpeaker",
                 R"({"a": [{"say": "艾琳", "text": "一", "portrait": "art/erin.svg"}, {"say": "維恩", "text": "二"},
                           {"say": "艾琳", "text": "三"}, {"say": "艾琳", "text": "四", "portrait": "art/erin2.svg"}]})",
                 {"portrait", "next", "next", "portrait", "next", "next", "portrait", "next", "next", "portrait"},
                 {"portrait art/erin.svg", "portrait -", "portrait art/erin.svg", "portrait art/erin2.svg"}},
        StepCase{"BackdropAndMusic",
                 R"({"a": [{"backdrop": "art/x.svg"}, {"wait": 1}, {"music": "boss"},
                           {"say": "", "text": "一", "backdrop": "art/y.svg"}]})",
                 {"backdrop", "run 1.1", "backdrop"}, {"backdrop art/x.svg", "music boss", "backdrop art/y.svg"}}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(FlowchartTest, TypingTicksTheWritersSoundUntilTheLineIsShown) {
    flowchart->SetData(Chart(R"({"a": [{"say": "", "text": "一二三四五六七八九十"}, {"say": "", "text": "一二"}]})"));
    flowchart->ExecuteBlock("a");
    // At 30 characters a second 0.2 s types six of the ten characters, which gives the six ticks.
    tester.Run(0.2);
    EXPECT_EQ(tester.audio.Played().size(), 6u);   // one tick a character
    // The tap shows the four characters that are left at once, and these make no sound.
    Act("next");
    tester.Run(1);
    EXPECT_EQ(tester.audio.Played().size(), 6u);   // a shown line types no more
    writer->SetEnabled(false);                      // effects switched off
    // Goes on to the second line, which now types with the sound off.
    Act("next");
    tester.Run(1);
    EXPECT_EQ(tester.audio.Played().size(), 6u);
    // The text is still typed out in full: switching the writer off silences the ticks and does
    // not hold up the line.
    EXPECT_EQ(view.line->Text(), "一二");
}

TEST_F(FlowchartTest, UnobservedTypingShowsNoPartLineButEndsWhenTheTypedLineWould) {
    tester.engine.SetUnobserved(true);
    flowchart->SetData(Chart(R"({"a": [{"say": "", "text": "一二三四五六七八九十"}]})"));
    flowchart->ExecuteBlock("a");
    tester.Run(0.2);
    EXPECT_EQ(tester.audio.Played().size(), 6u);  // the writer still ticks a character
    EXPECT_EQ(State(), "typing");
    EXPECT_EQ(view.line->Text(), "");
    tester.Run(0.2);
    EXPECT_EQ(State(), "next");
    EXPECT_EQ(view.line->Text(), "一二三四五六七八九十");
}

TEST_F(FlowchartTest, BlocksThatNeverWaitYieldEachFrame) {
    int calls = 0;
    flowchart->RegisterOperation("Count", [&calls](const engine::FlowchartArgs&) { ++calls; });
    flowchart->SetData(Chart(R"({"a": [{"call": "Count"}, {"goto": "a"}]})"));
    ASSERT_TRUE(flowchart->ExecuteBlock("a"));
    // One round is two steps, the call and the goto, so half the step limit in calls is made. The
    // limit already holds inside ExecuteBlock; without it this endless loop would never return.
    EXPECT_EQ(calls, engine::Flowchart::kStepsPerFrame / 2);
    tester.Frame();
    // The block was put off and not ended: one frame later it has used a second full allowance of
    // steps.
    EXPECT_EQ(calls, engine::Flowchart::kStepsPerFrame);
    EXPECT_TRUE(flowchart->IsRunning("a"));
    flowchart->StopAllBlocks();
    tester.Frame();
    // A stopped block does not come back with the next frame, so the count stays where it was.
    EXPECT_EQ(calls, engine::Flowchart::kStepsPerFrame);
}

TEST_F(FlowchartTest, FaultsAtRunTimeAreLoggedWithBlockAndLine) {
    flowchart->SetData(Chart(R"({"a": [{"run": "a"}],
"b": [{"call": "Missing"}, {"show": "no/panel"}, {"call": "Op"}],
"c": [{"choice": [{"text": "是", "goto": "b"}, {"text": "否", "goto": "b"}]}, {"call": "Op", "args": ["c"]}]})"));
    EXPECT_FALSE(flowchart->ExecuteBlock("zz"));
    // Block "a" runs itself. Starting it succeeds, but the chain of runs is cut off at its depth
    // limit before this call returns, so nothing is left running.
    ASSERT_TRUE(flowchart->ExecuteBlock("a"));
    EXPECT_FALSE(flowchart->IsRunning());
    // A missing operation or control is logged and passed over. The block carries on, and its last
    // call is the one entry in the trace.
    ASSERT_TRUE(flowchart->ExecuteBlock("b"));
    flowchart->SetView({});   // no answer buttons any more
    ASSERT_TRUE(flowchart->ExecuteBlock("c"));
    // A choice that cannot be shown ends its block, since nobody could answer it. The call after
    // it is not made, so the trace has no entry with "c".
    EXPECT_FALSE(flowchart->IsRunning());
    EXPECT_EQ(trace, std::vector<std::string>{"call Op()"});
    for (const char* line : {
             "flowchart story/test.json: no block \"zz\"",
             "flowchart story/test.json block \"a\" line 1: runs blocks deeper than 32; it stops",
             "flowchart story/test.json block \"b\" line 2: no operation \"Missing\"",
             "flowchart story/test.json block \"b\" line 2: no control \"no/panel\"",
             "flowchart story/test.json block \"c\" line 3: no answer buttons; the block stops",
         })
        EXPECT_TRUE(tester.HasLine(line)) << line;
}

TEST_F(FlowchartTest, FewerButtonsThanAnswersOffersTheFirstOnes) {
    flowchart->SetData(Chart(R"({"a": [{"choice": [{"text": "1", "goto": "b"}, {"text": "2", "goto": "b"},
        {"text": "3", "goto": "b"}, {"text": "4", "goto": "b"}]}], "b": []})"));
    flowchart->ExecuteBlock("a");
    EXPECT_EQ(ShownAnswers(), "1/2/3");
    EXPECT_TRUE(tester.HasLine("flowchart story/test.json block \"a\" line 1: only 3 answer buttons for 4 answers"));
    // The third button carries answer "3". Its target "b" is empty, so the jump ends at once and
    // nothing runs any more.
    Act("choose 2");
    EXPECT_FALSE(flowchart->IsRunning());
}

TEST_F(FlowchartTest, OperationsMayReplaceThemselvesAndTheDataWhileTheyRun) {
    flowchart->SetData(Chart(R"({"a": [{"call": "Rebind"}, {"call": "Rebind"}], "b": [{"call": "Swap"}, {"call": "Op"}]})"));
    const std::string first = "first binding";
    flowchart->RegisterOperation("Rebind", [this, first](const engine::FlowchartArgs&) {
        // Replaces the function that is being executed at this moment, so the flowchart has to
        // keep the running one alive until it returns. The new one is used from the next call on,
        // which is the second step of the same block.
        flowchart->RegisterOperation("Rebind", [this](const engine::FlowchartArgs&) { trace.push_back("second"); });
        trace.push_back(first);   // the capture must outlive the replacement
    });
    flowchart->RegisterOperation("Swap", [this](const engine::FlowchartArgs&) {
        // Takes the chart away from under block "b", which is still in its first step. Its second
        // step, the call without arguments, must not run afterwards, and the trace shows only the
        // call from the new chart.
        flowchart->SetData(Chart(R"({"c": [{"call": "Op", "args": ["c"]}]})"));
        // Comes after SetData because "c" is found in the new chart alone.
        flowchart->ExecuteBlock("c");
    });
    flowchart->ExecuteBlock("a");
    flowchart->ExecuteBlock("b");
    EXPECT_EQ(trace, (std::vector<std::string>{"first binding", "second", "call Op(c)"}));
    EXPECT_FALSE(flowchart->HasBlock("a"));
    EXPECT_TRUE(flowchart->HasBlock("c"));
}

TEST_F(FlowchartTest, AScreenChangeEndsWaitingAndTypingBlocks) {
    flowchart->SetData(Chart(R"({"a": [{"wait": 1}, {"call": "Op"}], "b": [{"say": "", "text": "一二三四"}]})"));
    flowchart->ExecuteBlock("a");
    flowchart->ExecuteBlock("b");
    tester.engine.RegisterScene(2, [](engine::Scene&) {});
    // Leaves the screen that the flowchart and its controls belong to. The fixture's pointers to
    // them are not used after this; the checks look at the engine and the trace.
    tester.engine.OpenScene(2);
    // Two seconds are longer than the wait of one, so a block that had survived would have made
    // its call by now.
    tester.Run(2);
    EXPECT_EQ(tester.engine.Sequences().Count(), 0u);
    EXPECT_EQ(trace, std::vector<std::string>{});
}

// The filter rewrites the line before it types: the typing counts the rewritten text, and a tap shows it whole.
TEST_F(FlowchartTest, TheTextFilterRewritesEachLineBeforeItTypes) {
    flowchart->SetTextFilter([](const std::string& text) {
        std::string out = text;
        // The search starts again from the front after each replacement. It ends because the
        // inserted name does not contain the six characters of "{name}" itself.
        for (auto at = out.find("{name}"); at != std::string::npos; at = out.find("{name}")) out.replace(at, 6, "維恩");
        return out;
    });
    flowchart->SetData(Chart(R"({"a": [{"say": "艾琳", "text": "{name}，<color=yellow>{name}</color>！"},
        {"say": "", "text": "{name}"}]})"));
    flowchart->ExecuteBlock("a");
    // The time of 0.17 s allows for 5.1 characters at 30 a second: two of the name, the comma and
    // two more of the name. The colour tag between them is not counted.
    Act("run 0.17");   // five characters of the rewritten line
    Act("box");
    // Together 0.27 s are enough for eight characters and the line has six, so it is now whole and
    // waits for a tap.
    Act("run 0.1");
    Act("state");
    Act("box");
    // The first line is whole, so this tap starts the second one and the box is empty. The next
    // tap comes while that line types and shows it whole, with the name filled in.
    Act("next");
    Act("box");
    Act("next");
    Act("box");
    EXPECT_EQ(trace, (std::vector<std::string>{"艾琳: 維恩，<color=yellow>維恩", "next",
                                               "艾琳: 維恩，<color=yellow>維恩</color>！", ": ", ": 維恩"}));
    EXPECT_EQ(State(), "next");
}

// A screen whose blocks only call operations gives the flowchart no controls at all.
TEST(FlowchartWithoutControls, RunsOperationsAndSkipsLines) {
    TestEngine tester;
    engine::Flowchart* flowchart = nullptr;
    tester.engine.RegisterScene(3, [&](engine::Scene& s) { flowchart = &s.Add<engine::Flowchart>(); });
    tester.engine.OpenScene(3);
    std::vector<std::string> calls;
    flowchart->RegisterOperation("EndStory", [&](const engine::FlowchartArgs&) { calls.push_back("EndStory"); });
    // There is no label, image or music player for these steps. Each of them is passed over
    // without stopping the block; a line in particular must not wait for a tap that could never
    // come.
    flowchart->SetData(Chart(R"({"E01": [{"say": "", "text": "一"}, {"music": "boss"}, {"backdrop": "art/x.svg"},
        {"wait": 0.5}, {"call": "EndStory"}]})"));
    ASSERT_TRUE(flowchart->ExecuteBlock("E01"));
    // Covers the wait of 0.5 s, which still counts although nothing is shown.
    tester.Run(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"EndStory"});
    EXPECT_FALSE(flowchart->IsRunning());
    // The skipped line is written to the log with its block and line, so text missing from a
    // screen can be traced to the story file.
    EXPECT_TRUE(tester.HasLine("flowchart story/test.json block \"E01\" line 1: no line label; the line is skipped"));
}

}  // namespace
