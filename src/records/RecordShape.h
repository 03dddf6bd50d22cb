#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"

// What a record's file holds when the game wrote it: each key the record reads, the JSON kind of its
// value, and whether every save writes it. RecordFile checks a file against it, so that a value the
// record could only read as 0 ("Bluemana":"30385") is noticed instead of silently lost. Keys the
// record does not read are no concern, and a number with a fraction is a number (it reads truncated).
// An empty shape takes any object.
class RecordShape {
public:
    enum class Kind { Number, String };

    // `required`: every save writes the key, so a file without it is odd.
    RecordShape& Add(std::string key, Kind kind, bool required = true);
    // A key saves write only while it holds something: never odd when missing, and left out of AsRead
    // then (or when it cannot be read), as the record writes it back.
    RecordShape& AddWhenSet(std::string key, Kind kind);
    // Each key of a table of (key, field) pairs, as a required number.
    template <class Table>
    RecordShape& Numbers(const Table& table) {
        for (const auto& entry : table) Add(entry.first, Kind::Number);
        return *this;
    }
    // The record cannot be read in part: a file with an odd member holds no record at all.
    RecordShape& WholeOnly();
    bool ReadsInPart() const { return readsInPart_; }

    // Why the object is odd ("has \"Hp\" as string, not number"), or "" when it has this shape.
    std::string OddityOf(const engine::JsonObject& object) const;
    // The object as the record reads it, in this shape: each key's member holds what it reads as
    // (0, or "" for text, when missing or of another kind), and every other member is kept.
    engine::JsonObject AsRead(const engine::JsonObject& object) const;

private:
    struct Key {
        std::string name;
        Kind kind;
        bool required;
        bool whenSet;
    };
    // Why one key of the object is odd, or "".
    static std::string OddityOf(const engine::JsonObject& object, const Key& key);

    std::vector<Key> keys_;
    bool readsInPart_ = true;
};
