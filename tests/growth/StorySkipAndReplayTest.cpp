#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/FlowchartData.h"
#include "engine/Label.h"
#include "growth/StoryReplay.h"
#include "growth/StoryTestScene.h"
#include "screens/ContinueMark.h"
#include "support/ShippedContent.h"

namespace {

// Chapter 004 as the story file writes it: its skip target, two lines and the way out to the creation.
const Blocks kChapter{
    {"004", R"([{"call": "SetSkipButton", "args": ["004-skip"]},)"
            R"( {"say": "", "text": "最後一擊落下，荊棘守衛的鎧甲裂開了。纏在它身上的荊棘一根根枯萎。"},)"
            R"( {"say": "", "text": "通往樹根的路打開了。"}, {"show": "create/panel"}])"},
    {"004-skip", R"([{"say": "", "text": "跳過了"}])"},
};

// A boss beaten: chapter 004 plays when the screen opens.
void OpenChapter(StoryTestScene& story, int seen = 0) {
    story.ps->Gevent = 2;
    story.ps->Timeline = 15;
    story.ps->SeenStory = seen;
    story.PushLowestRoll();
    story.Open();
    ASSERT_EQ(story.RunningBlock(), "004");
}

TEST(StorySkip, AChapterNotSeenBeforeAsksOnceAndSkipsOnlyOnYes) {
    StoryTestScene story(kChapter);
    OpenChapter(story);
    EXPECT_EQ(story.Saved("SeenStory"), StorySc::ChapterBit("004-skip")) << "seen from its start, and saved";

    story.Tap("story/skip");
    EXPECT_TRUE(story.Find("story/skip_ask").IsShown());
    EXPECT_EQ(story.RunningBlock(), "004") << "asking drops nothing";
    story.Tap("story/skip_no");
    EXPECT_FALSE(story.Find("story/skip_ask").IsShown());
    EXPECT_EQ(story.RunningBlock(), "004");

    story.Tap("story/skip");
    story.Tap("story/skip_yes");
    EXPECT_FALSE(story.Find("story/skip_ask").IsShown());
    EXPECT_EQ(story.RunningBlock(), "004-skip");
}

TEST(StorySkip, AChapterSeenBeforeSkipsAtOnce) {
    StoryTestScene story(kChapter);
    OpenChapter(story, StorySc::ChapterBit("004-skip"));
    story.Tap("story/skip");
    EXPECT_FALSE(story.Find("story/skip_ask").IsShown());
    EXPECT_EQ(story.RunningBlock(), "004-skip");
}

TEST(StorySkip, EveryChapterHasItsOwnBitAndOtherBlocksNone) {
    std::set<int> bits;
    for (std::string_view chapter : StorySc::kChapters) {
        const int bit = StorySc::ChapterBit(std::string(chapter) + "-skip");
        EXPECT_NE(bit, 0) << chapter;
        bits.insert(bit);
    }
    EXPECT_EQ(bits.size(), StorySc::kChapters.size());
    for (const char* block : {"replay-end", "skip-none", "004", "-skip", "008-skip"})
        EXPECT_EQ(StorySc::ChapterBit(block), 0) << block;
}

TEST(ContinueMark, BlinksAtTheBoxOnlyWhileAWholeLineWaitsForTheTap) {
    StoryTestScene story(kChapter);
    OpenChapter(story, StorySc::ChapterBit("004-skip"));
    engine::Control& mark = story.Find("story/mark");
    EXPECT_EQ(mark.Text(), "▼");
    story.tester.Run(0.5);
    ASSERT_TRUE(story.flowchart->IsTyping());
    EXPECT_FALSE(mark.IsShown()) << "not while the line types out";

    story.Tap("story/next");  // shows the line whole
    story.tester.Frame();
    ASSERT_TRUE(story.flowchart->WaitsForNext());
    EXPECT_TRUE(mark.IsShown());
    story.tester.Run(0.7);
    EXPECT_FALSE(mark.IsShown()) << "it blinks";
    story.tester.Run(0.4);
    EXPECT_TRUE(mark.IsShown());
    const engine::Rect box = story.Find("story/box").ScreenRect(), at = mark.ScreenRect();
    EXPECT_GT(at.x, box.x + box.w * 0.8f) << "at the box's right";
    EXPECT_GT(at.y, story.Find("story/line").ScreenRect().y) << "below the line's top";
    EXPECT_LE(at.y + at.h, box.y + box.h);

    story.Tap("story/next");  // the next line starts typing
    story.tester.Frame();
    EXPECT_FALSE(mark.IsShown());
}

TEST(ContinueMark, SleepsWhereNothingWatchesAndShowsOnceWatched) {
    StoryTestScene story(kChapter);
    OpenChapter(story, StorySc::ChapterBit("004-skip"));
    story.Tap("story/next");  // shows the line whole
    story.tester.Frame();
    ASSERT_TRUE(story.flowchart->WaitsForNext());
    const ContinueMark* continueMark = story.tester.engine.Find<ContinueMark>();
    ASSERT_NE(continueMark, nullptr);

    story.tester.engine.SetUnobserved(true);
    story.tester.Run(0.5);
    EXPECT_TRUE(continueMark->Asleep()) << "no frame passes over a mark no one sees";
    story.tester.engine.SetUnobserved(false);
    story.tester.Frame();
    EXPECT_FALSE(continueMark->Asleep());
    EXPECT_TRUE(story.Find("story/mark").IsShown());
}

// 回顧劇情 of the second chapter plays chapter 004 itself and goes home at its end: no creation panel,
// and the story stage, the calendar and the save stay as they were.
TEST(StoryReplayScreen, PlaysTheChapterItselfThenGoesHomeChangingNothing) {
    StoryTestScene story(Blocks{
        {"004", kChapter.at("004")},
        {"replay-end", R"([{"call": "SetSkipButton", "args": ["skip-none"]}, {"call": "GoScene", "args": [2]}])"}});
    story.ps->readStoryID = 2;
    story.ps->Gevent = 5;
    story.ps->Timeline = 3;
    story.Open();
    EXPECT_EQ(story.RunningBlock(), "004");
    for (int line = 0; line < 4 && story.RunningBlock() == "004"; ++line) {
        story.Tap("story/next");
        story.Tap("story/next");
        story.tester.Frame();
    }
    EXPECT_FALSE(story.Find("create/panel").IsShown()) << "the replay creates no character";
    EXPECT_EQ(story.ps->Gevent, 5);
    EXPECT_EQ(story.ps->Timeline, 3);
    EXPECT_EQ(story.ps->SeenStory, 0) << "a replay marks nothing";
    story.tester.Run(3);
    ASSERT_NE(story.tester.engine.CurrentScene(), nullptr);
    EXPECT_EQ(story.tester.engine.CurrentScene()->Root().Find("story/next"), nullptr) << "home again";
}

struct ReplayCase {
    const char* name;
    int chapter;
};

class ShippedReplay : public testing::TestWithParam<ReplayCase> {};

// Every block the replay can reach, from the chapter's first part along its jumps and answers.
std::vector<const engine::FlowchartBlock*> Reachable(const engine::FlowchartData& script, const std::string& first) {
    std::vector<const engine::FlowchartBlock*> found;
    std::vector<std::string> open{first};
    std::set<std::string> seen;
    while (!open.empty()) {
        const std::string name = open.back();
        open.pop_back();
        if (!seen.insert(name).second) continue;
        const engine::FlowchartBlock* block = script.Find(name);
        if (!block) continue;
        found.push_back(block);
        for (const engine::FlowchartStep& step : block->steps) {
            if (step.kind == engine::FlowchartStepKind::Goto || step.kind == engine::FlowchartStepKind::Run)
                open.push_back(step.name);
            for (const auto& answer : step.answers) open.push_back(answer.target);
        }
    }
    return found;
}

// On the shipped story: the replay reaches its end block, says the chapter's lines and, before its end,
// calls nothing and shows no creation.
TEST_P(ShippedReplay, ReachesItsEndThroughTheChapterCallingNothing) {
    const auto& story = *ShippedContent().story.at("story.json");
    const auto script = StoryReplay::Script(story, GetParam().chapter);
    ASSERT_NE(script, nullptr);
    const std::vector<std::string> parts = StoryReplay::Parts(GetParam().chapter);
    bool end = false;
    int lines = 0;
    for (const engine::FlowchartBlock* block : Reachable(*script, parts.front())) {
        if (block->name == StoryReplay::kEnd) {
            end = true;
            continue;
        }
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const std::string& p) { return StoryReplay::InPart(block->name, p); }))
            << block->name << " lies outside the chapter";
        for (const engine::FlowchartStep& step : block->steps) {
            EXPECT_NE(step.kind, engine::FlowchartStepKind::Call) << block->name;
            EXPECT_FALSE(step.kind == engine::FlowchartStepKind::Show && step.name == "create/panel") << block->name;
            lines += step.kind == engine::FlowchartStepKind::Say;
        }
    }
    EXPECT_TRUE(end);
    EXPECT_GT(lines, 10);
}

INSTANTIATE_TEST_SUITE_P(Story, ShippedReplay,
                         testing::Values(ReplayCase{"FirstCycle", 1}, ReplayCase{"ThornGuardian", 2},
                                         ReplayCase{"TreeSpirit", 3}, ReplayCase{"Crown", 4}),
                         [](const testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

}  // namespace
