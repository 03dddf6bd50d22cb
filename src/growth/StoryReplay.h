#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct FlowchartData;
}

// 回顧劇情's replay of a chapter: the chapter's own blocks, as the player first saw them, played as a
// story that changes nothing. A replay calls no operation (no stage, calendar or rebirth moves, no save,
// no skip target of its own: 跳過 ends the replay); where a part of the chapter leads out of it (the
// creation panel, a screen change) it goes on to the next part instead, and after the last to the
// replay's end block, which goes home. It owns nothing: it makes a changed copy of the story.
class StoryReplay {
public:
    static constexpr const char* kEnd = "replay-end";
    static constexpr int kChapters = 4;

    // The parts of replayable chapter `chapter` (1..kChapters) in playing order; empty for any other.
    static std::vector<std::string> Parts(int chapter);
    // Whether block `block` is part `part` or one of its branches ("004-a", "001-2c").
    static bool InPart(const std::string& block, const std::string& part);
    // The story with chapter `chapter`'s parts rewritten to replay it; null when the story lacks a part
    // or the end block.
    static std::shared_ptr<const engine::FlowchartData> Script(const engine::FlowchartData& story, int chapter);
};
