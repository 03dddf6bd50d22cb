/*
 * Checks the layout of the title screen's update and feedback panels in two ways. The first test
 * puts each listed message into its label and measures it with the game's font, so it needs that
 * font installed. The second compares only rectangles: parts must lie in their card without
 * overlapping, and the cards must keep off the listed title buttons. Both open the scene through
 * TitleTestScene before looking up any control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/FontLocator.h"
#include "engine/Label.h"
#include "engine/TextRenderer.h"
#include "screens/PanelChecks.h"
#include "services/TitleTestScene.h"
#include "services/checkingupdate.h"
#include "services/content_Reply.h"

namespace {

using PanelChecks::Inside;
using PanelChecks::Overlap;

// Each pair is compared once, as j starts after i, so the eight ids of the feedback card give 28
// pairs. Parts that merely touch do not count as overlapping.
void ExpectInsideAndApart(TitleTestScene& title, const std::string& card, const std::vector<std::string>& ids) {
    const engine::Rect box = title.Find(card).ScreenRect();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_TRUE(Inside(title.Find(ids[i]).ScreenRect(), box)) << ids[i];
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_FALSE(Overlap(title.Find(ids[i]).ScreenRect(), title.Find(ids[j]).ScreenRect())) << ids[i] << " " << ids[j];
    }
}

// Every text a label shows in some state fits it, at 1x and 2x.
void ExpectTextsFit(engine::TextRenderer& renderer, engine::Label& label, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        // The text is set on the real label because ExpectFits reads text, style and size from it.
        // The label keeps the last text afterwards.
        label.SetText(text);
        for (float scale : {1.0f, 2.0f}) PanelChecks::ExpectFits(renderer, label, scale);
    }
}

TEST(TitlePanelsLayout, EveryCaptionAndMessageFitsItsPlace) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    TitleTestScene title;
    title.Open(TitleTestScene::AllAddresses());
    engine::TextRenderer renderer(title.t.log);
    // The return type is spelled out so that the lambda hands back the control itself. Without it
    // a copy would be returned, and the texts would be set on that.
    auto label = [&](const std::string& id) -> engine::Label& { return *dynamic_cast<engine::Label*>(&title.Find(id)); };

    ExpectTextsFit(renderer, label("title/version"),
                   {checkingupdate::kChecking, checkingupdate::kEnter, checkingupdate::kOffline});
    ExpectTextsFit(renderer, label("title/update_text"), {checkingupdate::kMismatch, checkingupdate::kRepair});
    ExpectTextsFit(renderer, label("feedback/result"),
                   {content_Reply::kSending, content_Reply::kThanks, content_Reply::kFailed});
    // Four digits on both sides make this the longest count checked.
    ExpectTextsFit(renderer, label("feedback/count"), {"1000/1000"});
    // Captions are measured just as the opened scene shows them, since no other texts are put in.
    for (const char* id : {"title/update_go", "title/settings", "title/feedback", "title/another_game", "feedback/send",
                           "feedback/close"})
        for (float scale : {1.0f, 2.0f})
            PanelChecks::ExpectFits(renderer, dynamic_cast<engine::Button&>(title.Find(id)).Caption(), scale);
}

TEST(TitlePanelsLayout, ThePanelsHoldTheirPartsApartAndTheFeedbackCardLeavesTheTitlesButtonsClear) {
    TitleTestScene title;
    title.Open(TitleTestScene::AllAddresses());
    ExpectInsideAndApart(title, "title/update", {"title/update_title", "title/update_text", "title/update_go"});
    ExpectInsideAndApart(title, "feedback/card",
                         {"feedback/title", "feedback/name_label", "feedback/name", "feedback/message_label",
                          "feedback/message", "feedback/result", "feedback/send", "feedback/close"});
    // The count is not in the list above. It is held apart only from the message label and must
    // still lie within the card.
    EXPECT_FALSE(Overlap(title.Find("feedback/message_label").ScreenRect(), title.Find("feedback/count").ScreenRect()));
    EXPECT_TRUE(Inside(title.Find("feedback/count").ScreenRect(), title.Find("feedback/card").ScreenRect()));
    // A card partly over a button lets a sliver of it show at the card's edge.
    for (const char* id : {"title/enter", "title/settings", "title/feedback", "title/another_game"})
        EXPECT_FALSE(Overlap(title.Find("feedback/card").ScreenRect(), title.Find(id).ScreenRect())) << id;
    // The enter button is checked against the feedback card above but is left out here, so this
    // test allows the update panel to lie over it.
    for (const char* id : {"title/settings", "title/feedback", "title/another_game"})
        EXPECT_FALSE(Overlap(title.Find("title/update").ScreenRect(), title.Find(id).ScreenRect())) << id;
}

}  // namespace
