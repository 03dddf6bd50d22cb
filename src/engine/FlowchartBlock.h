#pragma once
#include <string>
#include <vector>

#include "engine/FlowchartStep.h"

namespace engine {

// A named block of a flowchart: the steps it runs in order, and the line of the file where its name stands.
struct FlowchartBlock {
    std::string name;
    int line = 0;
    std::vector<FlowchartStep> steps;
};

}  // namespace engine
