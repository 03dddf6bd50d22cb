/*
 * Sends web requests and delivers their answers from Update, so callbacks run on the thread that
 * calls it. Send files the callback in waiting_ under a new id, Complete queues the answer in
 * arrived_, and Update pairs the two by id.
 */
#include "engine/Http.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WebAddress.h"

namespace engine {

Http* Http::Of(const Engine& engine) { return engine.Find<Http>(); }

HttpTicket Http::Get(std::string url, Callback done) {
    return Send(HttpRequest{HttpRequest::Method::Get, std::move(url), {}}, std::move(done));
}

HttpTicket Http::PostForm(std::string url, HttpRequest::Fields fields, Callback done) {
    return Send(HttpRequest{HttpRequest::Method::PostForm, std::move(url), std::move(fields)}, std::move(done));
}

std::uint64_t Http::Frame() const { return Attached() ? GetEngine().Time().frameCount : 0; }

HttpTicket Http::Send(HttpRequest request, Callback done) {
    const std::uint64_t id = nextId_++;
    // Filed before Begin, so the answer finds its entry however early it comes.
    waiting_[id] = {std::move(done), std::string(request.MethodName()) + " " + WebAddress::ForLog(request.url), Frame()};
    const bool allowed =
        WebAddress::IsHttps(request.url) || (allowLoopbackHttp_ && WebAddress::IsLoopbackHttp(request.url));
    if (allowed) Begin(id, request);
    else Complete(id, HttpResponse{0, {}, kRefusedAddress, {}});   // answered like any other, at the next frame
    return HttpTicket(this, id);
}

void Http::Cancel(std::uint64_t id) {
    // Abort runs only for a request still waiting; a second cancel, or one after delivery, finds
    // no entry and does nothing.
    if (waiting_.erase(id)) Abort(id);
}

void Http::Complete(std::uint64_t id, HttpResponse response) {
    std::lock_guard lock(mutex_);
    arrived_.emplace_back(id, std::move(response));
}

void Http::Update() {
    std::vector<std::pair<std::uint64_t, HttpResponse>> arrived;
    {
        // Held only for the swap: a callback below may send a request that is refused at once, and
        // its Complete takes this same mutex. That answer then waits for the next Update.
        std::lock_guard lock(mutex_);
        arrived.swap(arrived_);
    }
    for (auto& [id, response] : arrived) {
        auto it = waiting_.find(id);
        if (it == waiting_.end()) continue;   // cancelled after the answer was queued
        // Taken out of the map before the callback runs, so Pending is already false inside it and
        // it may send or cancel without disturbing this entry.
        Waiting waiting = std::move(it->second);
        waiting_.erase(it);
        std::string line = "http " + waiting.what + ": ";
        if (response.error.empty()) line += "status " + std::to_string(response.status) + ", " +
                                            std::to_string(response.body.size()) + " bytes";
        else line += "failed: " + response.error;
        if (!response.detail.empty()) line += " (" + WebAddress::Printable(response.detail) + ")";
        line += "; frames " + std::to_string(waiting.sentFrame) + " to " + std::to_string(Frame());
        GetEngine().GetLog().Write(line);
        if (waiting.done) waiting.done(response);
    }
}

bool Http::OpenUrl(const std::string& url) {
    if (!WebAddress::IsWeb(url)) {
        if (Attached()) GetEngine().GetLog().Write("open url refused, not an http(s) address: " + WebAddress::ForLog(url));
        return false;
    }
    Launch(url);
    return true;
}

}  // namespace engine
