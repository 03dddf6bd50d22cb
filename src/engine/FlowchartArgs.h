#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The arguments a flowchart step passes to a screen operation: texts, whole
// numbers and truth values, in the order the writer gave them. The readers
// give a neutral value for an argument that is absent or of another kind, so
// an operation never fails on arguments the content check has not seen.
class FlowchartArgs {
public:
    using Value = std::variant<bool, int, std::string>;

    FlowchartArgs() = default;
    FlowchartArgs(std::initializer_list<Value> values) : values_(values) {}

    void Add(Value value) { values_.push_back(std::move(value)); }
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const Value& operator[](std::size_t index) const { return values_[index]; }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }

    // The argument as a whole number, or 0.
    int Int(std::size_t index) const;
    // The argument as a text, or "".
    const std::string& Text(std::size_t index) const;
    // The argument as a truth value, or false.
    bool Bool(std::size_t index) const;
    // The arguments joined by commas ("002,3,true"), for the log and tests.
    std::string ToString() const;

    bool operator==(const FlowchartArgs&) const = default;

private:
    std::vector<Value> values_;
};

}  // namespace engine
