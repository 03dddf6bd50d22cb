#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FlowchartBlock.h"

namespace engine {

// One screen's flowchart as read from its file: the named blocks, and the
// name of the file they came from for messages. Read once, never changed.
struct FlowchartData {
    std::string source;
    std::map<std::string, FlowchartBlock, std::less<>> blocks;

    // The block with that name, or none.
    const FlowchartBlock* Find(std::string_view name) const {
        auto it = blocks.find(name);
        return it == blocks.end() ? nullptr : &it->second;
    }
    // The blocks in the order the file gives them, for messages in reading order.
    std::vector<const FlowchartBlock*> InFileOrder() const {
        std::vector<const FlowchartBlock*> order;
        for (const auto& [name, block] : blocks) order.push_back(&block);
        std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->line < b->line; });
        return order;
    }
};

}  // namespace engine
