#include "records/RecordShape.h"

#include <utility>

namespace {

bool Fits(const engine::JsonObject& value, RecordShape::Kind kind) {
    return kind == RecordShape::Kind::Number ? value.is_number() : value.is_string();
}

const char* NameOf(RecordShape::Kind kind) { return kind == RecordShape::Kind::Number ? "number" : "string"; }

// What a member the record cannot read reads as.
engine::JsonObject Blank(RecordShape::Kind kind) {
    return kind == RecordShape::Kind::Number ? engine::JsonObject(0) : engine::JsonObject("");
}

}  // namespace

RecordShape& RecordShape::Add(std::string key, Kind kind, bool required) {
    keys_.push_back({std::move(key), kind, required, false});
    return *this;
}

RecordShape& RecordShape::AddWhenSet(std::string key, Kind kind) {
    keys_.push_back({std::move(key), kind, false, true});
    return *this;
}

RecordShape& RecordShape::WholeOnly() {
    readsInPart_ = false;
    return *this;
}

std::string RecordShape::OddityOf(const engine::JsonObject& object, const Key& key) {
    const auto it = object.find(key.name);
    if (it == object.end()) return key.required ? "lacks \"" + key.name + "\"" : "";
    if (Fits(*it, key.kind)) return "";
    return "has \"" + key.name + "\" as " + it->type_name() + ", not " + NameOf(key.kind);
}

std::string RecordShape::OddityOf(const engine::JsonObject& object) const {
    std::string first;
    int odd = 0;
    for (const Key& key : keys_) {
        std::string oddity = OddityOf(object, key);
        if (oddity.empty()) continue;
        if (odd++ == 0) first = std::move(oddity);
    }
    // One example is enough for the log; an empty inventory would list 143 keys.
    if (odd > 1) first += " (and " + std::to_string(odd - 1) + " more odd members)";
    return first;
}

engine::JsonObject RecordShape::AsRead(const engine::JsonObject& object) const {
    engine::JsonObject read = object;
    for (const Key& key : keys_) {
        const auto it = read.find(key.name);
        if (key.whenSet) {
            // Read as nothing, which saves leave out.
            if (it != read.end() && !Fits(*it, key.kind)) read.erase(it);
            continue;
        }
        if (it == read.end() || !Fits(*it, key.kind)) read[key.name] = Blank(key.kind);
    }
    return read;
}
