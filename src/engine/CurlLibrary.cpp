#include "engine/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

// Sets `slot` to the library's function `name`; names it in `missing` when the library has none.
template <typename Function>
void Look(void* handle, const char* name, Function& slot, std::string& missing) {
    slot = reinterpret_cast<Function>(dlsym(handle, name));
    if (!slot && missing.empty()) missing = name;
}

}  // namespace

std::string CurlLibrary::Bind(void* handle) {
    std::string missing;
    Look(handle, "curl_global_init", globalInit, missing);
    Look(handle, "curl_easy_init", easyInit, missing);
    Look(handle, "curl_easy_setopt", easySetopt, missing);
    Look(handle, "curl_easy_getinfo", easyGetinfo, missing);
    Look(handle, "curl_easy_strerror", easyStrerror, missing);
    Look(handle, "curl_easy_cleanup", easyCleanup, missing);
    Look(handle, "curl_multi_init", multiInit, missing);
    Look(handle, "curl_multi_add_handle", multiAddHandle, missing);
    Look(handle, "curl_multi_remove_handle", multiRemoveHandle, missing);
    Look(handle, "curl_multi_perform", multiPerform, missing);
    Look(handle, "curl_multi_poll", multiPoll, missing);
    Look(handle, "curl_multi_wakeup", multiWakeup, missing);
    Look(handle, "curl_multi_info_read", multiInfoRead, missing);
    Look(handle, "curl_multi_cleanup", multiCleanup, missing);
    return missing;
}

bool CurlLibrary::Load() {
    if (tried_) return usable_;
    tried_ = true;
    void* handle = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        failure_ = why ? why : "cannot open " + soname_;
        return false;
    }
    if (std::string missing = Bind(handle); !missing.empty()) {
        failure_ = soname_ + " has no " + missing;
        return false;
    }
    // Counted by libcurl itself, so each opening initializes once more without harm.
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        failure_ = std::string("curl_global_init failed: ") + easyStrerror(code);
        return false;
    }
    usable_ = true;
    return true;
}

}  // namespace engine
