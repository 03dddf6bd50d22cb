// Fuzzes the story reader and runner: the input is the text of one story file,
// tried as each screen's file in turn. Reading and checking must never crash,
// every fault must name its file, and a file that passes must hold the blocks
// its screen executes; each of those then runs on the flowchart runner (lines
// tapped through, first answers chosen, every operation a no-op) without a
// crash or a hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "content/StoryLoader.h"
#include "content/StoryRequirements.h"
#include "engine/Flowchart.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEngine.h"

namespace {

constexpr int kFramesPerBlock = 600;

void RunBlocks(const StoryRequirements::File& file, std::shared_ptr<const engine::FlowchartData> data) {
    FuzzEngine fuzz;
    auto& chart = fuzz.engine.KeepAlive(std::make_unique<engine::Flowchart>(data));
    for (const auto& operation : file.operations) chart.RegisterOperation(std::string(operation.name), [](const auto&) {});
    fuzz.engine.Frame(1.0f / 60);
    for (std::string_view block : file.blocks) {
        FuzzCheck(chart.ExecuteBlock(std::string(block)), std::string(file.name) + ": a checked block runs");
        for (int frame = 0; frame < kFramesPerBlock && chart.IsRunning(); ++frame) {
            if (chart.WaitsForChoice()) chart.Choose(0);
            else chart.Next();
            fuzz.engine.Frame(1.0f / 60);
        }
        chart.StopAllBlocks();
    }
}

void Check(const StoryRequirements::File& file, std::string_view text) {
    StoryLoader::Result result = StoryLoader::ReadText(file.name, text);
    const std::string prefix = "story/" + std::string(file.name) + ": ";
    for (const std::string& fault : result.faults) FuzzCheck(fault.rfind(prefix, 0) == 0, "a fault names its file: " + fault);
    FuzzCheck(result.faults.empty() == (result.data != nullptr), prefix + "data exactly when there is no fault");
    if (!result.data) return;
    for (std::string_view block : file.blocks)
        FuzzCheck(result.data->Find(block) != nullptr, prefix + "an accepted file has block " + std::string(block));
    RunBlocks(file, result.data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const StoryRequirements::File& file : StoryRequirements::Files()) Check(file, text);
    return 0;
}
