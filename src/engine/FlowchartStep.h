#pragma once
#include <string>
#include <vector>

#include "engine/FlowchartAnswer.h"
#include "engine/FlowchartArgs.h"
#include "engine/FlowchartStepKind.h"

namespace engine {

// One step of a flowchart block as the writer wrote it, with the line of the
// file it starts on so every message can point at it. Only the members of
// its kind are set.
struct FlowchartStep {
    FlowchartStepKind kind = FlowchartStepKind::Say;
    int line = 0;
    std::string speaker;    // say: who speaks; empty for narration
    std::string text;       // say: the line, with colour tags
    std::string portrait;   // say: the portrait, or empty
    std::string backdrop;   // say and backdrop: the backdrop picture, or empty
    // call: the operation; show and hide: the control id; goto and run: the block; music: the track.
    std::string name;
    FlowchartArgs args;                    // call
    std::vector<FlowchartAnswer> answers;  // choice
    double seconds = 0;                    // wait
};

}  // namespace engine
