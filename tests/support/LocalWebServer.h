#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

class TestCertificate;

// A web server on 127.0.0.1 for tests, plain or TLS (with a TestCertificate),
// on a free port, answering on its own threads. A handler may hold its answer
// until the test releases it, and sleeps in naps that end when the server
// stops, so a stalled or trickling answer never delays the end of a test. It
// keeps what the handlers saw. Owns the httplib server and its thread.
class LocalWebServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        std::string body;
        std::string contentType;
    };

    explicit LocalWebServer(const TestCertificate* certificate = nullptr);
    ~LocalWebServer();
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    // Where the handlers go, before Start.
    httplib::Server& Routes() { return *server_; }
    // Binds a free port and serves; false when it could not.
    bool Start();
    int Port() const { return port_; }
    std::string Url(const std::string& path) const;

    // In a handler: counts its arrival, then waits until Release (or until the server stops).
    void Hold();
    void Release();
    // Waits until `count` handlers have arrived at Hold; false after a long while (the test failed).
    bool AwaitArrivals(int count);
    // In a handler: sleeps unless the server stops first; false when it stopped.
    bool Nap(std::chrono::milliseconds duration);
    // In a handler: keeps what it saw.
    void Record(const httplib::Request& request);
    std::vector<Seen> Requests();

private:
    std::unique_ptr<httplib::Server> server_;
    bool tls_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrivals_ = 0;
    bool released_ = false;
    bool stopping_ = false;
    std::vector<Seen> seen_;
};
