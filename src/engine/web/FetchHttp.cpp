#include "engine/web/FetchHttp.h"

#include <cstring>
#include <emscripten.h>
#include <emscripten/fetch.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/web/WebLoop.h"

namespace engine {

namespace {

// What the fetch's user data points at: the web access and the request, since the access may be gone
// by the time a late answer comes (it never is: it aborts every request as it ends).
struct Owner {
    FetchHttp* http;
    std::uint64_t id;
};

const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};

}  // namespace

FetchHttp::~FetchHttp() {
    while (!inFlight_.empty()) Abort(inFlight_.begin()->first);
}

void FetchHttp::Begin(std::uint64_t id, const HttpRequest& request) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.MethodName());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options_.totalTimeoutMs);
    attr.onsuccess = &FetchHttp::Finished;
    attr.onerror = &FetchHttp::Finished;
    attr.userData = new Owner{this, id};
    if (request.method == HttpRequest::Method::PostForm) {
        const std::string& body = bodies_[id] = request.FormBody();
        attr.requestHeaders = kFormHeaders;
        attr.requestData = body.data();
        attr.requestDataSize = body.size();
    }
    inFlight_[id] = emscripten_fetch(&attr, request.url.c_str());
}

void FetchHttp::Abort(std::uint64_t id) {
    const auto it = inFlight_.find(id);
    if (it == inFlight_.end()) return;
    emscripten_fetch_t* fetch = it->second;
    inFlight_.erase(it);
    bodies_.erase(id);
    delete static_cast<Owner*>(fetch->userData);
    fetch->userData = nullptr;
    // Closing a fetch in flight cancels it; its callbacks do not run.
    emscripten_fetch_close(fetch);
}

void FetchHttp::Finished(emscripten_fetch_t* fetch) {
    auto* owner = static_cast<Owner*>(fetch->userData);
    if (!owner) {
        emscripten_fetch_close(fetch);
        return;
    }
    FetchHttp& self = *owner->http;
    const std::uint64_t id = owner->id;
    delete owner;
    fetch->userData = nullptr;
    self.Complete(id, self.AnswerOf(*fetch));
    self.inFlight_.erase(id);
    self.bodies_.erase(id);
    emscripten_fetch_close(fetch);
    // The answer is handed over at the next pass, which a resting page has to be woken for.
    WebLoop::Wake();
}

HttpResponse FetchHttp::AnswerOf(const emscripten_fetch_t& fetch) const {
    HttpResponse response;
    response.status = fetch.status;
    // No status at all: the page refused this origin, the network is down, or the time ran out.
    if (fetch.status == 0) {
        response.error = fetch.readyState == 4 ? "could not connect" : "timed out";
        response.detail = fetch.statusText;
        return response;
    }
    if (fetch.numBytes > options_.maxBytes) {
        response.error = "response over " + std::to_string(options_.maxBytes) + " bytes";
        return response;
    }
    response.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    return response;
}

void FetchHttp::Launch(const std::string& url) {
    GetEngine().GetLog().Write("web: opening " + url + " in a new tab");
    // The address is handed over as a string argument, never as code.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

}  // namespace engine
