#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/FontLocator.h"
#include "engine/Label.h"
#include "engine/PointerInput.h"
#include "engine/TextRenderer.h"
#include "screens/CommonParts.h"
#include "screens/PanelChecks.h"
#include "support/TestEngine.h"

namespace {

using PanelChecks::Inside;

// The first three texts differ only in the name between 「 and 」, which makes them one kind.
// kSoulNew names the same file as kSoulBroken but ends differently, so it must not join them.
const std::string kSysBroken = "存檔「角色資料」已損毀，原檔已另存，已改用上次的備份。";
const std::string kMtrBroken = "存檔「道具資料」已損毀，原檔已另存，已改用上次的備份。";
const std::string kSoulBroken = "存檔「靈魂資料」已損毀，原檔已另存，已改用上次的備份。";
const std::string kSoulNew = "存檔「靈魂資料」已損毀，原檔已另存，已建立新的紀錄。";
const std::string kMtrMissing = "存檔「道具資料」遺失，已改用上次的備份。";
const std::string kCannotSave = "無法存檔「角色資料」：儲存空間已滿。遊戲會在下次存檔時再試，在那之前的進度可能無法保留。";

// A screen with only the notice overlay on it.
struct NoticeScreen {
    NoticeScreen() {
        t.engine.RegisterScene(0, [](engine::Scene& scene) { CommonParts::AddNotice(scene); });
        t.engine.OpenScene(0);
    }
    // Posts one frame's notices and runs the frame.
    void Post(const std::vector<std::string>& notices) {
        for (const std::string& notice : notices) t.engine.PostNotice(notice);
        t.Frame();
    }
    engine::Control& Find(const std::string& id) { return t.Find(id); }
    engine::Label& Text() { return t.FindAs<engine::Label>("notice/text"); }

    TestEngine t;
};

struct ShownCase {
    std::string name;
    std::vector<std::vector<std::string>> frames;   // the notices posted in each frame
    std::string shown;
};

class NoticeText : public ::testing::TestWithParam<ShownCase> {};

// Only the text after the last frame is compared. In the mixed case the first and third notices
// merge at the first one's place, so four notices give three lines. Notices without a quoted name
// are not merged, even when they are identical.
TEST_P(NoticeText, NoticesOfOneKindReadAsOneSentence) {
    NoticeScreen screen;
    for (const auto& frame : GetParam().frames) screen.Post(frame);
    EXPECT_TRUE(screen.Find("notice/panel").IsShown());
    EXPECT_EQ(screen.Text().Text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, NoticeText,
    ::testing::Values(
        ShownCase{"OneFile", {{kSysBroken}}, kSysBroken},
        ShownCase{"ThreeFilesOfOneKind",
                  {{kSysBroken, kMtrBroken, kSoulBroken}},
                  "存檔「角色資料」、「道具資料」、「靈魂資料」已損毀，原檔已另存，已改用上次的備份。"},
        ShownCase{"MixedKindsKeepTheirFirstOrder",
                  {{kSysBroken, kSoulNew, kMtrBroken, kCannotSave}},
                  "存檔「角色資料」、「道具資料」已損毀，原檔已另存，已改用上次的備份。\n"
                  "存檔「靈魂資料」已損毀，原檔已另存，已建立新的紀錄。\n" +
                      kCannotSave},
        ShownCase{"MissingIsItsOwnKind",
                  {{kMtrMissing, kSysBroken}},
                  kMtrMissing + "\n" + kSysBroken},
        ShownCase{"ALaterFrameJoinsTheOpenNotice",
                  {{kSysBroken}, {kMtrBroken}},
                  "存檔「角色資料」、「道具資料」已損毀，原檔已另存，已改用上次的備份。"},
        ShownCase{"TheSameFileTwiceIsNamedOnce", {{kSysBroken, kSysBroken}}, kSysBroken},
        ShownCase{"ATextWithoutAName", {{"連線中斷。", "連線中斷。"}}, "連線中斷。\n連線中斷。"}),
    [](const auto& info) { return info.param.name; });

TEST(NoticeText, ClosingForgetsTheShownNotices) {
    NoticeScreen screen;
    screen.Post({kSysBroken});
    // Without this click the second notice would join the first, as in
    // ALaterFrameJoinsTheOpenNotice, and the label would name both files.
    dynamic_cast<engine::Button&>(screen.Find("notice/ok")).Click();
    EXPECT_FALSE(screen.Find("notice/panel").IsShown());
    screen.Post({kMtrBroken});
    EXPECT_EQ(screen.Text().Text(), kMtrBroken);
}

// The card holds the whole text and, below it, the button; the card stays on the screen.
void ExpectCardHoldsTextAndButton(NoticeScreen& screen, engine::TextRenderer& renderer) {
    const engine::Rect card = screen.Find("notice/card").ScreenRect();
    const engine::Rect view = screen.Find("notice/view").ScreenRect();
    const engine::Rect text = screen.Text().ScreenRect();
    const engine::Rect ok = screen.Find("notice/ok").ScreenRect();
    EXPECT_TRUE(Inside(card, {0, 0, engine::Scene::kWidth, engine::Scene::kHeight}));
    EXPECT_TRUE(Inside(view, card));
    // Text inside view and view inside card means that nothing needs scrolling here. The test with
    // the taller text therefore makes its own checks instead of calling this function.
    EXPECT_TRUE(Inside(text, view));
    EXPECT_TRUE(Inside(ok, card));
    EXPECT_GE(ok.y, text.y + text.h);
    for (float scale : {1.0f, 2.0f}) PanelChecks::ExpectFits(renderer, screen.Text(), scale);
}

TEST(NoticeCard, GrowsToHoldThreeDamagedFilesAndTheButtonBelowThem) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    NoticeScreen screen;
    engine::TextRenderer renderer(screen.t.log);
    screen.Post({kSysBroken, kMtrBroken, kSoulNew, kCannotSave});
    ExpectCardHoldsTextAndButton(screen, renderer);
    // The height is copied out now because the same card is laid out again for the short notice
    // below.
    const float grown = screen.Find("notice/card").Frame().h;

    // The card shrinks back when the next notice is short.
    dynamic_cast<engine::Button&>(screen.Find("notice/ok")).Click();
    screen.Post({kSysBroken});
    ExpectCardHoldsTextAndButton(screen, renderer);
    EXPECT_LT(screen.Find("notice/card").Frame().h, grown);
}

TEST(NoticeCard, ATextTallerThanTheScreenScrollsInsideACardThatStaysOnIt) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    NoticeScreen screen;
    std::vector<std::string> many;
    // The number stands in the name and again in the ending, so no two texts are of one kind. With
    // equal endings all thirty would merge into one sentence and make a much shorter text.
    for (int i = 0; i < 30; ++i) many.push_back("存檔「" + std::to_string(i) + "」遺失，已建立新的紀錄" + std::to_string(i) + "。");
    screen.Post(many);
    const engine::Rect card = screen.Find("notice/card").ScreenRect();
    const engine::Rect view = screen.Find("notice/view").ScreenRect();
    const engine::Rect ok = screen.Find("notice/ok").ScreenRect();
    EXPECT_TRUE(Inside(card, {0, 0, engine::Scene::kWidth, engine::Scene::kHeight}));
    EXPECT_TRUE(Inside(ok, card));
    EXPECT_GE(ok.y, view.y + view.h);
    // This is the part of the text that does not fit the view, and so the furthest it may scroll.
    // The drag below needs it to be at least 200, or the first move would already stop at the end.
    const float overflow = screen.Text().Frame().h - view.h;
    ASSERT_GT(overflow, 0);

    engine::PointerInput pointer(screen.t.engine);
    // The press starts 10 above the view's lower edge, so it lands on the view and leaves room to
    // drag upwards.
    const engine::Point start{view.x + view.w / 2, view.y + view.h - 10};
    pointer.Press(start);
    pointer.Move({start.x, start.y - 200});
    EXPECT_FLOAT_EQ(screen.Text().offset.y, -200);
    // The pointer has now gone 200 + 2 * overflow upwards, yet the offset has to stop at
    // -overflow, where the text's last line meets the view's lower edge.
    pointer.Move({start.x, start.y - 200 - 2 * overflow});   // past the end: the last line stays in view
    pointer.Release({start.x, start.y - 200 - 2 * overflow});
    EXPECT_FLOAT_EQ(screen.Text().offset.y, -overflow);
}

}  // namespace
