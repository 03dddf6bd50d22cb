#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Json.h"

// Reads one content file that holds an array of entries into records of one
// type, driven by a table of fields: each field names its key, the kind of
// value it takes and the member it fills. Every field is required. Faults are
// collected, one line each naming the file, the entry (its array index and,
// when it has one, its id) and the field; an entry with a fault is left out.
template <class Record>
class EntryReader {
public:
    // Fills the member from a present value, or returns what is wrong with it.
    using Fill = std::function<std::optional<std::string>(const engine::JsonObject& value, Record& record)>;
    struct Field {
        std::string key;
        Fill fill;
    };

    // `idKey`, when not empty, names the field that labels each entry in faults; with `uniqueId`
    // it is a whole-number field whose values must be unique.
    EntryReader(std::string fileName, std::vector<Field> fields, std::string idKey = {}, bool uniqueId = true)
        : fileName_(std::move(fileName)), fields_(std::move(fields)), idKey_(std::move(idKey)),
          uniqueId_(uniqueId && !idKey_.empty()) {}

    std::vector<Record> Read(std::string_view text, std::vector<std::string>& faults) const {
        std::optional<engine::JsonObject> parsed = engine::Json::Parse(text);
        if (!parsed) {
            faults.push_back(fileName_ + ": not valid JSON");
            return {};
        }
        return ReadArray(*parsed, fileName_, faults);
    }

    // Reads an array of entries found inside a file; `where` starts each fault ("enemies.json: set 3").
    std::vector<Record> ReadArray(const engine::JsonObject& array, const std::string& where,
                                  std::vector<std::string>& faults) const {
        std::vector<Record> records;
        if (!array.is_array()) {
            faults.push_back(where + ": must hold an array of entries");
            return records;
        }
        std::map<std::int64_t, std::size_t> firstEntryOfId;
        for (std::size_t index = 0; index < array.size(); ++index) {
            const engine::JsonObject& entry = array[index];
            const std::string label = where + ": entry " + std::to_string(index) + IdLabel(entry);
            if (!entry.is_object()) {
                faults.push_back(label + ": not an object");
                continue;
            }
            Record record{};
            bool whole = true;
            for (const Field& field : fields_) {
                auto it = entry.find(field.key);
                std::optional<std::string> fault =
                    it == entry.end() ? std::optional<std::string>("missing") : field.fill(*it, record);
                if (fault) {
                    faults.push_back(label + ": field \"" + field.key + "\": " + *fault);
                    whole = false;
                }
            }
            if (whole && uniqueId_) {
                const std::int64_t id = entry.at(idKey_).template get<std::int64_t>();
                auto [it, fresh] = firstEntryOfId.emplace(id, index);
                if (!fresh) {
                    faults.push_back(label + ": field \"" + idKey_ + "\": duplicate id " + std::to_string(id) +
                                     " (also entry " + std::to_string(it->second) + ")");
                    whole = false;
                }
            }
            if (whole) records.push_back(std::move(record));
        }
        return records;
    }

    // The label of an entry in a fault: " (magicId 1005)" or " (enemyName 霜兔)" when it has that key.
    std::string IdLabel(const engine::JsonObject& entry) const {
        if (idKey_.empty() || !entry.is_object()) return {};
        auto it = entry.find(idKey_);
        if (it == entry.end()) return {};
        if (it->is_number_integer()) return " (" + idKey_ + " " + it->dump() + ")";
        if (it->is_string()) return " (" + idKey_ + " " + it->template get<std::string>() + ")";
        return {};
    }

    static Field Int(std::string key, int Record::*member) {
        return {std::move(key), [member](const engine::JsonObject& value, Record& record) -> std::optional<std::string> {
                    if (!value.is_number_integer()) return "expected a whole number";
                    const bool fits = value.is_number_unsigned()
                                          ? value.template get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                          : value.template get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                value.template get<std::int64_t>() <= std::numeric_limits<int>::max();
                    if (!fits) return "out of range";
                    record.*member = static_cast<int>(value.template get<std::int64_t>());
                    return std::nullopt;
                }};
    }

    static Field Float(std::string key, float Record::*member) {
        return {std::move(key), [member](const engine::JsonObject& value, Record& record) -> std::optional<std::string> {
                    if (!value.is_number()) return "expected a number";
                    const double v = value.template get<double>();
                    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return "out of range";
                    record.*member = static_cast<float>(v);
                    return std::nullopt;
                }};
    }

    static Field Text(std::string key, std::string Record::*member) {
        return {std::move(key), [member](const engine::JsonObject& value, Record& record) -> std::optional<std::string> {
                    if (!value.is_string()) return "expected a text";
                    record.*member = value.template get<std::string>();
                    if ((record.*member).empty()) return "empty";
                    return std::nullopt;
                }};
    }

    // An enum given by its name; `noun` says in a fault what the name should have been.
    template <class E>
    static Field Enum(std::string key, E Record::*member, std::optional<E> (*fromName)(std::string_view),
                      std::string noun) {
        return {std::move(key),
                [member, fromName, noun](const engine::JsonObject& value, Record& record) -> std::optional<std::string> {
                    if (!value.is_string()) return "expected a text naming the " + noun;
                    const auto& name = value.template get_ref<const std::string&>();
                    std::optional<E> e = fromName(name);
                    if (!e) return "unknown " + noun + " \"" + name + "\"";
                    record.*member = *e;
                    return std::nullopt;
                }};
    }

private:
    std::string fileName_;
    std::vector<Field> fields_;
    std::string idKey_;
    bool uniqueId_;
};
