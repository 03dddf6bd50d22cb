#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/HttpTicket.h"

namespace engine {

class Engine;

// The game's web access, a component kept across screens: a GET of a text, a
// URL-encoded form POST, and opening an address in the system browser. A
// request runs away from the main thread (CurlHttp) or waits for a scripted
// answer (tests); either way its answer is handed to its callback on the main
// thread at the next frame, unless its ticket was dropped first, and one log
// line tells the method, address, outcome and the frames it spanned. Only
// https addresses are fetched (and plain http to 127.0.0.1 when a test run
// allows it); only http(s) addresses are opened. It must outlive every ticket
// (kept first, it is the last kept component to go). It owns the callbacks of
// the pending requests and the answers not yet delivered.
class Http : public Component {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit Http(bool allowLoopbackHttp = false) : allowLoopbackHttp_(allowLoopbackHttp) {}

    // The engine's web access; null when the program runs without one.
    static Http* Of(const Engine& engine);

    HttpTicket Get(std::string url, Callback done);
    HttpTicket PostForm(std::string url, HttpRequest::Fields fields, Callback done);
    // Hands an http(s) address to the browser; anything else is refused with a log line (false).
    bool OpenUrl(const std::string& url);

    bool Pending(std::uint64_t id) const { return waiting_.count(id) != 0; }
    void Cancel(std::uint64_t id);
    std::size_t PendingCount() const { return waiting_.size(); }

    // Delivers the answers that arrived since the last frame.
    void Update() override;

    static constexpr const char* kRefusedAddress = "not an https address";

protected:
    // Starts a request whose address passed the checks; its answer comes back through Complete.
    virtual void Begin(std::uint64_t id, const HttpRequest& request) = 0;
    // Stops a request whose answer is no longer wanted.
    virtual void Abort(std::uint64_t id) = 0;
    // Opens a checked address in the browser (or only logs it where there is none).
    virtual void Launch(const std::string& url) = 0;
    // Queues an answer for the next frame; safe from any thread.
    void Complete(std::uint64_t id, HttpResponse response);
    bool AllowsLoopbackHttp() const { return allowLoopbackHttp_; }

private:
    struct Waiting {
        Callback done;
        std::string what;   // method and address, for the log
        std::uint64_t sentFrame;
    };

    HttpTicket Send(HttpRequest request, Callback done);
    std::uint64_t Frame() const;

    bool allowLoopbackHttp_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, Waiting> waiting_;   // main thread only
    std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, HttpResponse>> arrived_;   // guarded by mutex_
};

}  // namespace engine
