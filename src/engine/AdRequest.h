#pragma once

namespace engine {

// What an advert load asks the rewarded-video service for. The game asks for
// the default request; a platform provider may carry its targeting options here.
struct AdRequest {
    static AdRequest Default() { return {}; }
};

}  // namespace engine
