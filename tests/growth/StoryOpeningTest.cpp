#include <gtest/gtest.h>

#include "content/StoryRequirements.h"
#include "growth/StoryTestScene.h"
#include "services/SoundBank.h"
#include "support/ShippedContent.h"

namespace {

// A readStoryID of 0 means the normal course, where gevent and timeline choose the chapter; 1 to 5
// asks for a replay.
struct OpeningCase {
    std::string name;
    int readStoryID, gevent, timeline;
    std::string block;   // "" when nothing plays
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

// The chapter for each story stage (rows, Gevent 0..8) at calendar periods 0, 7 and 15.
const std::string kOpeningTable[9][3] = {
    {"001", "", "002"}, {"", "", "003"}, {"", "", "004"}, {"", "", "003"}, {"", "", "005"},
    {"", "", "003"},    {"", "", "006"}, {"", "", "007"}, {"", "", ""},
};

// 回顧劇情's four chapters begin with their own first blocks.
const std::string kReplayed[4] = {"001", "004", "005", "006"};

std::vector<OpeningCase> OpeningCases() {
    std::vector<OpeningCase> cases;
    for (int id = 1; id <= 5; ++id)
        cases.push_back({"Replay" + std::to_string(id), id, 2, 15, id <= 4 ? kReplayed[id - 1] : ""});
    const int periods[] = {0, 7, 15};
    for (int gevent = 0; gevent <= 8; ++gevent)
        for (int p = 0; p < 3; ++p)
            cases.push_back({"Gevent" + std::to_string(gevent) + "Timeline" + std::to_string(periods[p]), 0, gevent,
                             periods[p], kOpeningTable[gevent][p]});
    return cases;
}

class StoryOpening : public testing::TestWithParam<OpeningCase> {};

// A replay plays its chapter and leaves the creation alone; otherwise the creation is reset and
// rolled once, and the stage and period choose the chapter.
TEST_P(StoryOpening, PlaysTheChapterOfTheRecord) {
    const OpeningCase& c = GetParam();
    StoryTestScene story;
    story.ps->readStoryID = c.readStoryID;
    story.ps->Gevent = c.gevent;
    story.ps->Timeline = c.timeline;
    // Pushed for replays as well: the 6 draws left over then show that nothing was rolled, while 0
    // left otherwise shows that the roll took them.
    story.PushLowestRoll();
    story.Open();
    EXPECT_EQ(story.RunningBlock(), c.block);
    EXPECT_EQ(story.flowchart->IsRunning(), !c.block.empty());
    const bool reset = c.readStoryID == 0;
    EXPECT_EQ(story.tester.random.IntsLeft(), reset ? 0u : 6u);
    EXPECT_EQ(story.Text("create/level-0"), reset ? "解放L1(60~115)" : "");
    EXPECT_EQ(story.Text("create/value-0"), reset ? "<color=white>60</color>" : "");
}

INSTANTIATE_TEST_SUITE_P(Story, StoryOpening, testing::ValuesIn(OpeningCases()),
                         [](const testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

struct RetryCase {
    const char* name;
    int rebirths, gevent;
    const char* block;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class StoryRetry : public testing::TestWithParam<RetryCase> {};

// The chapter after a lost boss run opens with the variant of its retry: the rebirths so far, less
// the bosses the stage says were beaten, count the lost runs.
TEST_P(StoryRetry, TheOpeningFollowsTheLostRuns) {
    StoryTestScene story(Blocks{{"003", R"([{"call": "RetryOpening", "args": ["r1", "r2", "r3"]}])"},
                                {"r1", R"([{"say": "", "text": "一"}])"},
                                {"r2", R"([{"say": "", "text": "二"}])"},
                                {"r3", R"([{"say": "", "text": "三"}])"}});
    story.ps->RebirthTime = GetParam().rebirths;
    story.ps->Gevent = GetParam().gevent;
    story.ps->Timeline = 15;
    story.PushLowestRoll();
    story.Open();
    EXPECT_TRUE(story.flowchart->IsRunning(GetParam().block));
    EXPECT_FALSE(story.flowchart->IsRunning("003"));
}

INSTANTIATE_TEST_SUITE_P(Story, StoryRetry,
                         testing::Values(RetryCase{"FirstLoss", 1, 1, "r1"}, RetryCase{"SecondLoss", 2, 1, "r2"},
                                         RetryCase{"ThirdLoss", 3, 1, "r3"},
                                         RetryCase{"FourthStartsOver", 4, 1, "r1"},
                                         RetryCase{"FirstLossAfterABossWon", 2, 3, "r1"},
                                         RetryCase{"LossesOfEarlierStagesCount", 4, 3, "r3"},
                                         RetryCase{"TwoBossesWon", 4, 5, "r2"},
                                         RetryCase{"ARecordWithFewerRebirthsIsAFirstLoss", 0, 5, "r1"}),
                         [](const testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

// Losing the boss five times in a row: the shipped chapter never opens two retries in a row alike.
TEST(StoryRetry, TheShippedChapterVariesFromOneRetryToTheNext) {
    std::vector<std::string> openings;
    for (int rebirths = 1; rebirths <= 5; ++rebirths) {
        StoryTestScene story;
        story.content.story["story.json"] = ShippedContent().Story("story.json");
        story.ps->RebirthTime = rebirths;
        story.ps->Gevent = 1;
        story.ps->Timeline = 15;
        story.PushLowestRoll();
        story.Open();
        story.tester.Run(0.1);
        story.Tap("story/next");   // the first line whole
        openings.push_back(story.Text("story/line"));
    }
    for (std::size_t i = 1; i < openings.size(); ++i) EXPECT_NE(openings[i], openings[i - 1]) << "retry " << i + 1;
}

struct FollowUpCase {
    const char* name;
    int gevent, timeline;
    const char* block;
};

void PrintTo(const FollowUpCase& c, std::ostream* os) { *os << c.name; }

class StoryFollowUp : public testing::TestWithParam<FollowUpCase> {};

TEST_P(StoryFollowUp, TheCreationIsFollowedByTheBlockOfTheStage) {
    StoryTestScene story;
    story.ps->readStoryID = 5;   // nothing plays at the opening
    story.ps->Gevent = GetParam().gevent;
    story.ps->Timeline = GetParam().timeline;
    story.Open();
    story.sc->StoryBeginnerCallBlock();
    EXPECT_EQ(story.RunningBlock(), GetParam().block);
}

// At stage 0, period 0 gives 001-2 and period 15 gives 002-2; the other combinations listed fall
// to 003-2.
INSTANTIATE_TEST_SUITE_P(Story, StoryFollowUp,
                         testing::Values(FollowUpCase{"NewGame", 0, 0, "001-2"},
                                         FollowUpCase{"FirstDefeat", 0, 15, "002-2"},
                                         FollowUpCase{"BeginnerMidCycle", 0, 7, "003-2"},
                                         FollowUpCase{"CycleStart", 1, 0, "003-2"},
                                         FollowUpCase{"CycleEnd", 3, 15, "003-2"},
                                         FollowUpCase{"Ending", 7, 15, "003-2"}),
                         [](const testing::TestParamInfo<FollowUpCase>& info) { return std::string(info.param.name); });

struct StageCase {
    std::string name;
    std::string operation;
    int gevent;
    int after;
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

std::vector<StageCase> StageCases() {
    std::vector<StageCase> cases;
    // Stages 2, 4 and 6 move one up, while 0, the odd ones and 8 stay, so calling PlusPlayerGevent
    // twice from 2 ends at 3. The two beginner operations are what takes stage 0 to 1.
    const int next[] = {0, 1, 3, 3, 5, 5, 7, 7, 8};
    for (int g = 0; g <= 8; ++g) cases.push_back({"PlusPlayerGevent" + std::to_string(g), "PlusPlayerGevent", g, next[g]});
    for (const char* op : {"plusPlayerGevent_afterBeginner", "byebyeBeginner"}) cases.push_back({op, op, 0, 1});
    return cases;
}

class StoryStage : public testing::TestWithParam<StageCase> {};

// Called from the story: the stage moves on as the rules say, the calendar restarts, a rebirth
// counts, the chapter of the boss run is no longer due, and the record is saved at once.
TEST_P(StoryStage, TheStoryMovesTheStageAndSaves) {
    const StageCase& c = GetParam();
    StoryTestScene story(Blocks{{"op", R"([{"call": ")" + c.operation + R"("}])"}});
    story.ps->readStoryID = 5;
    story.ps->Gevent = c.gevent;
    story.ps->Timeline = 15;
    story.ps->RebirthTime = 4;
    story.ps->PendingStory = 1;
    story.Open();
    story.flowchart->ExecuteBlock("op");
    EXPECT_EQ(story.ps->Gevent, c.after);
    EXPECT_EQ(story.ps->Timeline, 0);
    EXPECT_EQ(story.ps->RebirthTime, 5);
    EXPECT_EQ(story.ps->PendingStory, 0);
    EXPECT_EQ(story.Saved("Gevent"), c.after);
    EXPECT_EQ(story.Saved("Timeline"), 0);
    EXPECT_EQ(story.Saved("RebirthTime"), 5);
    EXPECT_EQ(story.Saved("PendingStory"), 0);
}

INSTANTIATE_TEST_SUITE_P(Story, StoryStage, testing::ValuesIn(StageCases()),
                         [](const testing::TestParamInfo<StageCase>& info) { return info.param.name; });

TEST(StoryScreen, OffersEveryOperationTheStoryFileMayCall) {
    StoryTestScene story;
    story.ps->readStoryID = 5;
    story.Open();
    // The names come from StoryRequirements, so an operation added there without being offered by
    // the screen fails here by name.
    for (const StoryRequirements::Operation& operation : StoryRequirements::Find("story.json")->operations)
        EXPECT_TRUE(story.flowchart->Offers(operation.name)) << operation.name;
}

// story/next finishes the typing line, then goes on; the answers are the screen's choice buttons.
TEST(StoryScreen, NextAndTheAnswersDriveTheStory) {
    StoryTestScene story(Blocks{{"001", R"([{"say": "艾琳", "text": "一二三四五六七八九十"},
        {"choice": [{"text": "留下", "goto": "stay"}, {"text": "離開", "goto": "leave"}]}])"},
                          {"stay", R"([{"say": "", "text": "留下了"}])"},
                          {"leave", R"([{"say": "", "text": "走吧"}])"}});
    story.PushLowestRoll();
    story.Open();
    // After 0.1 seconds three of the ten characters are typed, so the first tap on next completes
    // the line and the second goes on to the choice.
    story.tester.Run(0.1);
    EXPECT_EQ(story.Text("story/speaker"), "艾琳");
    EXPECT_EQ(story.Text("story/line"), "一二三");
    story.Tap("story/next");
    EXPECT_EQ(story.Text("story/line"), "一二三四五六七八九十");
    EXPECT_FALSE(story.Find("story/choice-1").IsShown());
    story.Tap("story/next");
    EXPECT_EQ(story.Text("story/choice-1"), "留下");
    EXPECT_EQ(story.Text("story/choice-2"), "離開");
    EXPECT_FALSE(story.Find("story/choice-3").IsShown());
    story.Tap("story/choice-2");
    story.Tap("story/next");
    EXPECT_EQ(story.Text("story/line"), "走吧");
    EXPECT_FALSE(story.Find("story/choice-1").IsShown());
}

TEST(StoryScreen, ALineNamesThePlayer) {
    // The name appears twice, once inside a colour tag, so replacing just the first would fail.
    StoryTestScene story(Blocks{{"001", R"([{"say": "", "text": "<color=yellow>{name}</color>，早安，{name}。"}])"}});
    story.ps->name = "維恩";
    story.PushLowestRoll();
    story.Open();
    story.Tap("story/next");
    EXPECT_EQ(story.Text("story/line"), "<color=yellow>維恩</color>，早安，維恩。");
}

// The skip button goes to the target the chapter set; before one is set it cannot be used.
TEST(StoryScreen, SkipGoesToTheTargetTheChapterSet) {
    StoryTestScene story(Blocks{{"001", R"([{"say": "", "text": "很長的序章"}, {"call": "SetSkipButton", "args": ["cut"]},
        {"say": "", "text": "還沒說完"}])"},
                          {"cut", R"([{"show": "create/panel"}])"}});
    story.PushLowestRoll();
    story.Open();
    EXPECT_FALSE(story.Usable("story/skip"));
    story.Tap("story/skip");
    EXPECT_EQ(story.RunningBlock(), "001");
    // The first tap completes the opening line; the second passes it, runs SetSkipButton and
    // reaches the next line.
    story.Tap("story/next");
    story.Tap("story/next");
    ASSERT_TRUE(story.Usable("story/skip"));
    story.Tap("story/skip");
    // The block "cut" just shows a panel, so it has already finished: the idle flowchart shows
    // that 001 was left, and the visible panel that "cut" ran.
    EXPECT_FALSE(story.flowchart->IsRunning());
    EXPECT_TRUE(story.Find("create/panel").IsShown());
}

struct MusicCase {
    const char* name;
    int bgmOn;   // 0: music on
    std::vector<const char*> heard;   // after each step: "calm", "boss" or "-"
};

void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }

class StoryMusic : public testing::TestWithParam<MusicCase> {};

TEST_P(StoryMusic, MusicStepsChooseTheScreensPlayer) {
    StoryTestScene story(Blocks{{"001", R"([{"wait": 1}, {"music": "boss"}, {"wait": 1}, {"music": "none"}, {"wait": 1},
        {"music": "calm"}, {"wait": 1}, {"music": "boss"}, {"wait": 1}, {"music": "calm"}])"}});
    story.ps->Bgm_on = GetParam().bgmOn;
    story.PushLowestRoll();
    story.Open();
    SoundBank& bank = SoundBank::Of(story.tester.engine);
    // Names the current track. A negative handle is silence, and "?" marks a track that is neither
    // of the two, so the mismatch shows up in the trace.
    auto heard = [&]() -> std::string {
        const auto music = story.tester.audio.CurrentMusic();
        return music < 0 ? "-" : music == bank.Music(MusicTrack::Boss) ? "boss" : music == bank.Music(MusicTrack::Normal) ? "calm" : "?";
    };
    std::vector<std::string> trace{heard()};
    // Each run of one second passes one wait, so each entry hears the music step behind it; the
    // entry taken before the loop is what plays before any step.
    for (int step = 0; step < 5; ++step) {
        story.tester.Run(1);
        trace.push_back(heard());
    }
    EXPECT_EQ(trace, std::vector<std::string>(GetParam().heard.begin(), GetParam().heard.end()));
}

INSTANTIATE_TEST_SUITE_P(Story, StoryMusic,
                         testing::Values(MusicCase{"On", 0, {"calm", "boss", "-", "calm", "boss", "calm"}},
                                         MusicCase{"SwitchedOff", 1, {"-", "-", "-", "-", "-", "-"}}),
                         [](const testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

TEST(StoryScreen, GoSceneLeavesThroughTheLoader) {
    StoryTestScene story(Blocks{{"001", R"([{"call": "GoScene", "args": [2]}])"}});
    story.PushLowestRoll();
    story.Open();
    // GoScene does not switch at once: the loading panel is shown in the story scene first, and
    // within a second scene 2 is current.
    EXPECT_TRUE(story.Find("loading/panel").IsShown());
    story.tester.Run(1);
    EXPECT_EQ(story.tester.engine.CurrentScene()->Number(), 2);
}

}  // namespace
