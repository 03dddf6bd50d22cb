#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// The system's libcurl, opened by its soname when the first web request needs it instead of being
// mapped, with its chain of TLS, Kerberos, LDAP and SSH libraries, by the dynamic loader at every
// start: most starts make no request before the title is shown. Only the header's types and
// constants are compiled in; every call goes through the functions looked up here. A library that
// cannot be opened (or lacks a function) leaves the web access unavailable, which each request
// then reports as its failure. It owns the looked-up functions; the library stays loaded for the
// rest of the process, since its TLS library keeps process-wide state that an unload would strand.
class CurlLibrary {
public:
    static constexpr const char* kSoname = "libcurl.so.4";

    explicit CurlLibrary(std::string soname = kSoname) : soname_(std::move(soname)) {}

    // Opens the library and initializes it, on the first call only; whether it is usable.
    bool Load();
    // Why the library is unusable: the loader's message, empty while it is usable or not yet tried.
    const std::string& Failure() const { return failure_; }

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;

private:
    // Looks up every function; the name of the first one missing, or empty.
    std::string Bind(void* handle);

    std::string soname_;
    bool tried_ = false;
    bool usable_ = false;
    std::string failure_;
};

}  // namespace engine
