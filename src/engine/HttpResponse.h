#pragma once
#include <string>

namespace engine {

// The answer to a web request. `error` is empty when a status and its whole
// body arrived; it names the failure otherwise (a short fixed reason, `detail`
// says more). `status` is the last status that arrived, 0 when none did: it is
// kept when the body then failed (too large, cut off).
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string error;
    std::string detail;

    // A 2xx status with its whole body.
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    // A 2xx status arrived, whatever became of its body: enough for a post to know it was taken.
    bool Accepted() const { return status >= 200 && status < 300; }
    // Why it did not succeed, for a log line: the error, or the status.
    std::string Failure() const {
        if (!error.empty()) return error;
        return Succeeded() ? std::string() : "HTTP status " + std::to_string(status);
    }
};

}  // namespace engine
