#include "engine/CurlHttp.h"

#include <SDL.h>
#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WebAddress.h"

namespace engine {

// One request in flight, kept at a fixed heap address because its worker holds a reference to it.
// The main thread writes cancelled, the worker writes outcome and then finished. The multi handle
// is freed only after the join, since either thread may still use it until then.
struct CurlHttp::Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    CURLM* multi = nullptr;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::string outcome;   // written by the worker before `finished`
    std::thread worker;
};

namespace {

// What the callbacks of one transfer share with its worker.
struct Exchange {
    const CurlLibrary* curl = nullptr;
    CURL* easy = nullptr;
    const std::atomic<bool>* cancelled = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool overCap = false;
    std::size_t received = 0;   // header and body bytes
    bool requested = false;     // a request went out (the first, or a redirect's)
    std::size_t headerBytes = 0;   // of the answer to the last request
    curl_off_t sent = 0;
    bool loopbackOnly = false;
    std::string refused;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& x = *static_cast<Exchange*>(user);
    const std::size_t n = size * count;
    x.received += n;
    // Checked before appending, so the body never passes the cap: with 65000 bytes held and a cap
    // of 65536, a chunk of 1000 is refused whole.
    if (x.body.size() + n > x.cap) {
        x.overCap = true;
        return 0;   // anything but n ends the transfer
    }
    x.body.append(data, n);
    return n;
}

std::size_t OnHeader(char*, std::size_t size, std::size_t count, void* user) {
    auto& x = *static_cast<Exchange*>(user);
    x.received += size * count;
    x.headerBytes += size * count;
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    auto& x = *static_cast<Exchange*>(user);
    x.sent = uploaded;
    // A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Reason reports as
    // cancelled.
    return x.cancelled->load() ? 1 : 0;
}

// Before each request, redirects included: plain http only to 127.0.0.1 (a test run's servers).
int OnConnected(void* user, char* primaryIp, char*, int, int) {
    auto& x = *static_cast<Exchange*>(user);
    x.requested = true;
    x.headerBytes = 0;
    char* scheme = nullptr;
    x.curl->easyGetinfo(x.easy, CURLINFO_SCHEME, &scheme);
    if (!x.loopbackOnly || (scheme && strcasecmp(scheme, "https") == 0)) return CURL_PREREQFUNC_OK;
    if (primaryIp && std::strcmp(primaryIp, "127.0.0.1") == 0) return CURL_PREREQFUNC_OK;
    x.refused = Http::kRefusedAddress;
    return CURL_PREREQFUNC_ABORT;
}

constexpr const char* kNotHttp = "not an HTTP reply";

std::string Reason(CURLcode code, const Exchange& x) {
    if (!x.refused.empty()) return x.refused;
    if (code == CURLE_ABORTED_BY_CALLBACK && x.cancelled->load()) return CurlHttp::kCancelled;
    if (x.overCap || code == CURLE_FILESIZE_EXCEEDED) return "response over " + std::to_string(x.cap) + " bytes";
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return "timed out";
        case CURLE_TOO_MANY_REDIRECTS: return "too many redirects";
        // curl says the same for a refused scheme and for a reply without an HTTP status line (garbage,
        // HTTP/0.9): a request that went out and had no header back met the second.
        case CURLE_UNSUPPORTED_PROTOCOL: return x.requested && x.headerBytes == 0 ? kNotHttp : "scheme not allowed";
        case CURLE_WEIRD_SERVER_REPLY: return kNotHttp;
        case CURLE_COULDNT_CONNECT: return "could not connect";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "host not found";
        case CURLE_PEER_FAILED_VERIFICATION: return "certificate not trusted";
        case CURLE_SSL_CONNECT_ERROR: return "TLS handshake failed";
        case CURLE_GOT_NOTHING: return "empty reply";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR: return "connection broken";
        default: return x.curl->easyStrerror(code);
    }
}

}  // namespace

CurlHttp::CurlHttp(Options options)
    : Http(options.allowLoopbackHttp), options_(std::move(options)), curl_(options_.library) {}

CurlHttp::~CurlHttp() {
    for (auto& [id, t] : transfers_) {
        t->cancelled = true;
        curl_.multiWakeup(t->multi);
    }
    // Every transfer still here ended (or ends now) without its answer being handed over.
    for (auto& [id, t] : transfers_) {
        t->worker.join();
        curl_.multiCleanup(t->multi);
        if (Attached())
            GetEngine().GetLog().Write(std::string("http ") + t->request.MethodName() + " " +
                                       WebAddress::ForLog(t->request.url) + ": " + t->outcome + " at quit");
    }
}

void CurlHttp::Begin(std::uint64_t id, const HttpRequest& request) {
    if (!curl_.Load()) {
        // Said once; each request then fails as one without a network does.
        if (!toldUnavailable_ && Attached()) GetEngine().GetLog().Write("http: no libcurl: " + curl_.Failure());
        toldUnavailable_ = true;
        return Complete(id, HttpResponse{0, {}, kUnavailable, curl_.Failure()});
    }
    auto owned = std::make_unique<Transfer>();
    Transfer& t = *owned;
    t.id = id;
    t.request = request;
    t.multi = curl_.multiInit();
    if (!t.multi) return Complete(id, HttpResponse{0, {}, kUnavailable, {}});
    try {
        t.worker = std::thread([this, &t] { Run(t); });
    } catch (const std::system_error& e) {
        curl_.multiCleanup(t.multi);
        return Complete(id, HttpResponse{0, {}, "no thread for the request", e.what()});
    }
    transfers_[id] = std::move(owned);
}

void CurlHttp::Abort(std::uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    it->second->cancelled = true;
    curl_.multiWakeup(it->second->multi);
}

void CurlHttp::Update() {
    Http::Update();
    Reap();
}

void CurlHttp::Reap() {
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (!it->second->finished) {
            ++it;
            continue;
        }
        it->second->worker.join();
        curl_.multiCleanup(it->second->multi);
        it = transfers_.erase(it);
    }
}

void CurlHttp::Run(Transfer& t) {
    HttpResponse response = Perform(t);
    t.outcome = response.error.empty() ? "status " + std::to_string(response.status) : response.error;
    // Read once, so that queuing the answer and calling wake agree even if a cancel comes in
    // between. A cancelled transfer queues no answer; its outcome remains for the log at quit.
    const bool wanted = !t.cancelled;
    if (wanted) Complete(t.id, std::move(response));
    // Set after Complete, so a transfer is reaped only once its answer has been queued.
    t.finished = true;
    if (wanted && options_.wake) options_.wake();
}

HttpResponse CurlHttp::Perform(Transfer& t) {
    CURL* easy = curl_.easyInit();
    if (!easy) return HttpResponse{0, {}, kUnavailable, {}};
    Exchange x;
    x.curl = &curl_;
    x.easy = easy;
    x.cancelled = &t.cancelled;
    x.cap = options_.maxBytes;
    x.loopbackOnly = options_.allowLoopbackHttp;
    char errors[CURL_ERROR_SIZE] = "";
    const char* protocols = options_.allowLoopbackHttp ? "http,https" : "https";
    const std::string userAgent = std::string("VornStory/") + VORN_VERSION;

    curl_.easySetopt(easy, CURLOPT_URL, t.request.url.c_str());
    curl_.easySetopt(easy, CURLOPT_ERRORBUFFER, errors);
    curl_.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_.easySetopt(easy, CURLOPT_QUICK_EXIT, 1L);   // never wait for a resolver thread when cancelled
    curl_.easySetopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    curl_.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_.easySetopt(easy, CURLOPT_MAXREDIRS, options_.maxRedirects);
    curl_.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_.easySetopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
    curl_.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeoutMs));
    curl_.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    curl_.easySetopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    curl_.easySetopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
    curl_.easySetopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_.easySetopt(easy, CURLOPT_WRITEDATA, &x);
    curl_.easySetopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_.easySetopt(easy, CURLOPT_HEADERDATA, &x);
    curl_.easySetopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_.easySetopt(easy, CURLOPT_XFERINFODATA, &x);
    curl_.easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_.easySetopt(easy, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_.easySetopt(easy, CURLOPT_PREREQDATA, &x);
    if (t.request.method == HttpRequest::Method::PostForm)
        curl_.easySetopt(easy, CURLOPT_COPYPOSTFIELDS, t.request.FormBody().c_str());

    curl_.multiAddHandle(t.multi, easy);
    using Clock = std::chrono::steady_clock;
    const auto window = std::chrono::milliseconds(std::max(1, options_.lowSpeedWindowMs));
    const int pollMs = std::clamp(options_.lowSpeedWindowMs / 4, 1, 100);
    auto windowStart = Clock::now();
    std::size_t windowBase = 0;
    std::string stopped;
    for (int running = 1;;) {
        if (curl_.multiPerform(t.multi, &running) != CURLM_OK) {
            stopped = "curl failed";
            break;
        }
        if (running == 0) break;
        if (t.cancelled) {
            stopped = kCancelled;
            break;
        }
        const auto now = Clock::now();
        if (now - windowStart >= window) {
            const std::size_t moved = x.received + static_cast<std::size_t>(x.sent) - windowBase;
            if (moved * 1000 < static_cast<std::size_t>(options_.lowSpeedBytesPerSecond) *
                                   static_cast<std::size_t>(options_.lowSpeedWindowMs)) {
                stopped = kTooSlow;
                break;
            }
            windowStart = now;
            windowBase = x.received + static_cast<std::size_t>(x.sent);
        }
        curl_.multiPoll(t.multi, nullptr, 0, pollMs, nullptr);
    }

    CURLcode code = CURLE_OK;
    int left = 0;
    while (CURLMsg* message = curl_.multiInfoRead(t.multi, &left))
        if (message->msg == CURLMSG_DONE) code = message->data.result;
    HttpResponse response;
    if (!stopped.empty()) {
        response.error = stopped;
    } else {
        // A status that arrived is kept even when its body failed after it: a post was taken all the same.
        curl_.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (code != CURLE_OK) {
            response.error = Reason(code, x);
            response.detail = errors[0] ? errors : curl_.easyStrerror(code);
        } else {
            response.body = std::move(x.body);
        }
    }
    curl_.multiRemoveHandle(t.multi, easy);
    curl_.easyCleanup(easy);
    return response;
}

void CurlHttp::Launch(const std::string& url) {
    Log& log = GetEngine().GetLog();
    if (!options_.openInBrowser) return log.Write("open url (headless, no browser started): " + WebAddress::ForLog(url));
    if (SDL_OpenURL(url.c_str()) != 0)
        return log.Write("open url " + WebAddress::ForLog(url) + " failed: " + SDL_GetError());
    log.Write("open url: " + WebAddress::ForLog(url));
}

}  // namespace engine
