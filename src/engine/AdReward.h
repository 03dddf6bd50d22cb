#pragma once
#include <string>

namespace engine {

// The reward a rewarded-video service reports with its reward-earned event:
// its kind and amount as the advert unit names them.
struct AdReward {
    std::string type;
    double amount = 0;
};

}  // namespace engine
