#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/Http.h"

struct emscripten_fetch_t;

namespace engine {

// The game's web access in a browser, through the page's own fetch: the same
// rules as the desktop's (https only, checked by Http before a request
// starts; a total timeout; a cap on the answer's size). The browser follows
// redirects itself and refuses a page that does not allow this origin (CORS):
// such a failure reads as "could not connect", so the title lets the player in
// offline. An address to open goes to a new tab. It owns the requests in flight.
class FetchHttp : public Http {
public:
    struct Options {
        int totalTimeoutMs = 10000;
        std::size_t maxBytes = 64 * 1024;
    };

    explicit FetchHttp(Options options) : options_(options) {}
    ~FetchHttp() override;

private:
    void Begin(std::uint64_t id, const HttpRequest& request) override;
    void Abort(std::uint64_t id) override;
    void Launch(const std::string& url) override;

    // The fetch's end, success or not: its answer is queued and the fetch closed.
    static void Finished(emscripten_fetch_t* fetch);
    HttpResponse AnswerOf(const emscripten_fetch_t& fetch) const;

    Options options_;
    std::map<std::uint64_t, emscripten_fetch_t*> inFlight_;
    // The bodies of posts in flight: the fetch reads them while it runs.
    std::map<std::uint64_t, std::string> bodies_;
};

}  // namespace engine
