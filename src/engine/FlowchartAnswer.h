#pragma once
#include <string>

namespace engine {

// One answer of a choice: the caption of its button and the block it jumps to.
struct FlowchartAnswer {
    std::string text;
    std::string target;
    bool operator==(const FlowchartAnswer&) const = default;
};

}  // namespace engine
