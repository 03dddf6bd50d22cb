#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/CurlHttp.h"
#include "support/LocalWebServer.h"
#include "support/TestCertificate.h"
#include "support/TestEngine.h"

namespace {

using engine::CurlHttp;
using engine::HttpResponse;
using namespace std::chrono_literals;

// The real web access on a test engine, told which answers have been queued so a test can hand
// each over with exactly one frame. The wake-up state comes first: the engine (and its workers) goes before it.
class Web {
public:
    explicit Web(CurlHttp::Options options = Loopback()) {
        // The wake function may be called from a worker thread, so it changes the count under the
        // lock. It is set before CurlHttp is made because CurlHttp is built from these options.
        options.wake = [this] {
            std::lock_guard lock(mutex_);
            ++queued_;
            changed_.notify_all();
        };
        // The engine owns the component from here on; http is a plain pointer that is good for as
        // long as t lives.
        http = &t.engine.KeepAlive(std::make_unique<CurlHttp>(options));
        t.Frame();   // the kept component opens
    }

    // Starts from the default options and changes two switches, so the timeouts a test meets are
    // the defaults.
    static CurlHttp::Options Loopback() {
        CurlHttp::Options options;
        options.allowLoopbackHttp = true;
        options.openInBrowser = false;
        return options;
    }

    // Waits until a worker has queued an answer; false after a long while (the test failed).
    bool AwaitQueued() {
        std::unique_lock lock(mutex_);
        // The predicate is checked before sleeping, so an answer queued before this call is not
        // missed, and a wake-up without an answer does not end the wait.
        const bool queued = changed_.wait_for(lock, 20s, [this] { return queued_ > 0; });
        // Uses up one answer. Two answers queued early therefore satisfy two calls, and a third
        // call waits for a new one.
        if (queued) --queued_;
        return queued;
    }

    // One request run to its answer, which the next frame hands over.
    std::optional<HttpResponse> Fetch(const std::string& url, engine::HttpRequest::Fields form = {}, bool post = false) {
        std::optional<HttpResponse> got;
        auto done = [&got](const HttpResponse& r) { got = r; };
        // The callback writes to got by reference. The ticket is declared later and so is
        // destroyed first, on the early return too, and a dropped ticket's callback does not run.
        engine::HttpTicket ticket = post ? http->PostForm(url, std::move(form), done) : http->Get(url, done);
        if (!AwaitQueued()) return std::nullopt;
        // No frame has run since the request was made, so a filled result here means the callback
        // was run from somewhere other than a frame.
        if (got) ADD_FAILURE() << "answered before a frame";
        t.Frame();
        return got;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int queued_ = 0;

public:
    TestEngine t;
    CurlHttp* http = nullptr;
};

TEST(CurlHttp, GetsTheBodyAndTheStatusAndHandsThemOverAtTheNextFrame) {
    LocalWebServer server;
    server.Routes().Get("/version.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("3\n", "text/plain");
    });
    server.Routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nope", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    Web web;
    auto found = web.Fetch(server.Url("/version.txt"));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->Succeeded());
    EXPECT_EQ(found->status, 200);
    EXPECT_EQ(found->body, "3\n");
    // A 404 is still a complete answer: the callback runs, and the status alone makes it a
    // failure.
    auto missing = web.Fetch(server.Url("/missing"));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_EQ(missing->Failure(), "HTTP status 404");
    // The constructor ran frame 1 and Fetch ran frame 2, which gives the frame range. The two
    // bytes are the digit and the line break.
    EXPECT_TRUE(web.t.HasLine("http GET \"" + server.Url("/version.txt") + "\": status 200, 2 bytes; frames 1 to 2"));
}

TEST(CurlHttp, PostsTheFieldsUrlEncodedInTheirOrder) {
    LocalWebServer server;
    server.Routes().Post("/form", [&server](const httplib::Request& req, httplib::Response& res) {
        server.Record(req);
        res.set_content("ok", "text/html");
    });
    ASSERT_TRUE(server.Start());
    Web web;
    // The first field is empty on purpose: it must still be sent, with nothing after its equals
    // sign. The second mixes multi-byte text with characters that have a meaning in a form body.
    auto answer = web.Fetch(server.Url("/form"), {{"entry.722691260", ""}, {"entry.372762643", "你好 a&b=c+d/%"}}, true);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Succeeded());
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    // Each UTF-8 byte is escaped by itself, so 你 becomes %E4%BD%A0. A space becomes %20, while a
    // real plus sign becomes %2B and cannot be read back as a space.
    EXPECT_EQ(seen[0].body, "entry.722691260=&entry.372762643=%E4%BD%A0%E5%A5%BD%20a%26b%3Dc%2Bd%2F%25");
}

struct SizeCase {
    std::string name;
    std::size_t bytes;
    // Without chunks the length is announced before the body; with chunks the client learns the
    // size only as the pieces come in. The cap has to hold both ways.
    bool chunked;
    bool accepted;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class CurlHttpSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CurlHttpSize, AnswersOver64KilobytesAreRefused) {
    const SizeCase c = GetParam();
    LocalWebServer server;
    server.Routes().Get("/body", [c](const httplib::Request&, httplib::Response& res) {
        if (!c.chunked) return res.set_content(std::string(c.bytes, 'x'), "text/plain");
        res.set_chunked_content_provider("text/plain", [c](std::size_t offset, httplib::DataSink& sink) {
            const std::size_t piece = std::min<std::size_t>(16 * 1024, c.bytes - offset);
            const std::string chunk(piece, 'x');
            if (!sink.write(chunk.data(), chunk.size())) return false;
            if (offset + piece == c.bytes) sink.done();
            return true;
        });
    });
    ASSERT_TRUE(server.Start());
    Web web;
    auto answer = web.Fetch(server.Url("/body"));
    ASSERT_TRUE(answer);
    if (c.accepted) {
        EXPECT_TRUE(answer->Succeeded()) << answer->Failure();
        EXPECT_EQ(answer->body.size(), c.bytes);
    } else {
        EXPECT_EQ(answer->error, "response over 65536 bytes");
        EXPECT_TRUE(answer->body.empty());
        EXPECT_EQ(answer->status, 200) << "the status that came before the body is kept";
    }
}

// The cap is inclusive: 65536 bytes pass and 65537 do not. The last case sends up to 10485760
// bytes, far past the point of refusal.
INSTANTIATE_TEST_SUITE_P(Cap, CurlHttpSize,
                         ::testing::Values(SizeCase{"LengthAtTheCap", 65536, false, true},
                                           SizeCase{"LengthOverTheCap", 65537, false, false},
                                           SizeCase{"ChunkedAtTheCap", 65536, true, true},
                                           SizeCase{"ChunkedOverTheCap", 65537, true, false},
                                           SizeCase{"TenMegabytesChunked", 10 << 20, true, false}),
                         [](const auto& info) { return info.param.name; });

struct RedirectCase {
    std::string name;
    std::string path;
    std::string error;   // empty: the chain ends in "end"
};

void PrintTo(const RedirectCase& c, std::ostream* os) { *os << c.name; }

class CurlHttpRedirect : public ::testing::TestWithParam<RedirectCase> {};

TEST_P(CurlHttpRedirect, FollowsAtMostThreeAndNeverToAnotherScheme) {
    LocalWebServer server;
    server.Routes().Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        // /hop/3 leads to 2, 1 and 0, which is three redirects and then the body. /hop/4 would
        // need a fourth and ends in an error.
        const int left = std::stoi(req.matches[1]);
        if (left == 0) return res.set_content("end", "text/plain");
        res.set_redirect("/hop/" + std::to_string(left - 1));
    });
    server.Routes().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    ASSERT_TRUE(server.Start());
    Web web;
    auto answer = web.Fetch(server.Url(GetParam().path));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, GetParam().error);
    if (GetParam().error.empty()) {
        EXPECT_EQ(answer->body, "end");
    }
}

INSTANTIATE_TEST_SUITE_P(Chain, CurlHttpRedirect,
                         ::testing::Values(RedirectCase{"ThreeHops", "/hop/3", ""},
                                           RedirectCase{"FourHops", "/hop/4", "too many redirects"},
                                           RedirectCase{"ToAFile", "/to-file", "scheme not allowed"}),
                         [](const auto& info) { return info.param.name; });

// A server on 127.0.0.1 that answers one connection with fixed bytes, whatever was asked, and closes it.
class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, reply = std::move(reply)] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            if (::recv(client, request, sizeof request, 0) > 0) ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }
    ~RawReplyServer() {
        if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);   // ends an accept that never got its connection
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
    std::thread thread_;
};

struct RawReplyCase {
    std::string name;
    std::string reply;
    std::string error;   // empty: a status arrived
};

void PrintTo(const RawReplyCase& c, std::ostream* os) { *os << c.name; }

class CurlHttpRawReply : public ::testing::TestWithParam<RawReplyCase> {};

// A reply that is no HTTP at all is named as such in the log, not as a refused scheme.
TEST_P(CurlHttpRawReply, IsNamedForWhatItIs) {
    RawReplyServer server(GetParam().reply);
    ASSERT_NE(server.Port(), 0);
    Web web;
    auto answer = web.Fetch(server.Url());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, GetParam().error) << answer->detail;
    if (GetParam().error.empty()) {
        EXPECT_EQ(answer->body, "3");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CurlHttpRawReply,
    ::testing::Values(RawReplyCase{"Http1", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nConnection: close\r\n\r\n3", ""},
                      RawReplyCase{"Http09", "3\n", "not an HTTP reply"},
                      RawReplyCase{"Garbage", std::string("\x16\x03\x01\x00\xff garbage\r\n\r\n", 17), "not an HTTP reply"},
                      RawReplyCase{"BrokenStatusLine", "HTTP/1.1 two hundred\r\n\r\n", "not an HTTP reply"}),
    [](const auto& info) { return info.param.name; });

TEST(CurlHttp, PlainHttpIsRefusedUnlessATestAllowsItAndThenOnlyTo127001) {
    LocalWebServer server;
    server.Routes().Get("/", [&server](const httplib::Request& req, httplib::Response& res) {
        server.Record(req);
        res.set_content("3", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    CurlHttp::Options shipped;
    shipped.openInBrowser = false;
    Web web(shipped);
    // The second address has no test server behind it. Getting the same error for both shows that
    // the address is refused by its scheme and not by a failed connection.
    for (const std::string& url : {server.Url("/"), std::string("http://localhost:1/")}) {
        std::optional<HttpResponse> got;
        engine::HttpTicket ticket = web.http->Get(url, [&got](const HttpResponse& r) { got = r; });
        // There is no wait for a queued answer here: the refusal must be ready by the very next
        // frame.
        web.t.Frame();
        ASSERT_TRUE(got) << url;
        EXPECT_EQ(got->error, "not an https address");
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(web.t.HasLine("http GET \"" + server.Url("/") + "\": failed: not an https address; frames 1 to 2"));
}

// A system without libcurl still starts: each request fails at the next frame as an unreachable network
// does, and the log says once which library could not be opened.
TEST(CurlHttp, WithoutTheLibraryEveryRequestFailsAsUnavailable) {
    CurlHttp::Options missing = Web::Loopback();
    missing.library = "libvorn-no-such-curl.so.4";
    Web web(missing);
    std::vector<HttpResponse> got;
    auto done = [&got](const HttpResponse& r) { got.push_back(r); };
    engine::HttpTicket get = web.http->Get("http://127.0.0.1:1/version.txt", done);
    engine::HttpTicket post = web.http->PostForm("http://127.0.0.1:1/form", {{"a", "1"}}, done);
    EXPECT_TRUE(got.empty());
    web.t.Frame();
    ASSERT_EQ(got.size(), 2u);
    for (const HttpResponse& r : got) {
        EXPECT_EQ(r.error, "curl unavailable");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.detail.find("libvorn-no-such-curl.so.4"), std::string::npos) << r.detail;
    }
    auto count = [&web](const std::string& prefix) {
        return std::count_if(web.t.lines.begin(), web.t.lines.end(),
                             [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("http: no libcurl: "), 1);
    EXPECT_EQ(count("http GET \"http://127.0.0.1:1/version.txt\": failed: curl unavailable ("), 1);
    EXPECT_EQ(count("http POST \"http://127.0.0.1:1/form\": failed: curl unavailable ("), 1);
}

TEST(CurlHttp, VerifiesTheServersCertificateAndName) {
    // The server is given a pointer to the certificate, so the certificate is declared first and
    // outlives it.
    TestCertificate certificate;
    ASSERT_TRUE(certificate.Valid());
    LocalWebServer server(&certificate);
    server.Routes().Get("/version.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("3", "text/plain");
    });
    ASSERT_TRUE(server.Start());

    CurlHttp::Options trusting;
    trusting.caFile = certificate.PemFile();
    Web trusted(trusting);
    auto good = trusted.Fetch(server.Url("/version.txt"));
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->Succeeded()) << good->Failure() << " " << good->detail;
    EXPECT_EQ(good->body, "3");
    // The certificate names 127.0.0.1 only.
    auto otherName = trusted.Fetch("https://localhost:" + std::to_string(server.Port()) + "/version.txt");
    ASSERT_TRUE(otherName);
    // A certificate that is trusted but names another host gives the same error as one that is not
    // trusted at all.
    EXPECT_EQ(otherName->error, "certificate not trusted");

    Web system;   // the system's certificates only: a self-signed one is not among them
    auto selfSigned = system.Fetch(server.Url("/version.txt"));
    ASSERT_TRUE(selfSigned);
    EXPECT_EQ(selfSigned->error, "certificate not trusted");
}

TEST(CurlHttp, HttpsToAPlainServerFailsItsHandshake) {
    LocalWebServer server;
    server.Routes().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("3", "text/plain"); });
    ASSERT_TRUE(server.Start());
    Web web;
    // The port answers in plain HTTP, so no TLS session comes about and no certificate is ever
    // seen; the error differs from the certificate one for that reason.
    auto answer = web.Fetch("https://127.0.0.1:" + std::to_string(server.Port()) + "/");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, "TLS handshake failed");
}

TEST(CurlHttp, ADroppedTicketEndsTheRequestAndItsCallbackNeverRuns) {
    LocalWebServer server;
    server.Routes().Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content("3", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    Web web;
    bool called = false;
    {
        engine::HttpTicket ticket = web.http->Get(server.Url("/slow"), [&called](const HttpResponse&) { called = true; });
        // Waits until the request has reached the server, so the ticket is dropped in the middle
        // of an exchange and not before it began.
        ASSERT_TRUE(server.AwaitArrivals(1));
        EXPECT_TRUE(ticket.Pending());
    }
    // The count drops as soon as the ticket leaves its scope, while the server still holds its
    // answer back.
    EXPECT_EQ(web.http->PendingCount(), 0u);
    server.Release();
    // Gives an answer that was queued in spite of the drop several chances to reach the callback.
    for (int i = 0; i < 30; ++i) web.t.Frame();
    EXPECT_FALSE(called);
}

TEST(CurlHttp, QuittingWithARequestPendingCancelsItAtOnce) {
    LocalWebServer server;
    server.Routes().Get("/stall", [&server](const httplib::Request&, httplib::Response& res) {
        server.Hold();   // released only once the game has gone
        res.set_content("3", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    std::vector<std::string> lines;
    {
        CurlHttp::Options shipped = Web::Loopback();   // the shipped 3 s / 10 s timeouts
        auto web = std::make_unique<Web>(shipped);
        // The sink is set before the request and writes to a list outside this block, because the
        // expected line may be logged while the engine is being destroyed.
        web->t.log.SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
        bool called = false;
        std::optional<engine::HttpTicket> ticket =
            web->http->Get(server.Url("/stall"), [&called](const HttpResponse&) { called = true; });
        ASSERT_TRUE(server.AwaitArrivals(1));
        // As at quit: the screen that asked goes first, then the engine with its kept web access.
        ticket.reset();
        web.reset();
        EXPECT_FALSE(called);
    }
    // Exactly one line is expected although two things happened, the dropped ticket and the end of
    // the engine.
    EXPECT_EQ(lines, std::vector<std::string>{"http GET \"" + server.Url("/stall") + "\": cancelled at quit"});
}

}  // namespace
