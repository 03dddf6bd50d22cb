#pragma once
#include <cstdint>

namespace engine {

class Http;

// The hold a requester keeps on one pending web request. Dropping it (or
// destroying its owner) cancels the request: its callback never runs, so a
// screen that closes mid-request is never called back. Move-only.
class HttpTicket {
public:
    HttpTicket() = default;
    HttpTicket(Http* http, std::uint64_t id) : http_(http), id_(id) {}
    HttpTicket(HttpTicket&& other) noexcept;
    HttpTicket& operator=(HttpTicket&& other) noexcept;
    HttpTicket(const HttpTicket&) = delete;
    HttpTicket& operator=(const HttpTicket&) = delete;
    ~HttpTicket() { Cancel(); }

    // True until the answer has been handed to the callback (or the request was cancelled).
    bool Pending() const;
    void Cancel();

private:
    Http* http_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
