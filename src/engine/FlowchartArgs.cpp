/*
 * Gives lenient readers over a list of mixed arguments: each checks the index, then asks the
 * variant for exactly its own kind, so an int is never turned into a text or a truth value.
 */
#include "engine/FlowchartArgs.h"

namespace engine {

int FlowchartArgs::Int(std::size_t index) const {
    if (index >= values_.size()) return 0;
    const int* value = std::get_if<int>(&values_[index]);
    return value ? *value : 0;
}

const std::string& FlowchartArgs::Text(std::size_t index) const {
    // One shared empty text that outlives the call, so the fallback can be returned by reference.
    static const std::string kNone;
    if (index >= values_.size()) return kNone;
    const std::string* value = std::get_if<std::string>(&values_[index]);
    return value ? *value : kNone;
}

bool FlowchartArgs::Bool(std::size_t index) const {
    if (index >= values_.size()) return false;
    const bool* value = std::get_if<bool>(&values_[index]);
    return value && *value;
}

std::string FlowchartArgs::ToString() const {
    std::string out;
    for (const Value& value : values_) {
        if (!out.empty()) out += ',';
        if (const bool* b = std::get_if<bool>(&value)) out += *b ? "true" : "false";
        else if (const int* i = std::get_if<int>(&value)) out += std::to_string(*i);
        else out += std::get<std::string>(value);
    }
    return out;
}

}  // namespace engine
