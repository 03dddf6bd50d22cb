/*
 * Runs an httplib server on a background thread and lets the test and the handlers signal each
 * other. Start binds first, launches the listening thread, then waits until it is running. One
 * mutex guards the arrival count, both flags and the recorded requests; one condition variable
 * serves every waiter, and each rechecks its own condition on waking.
 */
#include "support/LocalWebServer.h"

#include "support/TestCertificate.h"

namespace {
// Long enough for any machine, short enough that a broken test still ends.
constexpr auto kPatience = std::chrono::seconds(20);
}  // namespace

LocalWebServer::LocalWebServer(const TestCertificate* certificate) : tls_(certificate != nullptr) {
    if (certificate) server_ = std::make_unique<httplib::SSLServer>(certificate->Certificate(), certificate->Key());
    else server_ = std::make_unique<httplib::Server>();
    // One request per connection, so no idle kept-alive connection occupies a worker thread.
    server_->set_keep_alive_max_count(1);
}

LocalWebServer::~LocalWebServer() {
    {
        // The flags are set before stopping and joining: a handler still waiting in Hold or Nap
        // would otherwise keep the join from finishing.
        std::lock_guard lock(mutex_);
        stopping_ = released_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

bool LocalWebServer::Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!server_->is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return server_->is_running();
}

std::string LocalWebServer::Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalWebServer::Hold() {
    std::unique_lock lock(mutex_);
    ++arrivals_;
    changed_.notify_all();
    // `released_` is never reset, so after one Release later holds return at once.
    changed_.wait(lock, [this] { return released_; });
}

void LocalWebServer::Release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

bool LocalWebServer::AwaitArrivals(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return arrivals_ >= count; });
}

bool LocalWebServer::Nap(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // wait_for returns the condition's value, so a full sleep gives true. A Release during a nap
    // wakes it, but the unchanged `stopping_` sends it back to sleep.
    return !changed_.wait_for(lock, duration, [this] { return stopping_; });
}

void LocalWebServer::Record(const httplib::Request& request) {
    std::lock_guard lock(mutex_);
    seen_.push_back({request.method, request.path, request.body, request.get_header_value("Content-Type")});
}

std::vector<LocalWebServer::Seen> LocalWebServer::Requests() {
    std::lock_guard lock(mutex_);
    return seen_;
}
