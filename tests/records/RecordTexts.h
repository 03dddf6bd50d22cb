#pragma once
#include <map>
#include <memory>
#include <string>

#include "support/SaveFixtures.h"
#include "support/TestEngine.h"

// Save-file texts as the game writes them, and a way to start a kept record
// the way the title screen does.
namespace RecordTexts {

// What a first start writes, as the save fixtures keep it.
inline std::string NewPlayer() { return SaveFixtures::Text("player/new.json"); }
inline std::string NewSoul() { return SaveFixtures::Text("soul/new.json"); }

// The inventory file with every key at 0 except those given.
inline std::string Inventory(const std::map<std::string, long long>& values) {
    auto value = [&](const std::string& key) {
        auto it = values.find(key);
        return std::to_string(it == values.end() ? 0 : it->second);
    };
    std::string text = "{";
    for (const char* slot : {"Skill01", "Skill02", "Skill03"})
        text += std::string(text.size() > 1 ? "," : "") + "\"" + slot + "\":" + value(slot);
    for (auto [from, to] : {std::pair{1000, 1057}, {1100, 1146}, {1200, 1229}, {1300, 1304}})
        for (int n = from; n <= to; ++n) text += ",\"M" + std::to_string(n) + "\":" + value("M" + std::to_string(n));
    return text + "}";
}

inline std::string NewInventory() { return SaveFixtures::Text("inventory/new.json"); }

// Keeps the record alive and runs one frame so its start-up runs.
template <class T>
T& Start(TestEngine& t, std::unique_ptr<T> record) {
    T& kept = t.engine.KeepAlive(std::move(record));
    t.Frame();
    return kept;
}

}  // namespace RecordTexts
