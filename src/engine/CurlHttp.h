#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/CurlLibrary.h"
#include "engine/Http.h"

namespace engine {

// The web access of the real game, through libcurl: every request runs on a
// worker thread of its own in a curl multi handle that the main thread can
// wake, so cancelling (a dropped ticket, or the program quitting) ends it at
// once. HTTPS only with certificate and host verification, at most three
// redirects (never to another scheme), connect and total timeouts, a
// low-speed abort and a cap on the response size. The browser is opened
// through SDL, or only logged when the game runs headless. libcurl itself is
// opened at the first request (CurlLibrary); without it every request fails as
// a network failure does. It owns the worker threads and their transfers.
class CurlHttp : public Http {
public:
    struct Options {
        int connectTimeoutMs = 3000;
        int totalTimeoutMs = 10000;
        // Aborted when fewer than lowSpeedBytesPerSecond arrive over a stretch of lowSpeedWindowMs.
        int lowSpeedWindowMs = 5000;
        int lowSpeedBytesPerSecond = 100;
        long maxRedirects = 3;
        std::size_t maxBytes = 64 * 1024;
        // Test runs only: plain http to 127.0.0.1 besides https.
        bool allowLoopbackHttp = false;
        // Test runs only: the certificates to trust instead of the system's.
        std::string caFile;
        // False when headless: an opened address is logged, no browser starts.
        bool openInBrowser = true;
        // The libcurl to open at the first request (tests name one that is not there).
        std::string library = CurlLibrary::kSoname;
        // Called from a worker thread when an answer is queued (wakes a sleeping window loop).
        std::function<void()> wake;
    };

    explicit CurlHttp(Options options);
    // Cancels every pending request and waits for the workers, which end at once.
    ~CurlHttp() override;

    void Update() override;

    static constexpr const char* kCancelled = "cancelled";
    static constexpr const char* kTooSlow = "too slow";
    static constexpr const char* kUnavailable = "curl unavailable";

private:
    struct Transfer;

    void Begin(std::uint64_t id, const HttpRequest& request) override;
    void Abort(std::uint64_t id) override;
    void Launch(const std::string& url) override;
    // Worker thread: runs one transfer to its end.
    void Run(Transfer& transfer);
    HttpResponse Perform(Transfer& transfer);
    // Joins the workers that have finished.
    void Reap();

    Options options_;
    CurlLibrary curl_;   // opened by the main thread before the first worker starts
    bool toldUnavailable_ = false;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;   // main thread only
};

}  // namespace engine
