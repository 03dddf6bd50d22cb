#pragma once
#include <string>

namespace engine {

// The answer to a web request. `error` is empty when a status arrived; it
// names the failure otherwise (a short fixed reason, `detail` says more).
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string error;
    std::string detail;

    // A 2xx status with its whole body.
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    // Why it did not succeed, for a log line: the error, or the status.
    std::string Failure() const {
        if (!error.empty()) return error;
        return Succeeded() ? std::string() : "HTTP status " + std::to_string(status);
    }
};

}  // namespace engine
