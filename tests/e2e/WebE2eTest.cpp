#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "e2e/WebGame.h"
#include "support/LocalWebServer.h"
#include "support/TestCertificate.h"

namespace {

using engine::JsonObject;
using namespace std::chrono_literals;

// ---- The version check against hostile servers -------------------------------------------------

enum class End { Ready, Offline, Mismatch, Repair };

// The title's state in a dump: checking while the caption says so and the way in is closed.
bool Checking(const JsonObject& dump) {
    // All three conditions have to hold, so a changed caption, an opened way in or an update
    // button each count as the end of the check.
    return WebGame::Text(dump, "title/version") == "版本確認中..." && !WebGame::Usable(dump, "title/enter") &&
           !WebGame::Control(dump, "title/update");
}

void ExpectEnd(const JsonObject& dump, End end) {
    // A mismatch and a repair notice put up the update panel and close the way in; being ready or
    // offline does the reverse. A failed check therefore never locks the player out.
    const bool blocked = end == End::Mismatch || end == End::Repair;
    EXPECT_EQ(WebGame::Control(dump, "title/update") != nullptr, blocked);
    EXPECT_EQ(WebGame::Usable(dump, "title/enter"), !blocked);
    switch (end) {
        case End::Ready: EXPECT_EQ(WebGame::Text(dump, "title/version"), "<color=yellow>進入遊戲</color>"); break;
        case End::Offline: EXPECT_EQ(WebGame::Text(dump, "title/version"), "無法確認版本，可離線遊玩"); break;
        case End::Mismatch:
            EXPECT_EQ(WebGame::Text(dump, "title/update_text"), "版本不符請更新\n若商店無更新鈕請重啟PLAY商店");
            break;
        case End::Repair: EXPECT_EQ(WebGame::Text(dump, "title/update_text"), "遊戲出大BUG正在搶救中\n會盡快解決QQ"); break;
    }
}

// What the test server does with the version request.
enum class Serve { Plain, TlsSelfSigned, PlainBehindHttps, NoListener };

struct HostileCase {
    std::string name;
    Serve serve;
    // Fills in the response once the request is let go. It is not reached in the cases where the
    // connection itself fails.
    std::function<void(LocalWebServer&, const httplib::Request&, httplib::Response&)> answer;
    // Placed after the common flag on the command line; most cases leave it empty.
    std::vector<std::string> flags;   // besides --allow-loopback-http
    End end;
    // Compared for equality with the final "checkingupdate: " line, so it has to be the whole
    // text.
    std::string line;                 // the check's last log line
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

void Text(httplib::Response& res, const std::string& body, int status = 200) {
    res.status = status;
    res.set_content(body, "text/plain");
}

// A port on 127.0.0.1 that is taken but not listening: a connection is refused at once.
class DeadPort {
public:
    DeadPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The address is zeroed, and port 0 asks the system to pick a free one; getsockname then
        // tells which it was. If a step fails, port_ stays 0. Since listen is not called,
        // connections to the port are refused.
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~DeadPort() {
        // The socket stays open for the object's whole life, because closing it would free the
        // port for another process to listen on.
        if (fd_ >= 0) ::close(fd_);
    }
    int Port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

// The frames a request spanned, from its log line: "...; frames A to B".
std::pair<int, int> Frames(const std::string& line) {
    std::smatch m;
    // The pattern is tied to the end of the line: "...; frames 0 to 35" gives {0, 35}. A line that
    // ends otherwise, such as one for a cancelled request, gives {-1, -1}, which fails the
    // caller's check that the request was sent at frame 0.
    if (!std::regex_search(line, m, std::regex("; frames (\\d+) to (\\d+)$"))) return {-1, -1};
    return {std::stoi(m[1]), std::stoi(m[2])};
}

// How many frames the game must run while the server sits on the answer; the frame at which the
// answer is handed over is checked against it too.
constexpr int kHeldFrames = 30;

class VersionCheckE2e : public ::testing::TestWithParam<HostileCase> {};

TEST_P(VersionCheckE2e, TheTitleEndsAsTheAnswerSaysAndKeepsRunningMeanwhile) {
    const HostileCase& c = GetParam();
    TestCertificate certificate;
    ASSERT_TRUE(certificate.Valid());
    LocalWebServer server(c.serve == Serve::TlsSelfSigned ? &certificate : nullptr);
    DeadPort dead;
    // In the other three modes the connection fails before an HTTP request gets through. No
    // arrival may be awaited then, and no frames can be counted against a held answer.
    const bool reachesHandler = c.serve == Serve::Plain;
    server.Routes().Get(R"(/.*)", [&server, &c](const httplib::Request& req, httplib::Response& res) {
        server.Hold();   // until the game has run its frames with the request outstanding
        c.answer(server, req, res);
    });
    ASSERT_TRUE(server.Start());
    std::string url = server.Url("/version.txt");
    // The server speaks plain HTTP here, so an https address pointing at its port makes the TLS
    // handshake fail.
    if (c.serve == Serve::PlainBehindHttps) url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/version.txt";
    if (c.serve == Serve::NoListener) url = "http://127.0.0.1:" + std::to_string(dead.Port()) + "/version.txt";

    WebGame game;
    game.Settings(url);
    std::vector<std::string> flags{"--allow-loopback-http"};
    flags.insert(flags.end(), c.flags.begin(), c.flags.end());
    game.Start(flags);
    if (reachesHandler) {
        // Waits until the request is in the handler, so that the frames counted next really run
        // with it outstanding.
        ASSERT_TRUE(server.AwaitArrivals(1));
        // The server holds the answer: the game runs frame after frame, checking, its way in closed.
        for (int i = 0; i < kHeldFrames; ++i) {
            auto dump = game.Frame();
            ASSERT_TRUE(dump) << game.Err();
            ASSERT_TRUE(Checking(*dump)) << "frame " << game.frames << ": " << engine::Json::Write(*dump);
        }
        // Must follow the loop: with the answer let go earlier, the title could leave its checking
        // state while the loop still asserts it.
        server.Release();
    }
    auto end = game.FramesUntil([](const JsonObject& dump) { return !Checking(dump); });
    ASSERT_TRUE(end) << game.Err();
    // Checked here and again about 240 frames later with the same expectation, so a late change of
    // the title is caught.
    ExpectEnd(*end, c.end);
    // Nothing more happens later: no retry, no second answer.
    for (int i = 0; i < 240; ++i) game.Frame();
    auto later = game.Frame();
    ASSERT_TRUE(later);
    ExpectEnd(*later, c.end);
    ASSERT_EQ(game.Finish(), 0) << game.Err();

    const auto check = game.LogLines("checkingupdate: ");
    ASSERT_FALSE(check.empty());
    // Earlier lines with this prefix are allowed; the last one must tell the outcome.
    EXPECT_EQ(check.back(), c.line);
    const auto requests = game.LogLines("http GET \"" + url + "\"");
    // One line for the original address, also when the server redirects: the hops do not show up
    // as further requests to it.
    ASSERT_EQ(requests.size(), 1u) << game.Log();
    // Sent as the title opened; handed over at a frame of its own, after every frame the server held it.
    const auto [sent, answered] = Frames(requests[0]);
    EXPECT_EQ(sent, 0) << requests[0];
    EXPECT_GT(answered, sent) << requests[0];
    if (reachesHandler) {
        // The answer was held through all kHeldFrames frames, so a smaller number would mean it
        // was handed over before it could have arrived.
        EXPECT_GT(answered, kHeldFrames) << requests[0];
    }
    // The handover has to fall within the frames the test stepped, with one more allowed for.
    EXPECT_LE(answered, game.frames + 1) << requests[0];
}

// Makes a handler that sends a fixed body. The body is captured by value because the handler is
// kept in the test parameters long after this call has returned.
const auto kVersion = [](std::string body, int status = 200) {
    return [body, status](LocalWebServer&, const httplib::Request&, httplib::Response& res) { Text(res, body, status); };
};

INSTANTIATE_TEST_SUITE_P(
    Hostile, VersionCheckE2e,
    ::testing::Values(
        HostileCase{"Equal", Serve::Plain, kVersion("3"), {}, End::Ready, "checkingupdate: updateversionnumber 3"},
        HostileCase{"Different", Serve::Plain, kVersion("4"), {}, End::Mismatch, "checkingupdate: updateversionnumber 4"},
        HostileCase{"Repair", Serve::Plain, kVersion("99"), {}, End::Repair, "checkingupdate: updateversionnumber 99"},
        HostileCase{"Garbage", Serve::Plain, kVersion("<html>v3</html>"), {}, End::Offline,
                    "checkingupdate: failed: not a version number: \"<html>v3</html>\""},
        HostileCase{"EmptyBody", Serve::Plain, kVersion(""), {}, End::Offline,
                    "checkingupdate: failed: not a version number: \"\""},
        HostileCase{"ServerError", Serve::Plain, kVersion("3", 500), {}, End::Offline,
                    "checkingupdate: failed: HTTP status 500"},
        HostileCase{"TenMegabytes", Serve::Plain, kVersion(std::string(10 << 20, '3')), {}, End::Offline,
                    "checkingupdate: failed: response over 65536 bytes"},
        HostileCase{"RedirectLoop", Serve::Plain,
                    [](LocalWebServer&, const httplib::Request&, httplib::Response& res) { res.set_redirect("/again"); },
                    {}, End::Offline, "checkingupdate: failed: too many redirects"},
        HostileCase{"RedirectToAFile", Serve::Plain,
                    [](LocalWebServer&, const httplib::Request&, httplib::Response& res) {
                        res.set_redirect("file:///etc/passwd");
                    },
                    {}, End::Offline, "checkingupdate: failed: scheme not allowed"},
        HostileCase{"TrickleOfOneByteASecond", Serve::Plain,
                    [](LocalWebServer& server, const httplib::Request&, httplib::Response& res) {
                        res.set_chunked_content_provider("text/plain", [&server](std::size_t, httplib::DataSink& sink) {
                            return sink.write("3", 1) && server.Nap(1s);
                        });
                    },
                    {"--http-timeouts", "3000,10000,250"}, End::Offline, "checkingupdate: failed: too slow"},
        HostileCase{"StallPastTheTimeout", Serve::Plain,
                    [](LocalWebServer& server, const httplib::Request&, httplib::Response& res) {
                        server.Nap(60s);   // ends when the test's server stops
                        Text(res, "3");
                    },
                    {"--http-timeouts", "3000,500,10000"}, End::Offline, "checkingupdate: failed: timed out"},
        HostileCase{"NoListener", Serve::NoListener, kVersion("3"), {}, End::Offline,
                    "checkingupdate: failed: could not connect"},
        HostileCase{"SelfSignedCertificate", Serve::TlsSelfSigned, kVersion("3"), {}, End::Offline,
                    "checkingupdate: failed: certificate not trusted"},
        HostileCase{"PlainHttpWhereHttpsIsRequired", Serve::PlainBehindHttps, kVersion("3"), {}, End::Offline,
                    "checkingupdate: failed: TLS handshake failed"},
        HostileCase{"NoLibcurl", Serve::NoListener, kVersion("3"), {"--http-library", "libvorn-no-such-curl.so.4"},
                    End::Offline, "checkingupdate: failed: curl unavailable"}),
    [](const auto& info) { return info.param.name; });

// The game must exit with 0 although its request has not been answered. The log then has a single
// request line, which says it was cancelled and carries no result.
TEST(VersionCheckE2e, QuittingWhileTheServerHoldsTheAnswerEndsTheGameAtOnce) {
    LocalWebServer server;
    server.Routes().Get("/version.txt", [&server](const httplib::Request&, httplib::Response& res) {
        server.Hold();   // released only when the test ends, long after the game
        Text(res, "3");
    });
    ASSERT_TRUE(server.Start());
    WebGame game;
    game.Settings(server.Url("/version.txt"));
    game.Start();   // the shipped timeouts: 3 s to connect, 10 s in all
    // Quitting before the request had arrived would not show that an outstanding one is cancelled.
    ASSERT_TRUE(server.AwaitArrivals(1));
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0) << game.Err();
    EXPECT_EQ(game.LogLines("http GET "),
              std::vector<std::string>{"http GET \"" + server.Url("/version.txt") + "\": cancelled at quit"});
}

// A start maps no libcurl (nor its TLS, Kerberos and LDAP chain): it is opened when the first request goes out.
TEST(WebLibraryE2e, LibcurlIsMappedOnlyOnceTheFirstRequestIsSent) {
    LocalWebServer server;
    server.Routes().Post("/formResponse", [](const httplib::Request&, httplib::Response& res) { Text(res, "ok"); });
    ASSERT_TRUE(server.Start());
    WebGame game;
    game.Settings("", "", server.Url("/formResponse"));   // no version check: the title sends nothing
    game.Start();
    ASSERT_TRUE(game.Frame()) << game.Err();
    EXPECT_FALSE(game.Maps("libcurl"));
    game.Send("tap title/feedback");
    game.Send("tap feedback/send");
    auto sent = game.FramesUntil([](const JsonObject& d) { return WebGame::Text(d, "feedback/result") != "傳送中..."; });
    ASSERT_TRUE(sent) << game.Err();
    EXPECT_EQ(WebGame::Text(*sent, "feedback/result"), "感謝您的回饋！");
    EXPECT_TRUE(game.Maps("libcurl"));
    ASSERT_EQ(game.Finish(), 0) << game.Err();
}

TEST(WebLibraryE2e, WithoutLibcurlTheFeedbackSaysItsSendFailed) {
    WebGame game;
    game.Settings("", "", "http://127.0.0.1:1/formResponse");
    game.Start({"--allow-loopback-http", "--http-library", "libvorn-no-such-curl.so.4"});
    game.Send("tap title/feedback");
    game.Send("tap feedback/send");
    auto sent = game.FramesUntil([](const JsonObject& d) { return WebGame::Text(d, "feedback/result") != "傳送中..."; });
    ASSERT_TRUE(sent) << game.Err();
    EXPECT_EQ(WebGame::Text(*sent, "feedback/result"), "傳送失敗，請稍後再試。");
    ASSERT_EQ(game.Finish(), 0) << game.Err();
    EXPECT_EQ(game.LogLines("content_Reply: "), std::vector<std::string>{"content_Reply: failed: curl unavailable"});
    const auto told = game.LogLines("http: no libcurl: ");
    ASSERT_EQ(told.size(), 1u) << game.Log();
    EXPECT_NE(told[0].find("libvorn-no-such-curl.so.4"), std::string::npos) << told[0];
}

// ---- The store link, the other game and the settings ---------------------------------------

struct LinkCase {
    std::string name;
    // The body the server returns for the store address, which the game has to turn into a link or
    // refuse.
    std::string storeText;
    // The log line expected after the tap; its beginning also tells the test whether a link should
    // have been opened.
    std::string line;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class StoreLinkE2e : public ::testing::TestWithParam<LinkCase> {};

TEST_P(StoreLinkE2e, TheUpdateButtonOpensTheStoreLinkAndNoBrowserStartsHeadless) {
    LocalWebServer server;
    // The answer 4 counts as a different version, and that is what brings up the update button
    // this test taps.
    server.Routes().Get("/version.txt", [](const httplib::Request&, httplib::Response& res) { Text(res, "4"); });
    server.Routes().Get("/store.txt", [&](const httplib::Request&, httplib::Response& res) { Text(res, GetParam().storeText); });
    ASSERT_TRUE(server.Start());
    WebGame game;
    game.Settings(server.Url("/version.txt"), server.Url("/store.txt"));
    game.Start();
    ASSERT_TRUE(game.FramesUntil([](const JsonObject& d) { return WebGame::Usable(d, "title/update_go"); }));
    game.Send("tap title/update_go");
    // The store text is fetched from the server, so the frames go on until the expected line turns
    // up in the log.
    ASSERT_TRUE(game.FramesUntil([&](const JsonObject&) { return !game.LogLines(GetParam().line).empty(); }));
    ASSERT_EQ(game.Finish(), 0) << game.Err();
    // A line that begins with "open url" calls for exactly one opening; a refusal calls for none.
    // Searching backwards from position 0 makes this a prefix test.
    EXPECT_EQ(game.LogLines("open url").size(), GetParam().line.rfind("open url", 0) == 0 ? 1u : 0u) << game.Log();
}

// The https text comes with a leading space and a trailing CR LF, and the opened address must have
// lost both. The other two are not https addresses and must be refused, with the text quoted in
// the log as it came.
INSTANTIATE_TEST_SUITE_P(
    Title, StoreLinkE2e,
    ::testing::Values(LinkCase{"Https", " https://play.example.com/store/apps/details?id=vorn\r\n",
                               "open url (headless, no browser started): "
                               "\"https://play.example.com/store/apps/details?id=vorn\""},
                      LinkCase{"File", "file:///etc/passwd",
                               "checkingupdate: store link refused, not an https address: \"file:///etc/passwd\""},
                      LinkCase{"ShellText", "$(touch /tmp/vorn-pwned)",
                               "checkingupdate: store link refused, not an https address: \"$(touch /tmp/vorn-pwned)\""}),
    [](const auto& info) { return info.param.name; });

TEST(TitleLinksE2e, TheOtherGamesButtonOpensItsAddressAndEmptyAddressesHideTheirButtons) {
    WebGame game;
    // The first three addresses, for version, store and feedback, are empty and the fourth belongs
    // to the other game. Without a version address the title is expected to be ready in the first
    // frame, and without a feedback address that button is absent.
    game.Settings("", "", "", "https://play.example.com/store/apps/details?id=another");
    game.Start();
    auto dump = game.Frame();
    ASSERT_TRUE(dump);
    EXPECT_EQ(WebGame::Text(*dump, "title/version"), "<color=yellow>進入遊戲</color>");
    EXPECT_FALSE(WebGame::Control(*dump, "title/feedback"));
    game.Send("tap title/another_game");
    ASSERT_EQ(game.Finish(), 0) << game.Err();
    EXPECT_EQ(game.LogLines("open url"), std::vector<std::string>{"open url (headless, no browser started): "
                                                                  "\"https://play.example.com/store/apps/details?id=another\""});
    EXPECT_TRUE(game.LogLines("http ").empty());   // the check is off without its address: nothing fetched
}

TEST(PlainHttpE2e, SettingsMayNameItOnlyInATestRunThatAllowsIt) {
    WebGame game;
    game.Settings("http://127.0.0.1:9/version.txt");
    // The same settings are used twice and only the flag differs: without it the game exits with 1
    // and names the field, with it the address is accepted. The script is empty, so the second run
    // ends by itself.
    EXPECT_EQ(game.run.RunWith({"--content", game.content.string(), "--script", "/dev/null"}), 1);
    EXPECT_EQ(game.run.err, "settings.json: field \"versionUrl\": an address must be https:// or empty\n");
    EXPECT_EQ(game.run.RunWith({"--content", game.content.string(), "--allow-loopback-http", "--script", "/dev/null"}), 0)
        << game.run.err;
}

// ---- Feedback -----------------------------------------------------------------------------------

std::string Repeat(const std::string& piece, int times) {
    // Repeats the piece as a whole, so a character of several bytes stays intact; zero times gives
    // an empty text.
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The feedback form's server, answering `status` to every post.
class FeedbackE2e : public ::testing::Test {
protected:
    // The order matters: the route is in place before the server starts, and the port in its
    // address is known before the settings are written. The game starts last, and the tap then
    // opens the form.
    void Open(int status) {
        status_ = status;
        server.Routes().Post("/formResponse", [this](const httplib::Request& req, httplib::Response& res) {
            server.Record(req);
            // The status is read anew for each post, so a test can change it between two tries.
            Text(res, "<html></html>", status_);
        });
        ASSERT_TRUE(server.Start());
        game.Settings("", "", server.Url("/formResponse"));
        game.Start();
        game.Send("tap title/feedback");
    }
    // Sends and waits for the notice to leave "傳送中..."; the screen then.
    JsonObject SendAndWait() {
        game.Send("tap feedback/send");
        auto dump = game.FramesUntil([](const JsonObject& d) { return WebGame::Text(d, "feedback/result") != "傳送中..."; });
        // Records the failure and returns an empty object, so the caller can go on reading it
        // without touching an absent dump.
        if (!dump) ADD_FAILURE() << game.Err();
        return dump.value_or(JsonObject{});
    }

    // Atomic because the server's handler reads it while the test may write it. Members are
    // destroyed in reverse order: the game goes first, then the server, and this value outlives
    // the handler that uses it.
    std::atomic<int> status_{200};
    LocalWebServer server;
    WebGame game;
};

TEST_F(FeedbackE2e, PostsTheExactFormAndThanksOnA2xxAnswer) {
    Open(200);
    game.Send("type feedback/message 你好 a&b=c");
    const JsonObject dump = SendAndWait();
    EXPECT_EQ(WebGame::Text(dump, "feedback/result"), "感謝您的回饋！");
    // The message box is emptied after a successful send, while a failed one keeps its text.
    EXPECT_EQ(WebGame::Text(dump, "feedback/message"), "");
    ASSERT_EQ(game.Finish(), 0) << game.Err();
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    // The name was left blank and is still sent as an empty field. In the message the space
    // becomes %20, & becomes %26 and = becomes %3D, so the typed text cannot be taken for further
    // form fields.
    EXPECT_EQ(seen[0].body, "entry.722691260=&entry.372762643=%E4%BD%A0%E5%A5%BD%20a%26b%3Dc");
}

TEST_F(FeedbackE2e, AFailedSendSaysSoAndKeepsBothTextsForAnotherTry) {
    Open(500);
    game.Send("type feedback/name 小明");
    game.Send("type feedback/message 打不過王");
    JsonObject dump = SendAndWait();
    EXPECT_EQ(WebGame::Text(dump, "feedback/result"), "傳送失敗，請稍後再試。");
    EXPECT_EQ(WebGame::Text(dump, "feedback/name"), "小明");
    EXPECT_EQ(WebGame::Text(dump, "feedback/message"), "打不過王");

    // 201 instead of 200 shows that other 2xx answers count as sent too. Nothing is typed again
    // before this try.
    status_ = 201;
    dump = game.Frame().value_or(JsonObject{});
    dump = SendAndWait();
    EXPECT_EQ(WebGame::Text(dump, "feedback/result"), "感謝您的回饋！");
    ASSERT_EQ(game.Finish(), 0) << game.Err();
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    const std::string body = "entry.722691260=%E5%B0%8F%E6%98%8E&entry.372762643=%E6%89%93%E4%B8%8D%E9%81%8E%E7%8E%8B";
    EXPECT_EQ(seen[0].body, body);
    // The second body equals the first, which proves that the texts kept on screen are also the
    // ones sent again.
    EXPECT_EQ(seen[1].body, body);
    // One line per try, in the order they were made.
    EXPECT_EQ(game.LogLines("content_Reply: "),
              (std::vector<std::string>{"content_Reply: failed: HTTP status 500", "content_Reply: sent"}));
}

TEST_F(FeedbackE2e, TheNameKeepsTwentyCharactersAndTheMessageAThousand) {
    Open(200);
    game.Send("type feedback/name " + Repeat("名", 25));
    game.Send("type feedback/message " + Repeat("a", 1200));
    SendAndWait();
    ASSERT_EQ(game.Finish(), 0) << game.Err();
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    // The limits count characters and not bytes: 名 takes three bytes in UTF-8, so the 20 kept out
    // of 25 are 60 bytes, each written as a percent code. The message is cut from 1200 to 1000.
    EXPECT_EQ(seen[0].body, "entry.722691260=" + Repeat("%E5%90%8D", 20) + "&entry.372762643=" + Repeat("a", 1000));
}

}  // namespace
