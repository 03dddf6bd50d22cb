/*
 * Checks which addresses may be opened or fetched, when answers reach their callbacks, how a
 * ticket's life controls its request, and how addresses are quoted in the log. A scripted HTTP
 * double records what would be sent or opened and answers when told to. Callbacks run during a
 * frame, so the tests step frames by hand between an answer and the check on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/WebAddress.h"
#include "support/ScriptedHttp.h"
#include "support/TestEngine.h"

namespace {

using engine::HttpResponse;
using engine::WebAddress;

// The line is the one log line expected, or empty when nothing may be logged.
struct OpenCase {
    std::string name;
    std::string url;
    bool opened;
    std::string line;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenUrl : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenUrl, HandsOnlyHttpAndHttpsAddressesToTheBrowser) {
    TestEngine t;
    auto& http = t.engine.KeepAlive(std::make_unique<ScriptedHttp>());
    EXPECT_EQ(http.OpenUrl(GetParam().url), GetParam().opened);
    // Whole lists are compared, so an address handed over twice or an extra log line also fails.
    EXPECT_EQ(http.opened, GetParam().opened ? std::vector<std::string>{GetParam().url} : std::vector<std::string>{});
    EXPECT_EQ(t.lines, GetParam().line.empty() ? std::vector<std::string>{} : std::vector<std::string>{GetParam().line});
}

const std::string kRefused = "open url refused, not an http(s) address: ";

// The scheme matches in either case, and the address is passed on as written. Three slashes leave
// the host empty, which is refused. The line break is logged as \x0A, so a refusal stays on one
// log line.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrl,
    ::testing::Values(OpenCase{"Https", "https://play.example.com/store/apps/details?id=vorn", true, ""},
                      OpenCase{"Http", "http://example.com/", true, ""},
                      OpenCase{"UpperCaseScheme", "HTTPS://EXAMPLE.COM", true, ""},
                      OpenCase{"File", "file:///etc/passwd", false, kRefused + "\"file:///etc/passwd\""},
                      OpenCase{"Intent", "intent://scan/#Intent;scheme=zxing;end", false,
                               kRefused + "\"intent://scan/#Intent;scheme=zxing;end\""},
                      OpenCase{"Script", "javascript:alert(1)", false, kRefused + "\"javascript:alert(1)\""},
                      OpenCase{"NoHost", "https:///etc/passwd", false, kRefused + "\"https:///etc/passwd\""},
                      OpenCase{"SchemeOnly", "https://", false, kRefused + "\"https://\""},
                      OpenCase{"Space", "https://example.com/a b", false, kRefused + "\"https://example.com/a b\""},
                      OpenCase{"LineBreak", "https://example.com/\n--option", false,
                               kRefused + "\"https://example.com/\\x0A--option\""},
                      OpenCase{"Empty", "", false, kRefused + "\"\""}),
    [](const auto& info) { return info.param.name; });

TEST(Http, AnAddressThatIsNotHttpsIsAnsweredAsAFailureAtTheNextFrameWithoutARequest) {
    TestEngine t;
    auto& http = t.engine.KeepAlive(std::make_unique<ScriptedHttp>());
    // This frame makes the requests start at frame 1, so their failures arrive at frame 2, as the
    // log line below says.
    t.Frame();
    std::vector<HttpResponse> got;
    auto keep = [&got](const HttpResponse& r) { got.push_back(r); };
    // The tickets are kept because dropping one cancels its request, and the callback would then
    // not run.
    std::vector<engine::HttpTicket> tickets;
    for (const char* url : {"http://example.com/v.txt", "http://127.0.0.1:8080/v.txt", "ftp://example.com/v.txt", ""})
        tickets.push_back(http.Get(url, keep));
    // Even a failure known at once is not reported from inside Get, so a caller's callback cannot
    // run before Get has returned.
    EXPECT_TRUE(got.empty());
    t.Frame();
    ASSERT_EQ(got.size(), 4u);
    for (const HttpResponse& r : got) EXPECT_EQ(r.Failure(), "not an https address");
    EXPECT_TRUE(http.sent.empty());
    EXPECT_TRUE(t.HasLine("http GET \"http://127.0.0.1:8080/v.txt\": failed: not an https address; frames 1 to 2"));
}

TEST(Http, ATestRunMayFetchPlainHttpFrom127001Only) {
    TestEngine t;
    auto& http = t.engine.KeepAlive(std::make_unique<ScriptedHttp>(true));
    std::vector<engine::HttpTicket> tickets;
    for (const char* url : {"http://127.0.0.1:8080/v.txt", "http://127.0.0.1/v.txt", "http://127.0.0.10/v.txt",
                            "http://127.0.0.1.example.com/v.txt", "http://localhost:8080/v.txt"})
        tickets.push_back(http.Get(url, nullptr));
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(http.sent[0].request.url, "http://127.0.0.1:8080/v.txt");
    EXPECT_EQ(http.sent[1].request.url, "http://127.0.0.1/v.txt");
}

TEST(Http, AnswersAreHandedOverAtTheNextFrameInTheOrderTheyArrived) {
    TestEngine t;
    auto& http = t.engine.KeepAlive(std::make_unique<ScriptedHttp>());
    std::vector<std::string> order;
    engine::HttpTicket first = http.Get("https://example.com/a", [&](const HttpResponse& r) { order.push_back("a " + r.body); });
    engine::HttpTicket second = http.Get("https://example.com/b", [&](const HttpResponse& r) { order.push_back("b " + r.body); });
    t.Frame();
    // The number is the request's place in the sent list. The second is answered first, so the
    // expected order differs from the order of asking.
    http.Answer(1, 200, "2");
    http.Answer(0, 200, "1");
    EXPECT_TRUE(order.empty());
    // An answer that has arrived but not been handed over still counts as pending.
    EXPECT_TRUE(first.Pending());
    t.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"b 2", "a 1"}));
    EXPECT_FALSE(first.Pending());
    EXPECT_FALSE(second.Pending());
    EXPECT_TRUE(t.HasLine("http GET \"https://example.com/b\": status 200, 1 bytes; frames 0 to 2"));
}

TEST(Http, ADroppedTicketCancelsTheRequestAndItsAnswerIsNeverHandedOver) {
    TestEngine t;
    auto& http = t.engine.KeepAlive(std::make_unique<ScriptedHttp>());
    bool called = false;
    // The optional lets the test end the ticket's life at a chosen point.
    std::optional<engine::HttpTicket> ticket = http.Get("https://example.com/a", [&](const HttpResponse&) { called = true; });
    ticket.reset();
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_TRUE(http.sent[0].aborted);
    // Plays an answer that comes in after the cancel: it must cause neither a callback nor a log
    // line.
    http.Answer(0, 200, "1");
    t.Frame();
    EXPECT_FALSE(called);
    EXPECT_TRUE(t.lines.empty());
}

TEST(Http, AMovedTicketKeepsTheRequestAndReplacingOneCancelsTheOld) {
    TestEngine t;
    auto& http = t.engine.KeepAlive(std::make_unique<ScriptedHttp>());
    engine::HttpTicket held = http.Get("https://example.com/a", nullptr);
    // The request follows the ticket to its new holder, and the emptied one reports nothing
    // pending.
    engine::HttpTicket moved = std::move(held);
    EXPECT_FALSE(held.Pending());
    EXPECT_TRUE(moved.Pending());
    // The right side runs first, so request b is already sent when the assignment cancels a.
    moved = http.Get("https://example.com/b", nullptr);
    EXPECT_TRUE(http.sent[0].aborted);
    EXPECT_FALSE(http.sent[1].aborted);
    EXPECT_TRUE(moved.Pending());
}

TEST(WebAddress, ALogQuoteIsCutOnACharacterAndEscapesControlsAndQuotes) {
    EXPECT_EQ(WebAddress::ForLog("a\"b\\c\x01\x7F"), "\"a\\\"b\\\\c\\x01\\x7F\"");
    std::string text;
    for (int i = 0; i < 50; ++i) text += "字";   // 150 bytes, three per character
    // The limit is 120 bytes of text, here 40 whole characters. The ellipsis stands outside the
    // closing quote, which marks the text as cut.
    EXPECT_EQ(WebAddress::ForLog(text), "\"" + text.substr(0, 120) + "\"…");
    // With the extra x, 39 characters make 118 bytes and a 40th would reach 121, so the cut falls
    // back to the last whole character.
    EXPECT_EQ(WebAddress::ForLog("x" + text), "\"x" + text.substr(0, 117) + "\"…");
    // Exactly 120 bytes fit, so there is no ellipsis.
    EXPECT_EQ(WebAddress::ForLog(std::string(120, 'a')), "\"" + std::string(120, 'a') + "\"");
    // A byte that is not valid UTF-8 becomes the replacement character U+FFFD, which is EF BF BD
    // in UTF-8.
    EXPECT_EQ(WebAddress::ForLog("\xFF"), "\"\xEF\xBF\xBD\"");
    EXPECT_EQ(WebAddress::Trim(" \t\r\nhttps://a.example \n"), "https://a.example");
}

}  // namespace
