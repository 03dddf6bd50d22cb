#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Http.h"

// The web access for unit tests: keeps every request and every opened
// address, and answers a request only when the test says so; the answer is
// handed over at the next frame, as the real one's is.
class ScriptedHttp : public engine::Http {
public:
    struct Sent {
        std::uint64_t id;
        engine::HttpRequest request;
        bool aborted = false;
    };

    explicit ScriptedHttp(bool allowLoopbackHttp = false) : Http(allowLoopbackHttp) {}

    void Answer(std::size_t index, long status, std::string body) {
        Complete(sent.at(index).id, engine::HttpResponse{status, std::move(body), {}, {}});
    }
    void Answer(std::size_t index, const engine::HttpResponse& response) { Complete(sent.at(index).id, response); }
    void Fail(std::size_t index, std::string error) {
        Complete(sent.at(index).id, engine::HttpResponse{0, {}, std::move(error), {}});
    }

    std::vector<Sent> sent;
    std::vector<std::string> opened;

protected:
    void Begin(std::uint64_t id, const engine::HttpRequest& request) override { sent.push_back({id, request}); }
    void Abort(std::uint64_t id) override {
        for (Sent& s : sent)
            if (s.id == id) s.aborted = true;
    }
    void Launch(const std::string& url) override { opened.push_back(url); }
};
