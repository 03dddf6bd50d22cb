/*
 * Moves and cancels the hold on a request; a moved-from ticket has a null http_, so its destructor
 * cancels nothing.
 */
#include "engine/HttpTicket.h"

#include <utility>

#include "engine/Http.h"

namespace engine {

HttpTicket::HttpTicket(HttpTicket&& other) noexcept
    : http_(std::exchange(other.http_, nullptr)), id_(std::exchange(other.id_, 0)) {}

HttpTicket& HttpTicket::operator=(HttpTicket&& other) noexcept {
    if (this != &other) {
        // The request held so far is cancelled before the other's is taken over.
        Cancel();
        http_ = std::exchange(other.http_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

bool HttpTicket::Pending() const { return http_ && http_->Pending(id_); }

void HttpTicket::Cancel() {
    if (http_) http_->Cancel(id_);
    http_ = nullptr;
}

}  // namespace engine
