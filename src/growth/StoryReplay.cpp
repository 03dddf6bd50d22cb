#include "growth/StoryReplay.h"

#include <array>
#include <cctype>

#include "engine/FlowchartData.h"

namespace {

using engine::FlowchartStep;
using engine::FlowchartStepKind;

constexpr const char* kCreationPanel = "create/panel";

// The first cycle is told in four parts: waking, the way to the tree, the first fall, the first rebirth.
const std::array<std::vector<std::string>, StoryReplay::kChapters> kParts{{
    {"001", "001-2", "002", "002-2"},
    {"004"},
    {"005"},
    {"006"},
}};

// The part's step that leaves the chapter, or a call, becomes a jump to `next` or is dropped.
bool LeavesTheChapter(const FlowchartStep& step) {
    return (step.kind == FlowchartStepKind::Show && step.name == kCreationPanel) ||
           (step.kind == FlowchartStepKind::Call && step.name == "GoScene");
}

std::vector<FlowchartStep> Replayed(const std::vector<FlowchartStep>& steps, const std::string& next) {
    std::vector<FlowchartStep> out;
    for (const FlowchartStep& step : steps) {
        if (LeavesTheChapter(step)) {
            FlowchartStep jump;
            jump.kind = FlowchartStepKind::Goto;
            jump.line = step.line;
            jump.name = next;
            out.push_back(jump);
            break;  // nothing after the way out belongs to the chapter
        }
        if (step.kind != FlowchartStepKind::Call) out.push_back(step);
    }
    return out;
}

}  // namespace

std::vector<std::string> StoryReplay::Parts(int chapter) {
    if (chapter < 1 || chapter > kChapters) return {};
    return kParts[static_cast<std::size_t>(chapter - 1)];
}

bool StoryReplay::InPart(const std::string& block, const std::string& part) {
    if (block == part) return true;
    if (block.compare(0, part.size(), part) != 0) return false;
    std::string rest = block.substr(part.size());
    if (!rest.empty() && rest.front() == '-') rest.erase(0, 1);
    return rest.size() == 1 && std::islower(static_cast<unsigned char>(rest.front()));
}

std::shared_ptr<const engine::FlowchartData> StoryReplay::Script(const engine::FlowchartData& story, int chapter) {
    const std::vector<std::string> parts = Parts(chapter);
    if (parts.empty() || !story.Find(kEnd)) return nullptr;
    auto script = std::make_shared<engine::FlowchartData>(story);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (!story.Find(parts[p])) return nullptr;
        const std::string next = p + 1 < parts.size() ? parts[p + 1] : kEnd;
        for (auto& [name, block] : script->blocks)
            if (InPart(name, parts[p])) block.steps = Replayed(block.steps, next);
    }
    return script;
}
