#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FlowchartData.h"
#include "engine/Json.h"

namespace engine {

// Reads the text of a flowchart file (an object of named blocks, each a list
// of steps; docs/STORY.md) into FlowchartData. Every fault is one line that
// starts with the file's name and names the block and the line of the step;
// a step with a fault is left out. It knows the format only: which operations
// a screen offers and which blocks it needs are checked by the game.
class FlowchartReader {
public:
    static constexpr std::size_t kMinAnswers = 2, kMaxAnswers = 4;
    static constexpr double kMaxWaitSeconds = 60;

    // nullopt when the text is not JSON or not an object of blocks; `where` starts every fault.
    static std::optional<FlowchartData> Read(std::string_view text, const std::string& where,
                                             std::vector<std::string>& faults);

private:
    static void ReadBlock(const std::string& name, const JsonObject& steps, int line, const std::vector<int>& stepLines,
                          FlowchartData& data, std::vector<std::string>& faults);
    static std::optional<FlowchartStep> ReadStep(const JsonObject& step, const std::string& at,
                                                 std::vector<std::string>& faults);
    // Every jump, call and answer names a block of the file.
    static void CheckTargets(const FlowchartData& data, std::vector<std::string>& faults);
};

}  // namespace engine
