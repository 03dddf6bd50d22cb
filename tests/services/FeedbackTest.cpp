#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InputField.h"
#include "services/TitleTestScene.h"
#include "services/content_Reply.h"

namespace {

using Fields = engine::HttpRequest::Fields;

// The title with the feedback panel opened.
class Feedback : public ::testing::Test {
protected:
    Feedback() {
        title.Open(TitleTestScene::AllAddresses());
        title.http.Answer(0, 200, "3");   // the version check is answered and out of the way
        title.t.Frame();
        title.Tap("title/feedback");
    }

    // The posts made after the version check's GET.
    std::vector<ScriptedHttp::Sent> Posts() const {
        // Skipping sent[0] shifts the numbering: Posts()[0] is sent[1], the request that Answer(1,
        // ...) replies to. It needs that first request to exist, since begin() + 1 on an empty
        // list would run past the end. The result is a copy, so tests call it again after a
        // further send.
        return std::vector<ScriptedHttp::Sent>(title.http.sent.begin() + 1, title.http.sent.end());
    }

    TitleTestScene title;
};

TEST_F(Feedback, TheTitleOpensAndClosesThePanel) {
    EXPECT_TRUE(title.Shown("feedback/panel"));
    EXPECT_EQ(title.Text("feedback/result"), "");
    title.Tap("feedback/close");
    EXPECT_FALSE(title.Shown("feedback/panel"));
    EXPECT_TRUE(Posts().empty());
}

TEST_F(Feedback, PostsTheNameAndTheMessageAsTheTwoFormFieldsInOrder) {
    title.Type("feedback/name", "小明");
    // The text carries & and =, which separate pairs in an encoded form body. The fields are
    // compared raw, so encoding must not show up in the values handed to the request.
    title.Type("feedback/message", "第三章的王打不過 & 想要提示=1");
    title.Tap("feedback/send");
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].request.method, engine::HttpRequest::Method::PostForm);
    EXPECT_EQ(posts[0].request.url, TitleTestScene::kFeedbackUrl);
    EXPECT_EQ(posts[0].request.fields,
              (Fields{{"entry.722691260", "小明"}, {"entry.372762643", "第三章的王打不過 & 想要提示=1"}}));
    EXPECT_EQ(title.Text("feedback/result"), "傳送中...");
}

TEST_F(Feedback, AnEmptyNameIsSentAsAnEmptyField) {
    title.Type("feedback/message", "好玩");
    title.Tap("feedback/send");
    // ASSERT stops the test here if nothing was posted; the next line would otherwise index an
    // empty vector.
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Posts()[0].request.fields, (Fields{{"entry.722691260", ""}, {"entry.372762643", "好玩"}}));
}

TEST_F(Feedback, OneSendAtATime) {
    title.Type("feedback/message", "好玩");
    title.Tap("feedback/send");
    EXPECT_FALSE(title.Find("feedback/send").Interactable());
    title.Tap("feedback/send");
    // The tap before this tries the disabled button. Calling send() goes around the button, so the
    // component itself has to refuse a second post while the first is unanswered.
    title.t.engine.Find<content_Reply>()->send();
    EXPECT_EQ(Posts().size(), 1u);
    title.http.Answer(1, 200, "");
    title.t.Frame();
    EXPECT_TRUE(title.Usable("feedback/send"));
}

struct AnswerCase {
    std::string name;
    engine::HttpResponse answer;
    // Picks the expected result line, whether the message is cleared, and whether the retry at the
    // end runs.
    bool thanked;
    std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnswerCase; failures then show the case's name.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class FeedbackAnswer : public Feedback, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FeedbackAnswer, ThanksOnlyForA2xxAnswerAndKeepsTheTextsOtherwise) {
    const AnswerCase& c = GetParam();
    title.Type("feedback/name", "小明");
    title.Type("feedback/message", "好玩");
    title.Tap("feedback/send");
    title.http.Answer(1, c.answer);
    EXPECT_EQ(title.Text("feedback/result"), "傳送中...");   // nothing before the answer is handed over
    title.t.Frame();
    EXPECT_EQ(title.Text("feedback/result"), c.thanked ? "感謝您的回饋！" : "傳送失敗，請稍後再試。");
    EXPECT_EQ(title.Text("feedback/name"), "小明");
    // The name survives either outcome, the message only a failure: 204 leaves it empty, 302 keeps
    // it.
    EXPECT_EQ(title.Text("feedback/message"), c.thanked ? "" : "好玩");
    EXPECT_TRUE(title.Usable("feedback/send"));
    EXPECT_TRUE(title.t.HasLine(c.line)) << c.line;

    if (c.thanked) return;
    title.Tap("feedback/send");   // another try sends the kept texts again
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(Posts()[1].request.fields, (Fields{{"entry.722691260", "小明"}, {"entry.372762643", "好玩"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Title, FeedbackAnswer,
    ::testing::Values(AnswerCase{"Ok", {200, "<html>thanks</html>", {}, {}}, true, "content_Reply: sent"},
                      AnswerCase{"NoContent", {204, "", {}, {}}, true, "content_Reply: sent"},
                      // The form was taken; only the page the service answered with was too large to read.
                      AnswerCase{"TakenWithAnOversizedAnswer", {200, "", "response over 65536 bytes", {}}, true,
                                 "content_Reply: sent (its answer: response over 65536 bytes)"},
                      AnswerCase{"Redirected", {302, "", {}, {}}, false, "content_Reply: failed: HTTP status 302"},
                      AnswerCase{"Refused", {400, "", {}, {}}, false, "content_Reply: failed: HTTP status 400"},
                      AnswerCase{"ServerError", {500, "", {}, {}}, false, "content_Reply: failed: HTTP status 500"},
                      AnswerCase{"NoConnection", {0, "", "could not connect", {}}, false,
                                 "content_Reply: failed: could not connect"}),
    [](const auto& info) { return info.param.name; });

// Counts pieces, not bytes: in UTF-8 Repeat("名", 20) is 20 characters but 60 bytes. Zero or
// negative times give an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST_F(Feedback, TheNameHoldsTwentyCharactersAndTheMessageAThousand) {
    // The limits are in characters. A limit of 20 bytes would keep six of these three-byte
    // characters and a broken seventh.
    title.Type("feedback/name", Repeat("名", 25));
    title.Type("feedback/message", Repeat("字", 1001));
    EXPECT_EQ(title.Text("feedback/name"), Repeat("名", 20));
    EXPECT_EQ(title.Text("feedback/message"), Repeat("字", 1000));
    title.Tap("feedback/send");
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Posts()[0].request.fields,
              (Fields{{"entry.722691260", Repeat("名", 20)}, {"entry.372762643", Repeat("字", 1000)}}));
}

TEST_F(Feedback, APostOfLongerTextsIsCutToTheLimits) {
    // Post is called directly, past the input fields and their limits, so the cut from 21 to 20
    // and from 1001 to 1000 has to come from the component.
    title.t.engine.Find<content_Reply>()->Post(Repeat("a", 21), Repeat("b", 1001));
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Posts()[0].request.fields,
              (Fields{{"entry.722691260", Repeat("a", 20)}, {"entry.372762643", Repeat("b", 1000)}}));
}

TEST(FeedbackButton, IsHiddenWithoutAFormAddress) {
    // Builds its own title because the Feedback fixture opens with an address set, and the address
    // must be cleared before Open.
    TitleTestScene title;
    GameSettings settings = TitleTestScene::AllAddresses();
    settings.feedbackUrl.clear();
    title.Open(settings);
    EXPECT_FALSE(title.Shown("title/feedback"));
}

}  // namespace
