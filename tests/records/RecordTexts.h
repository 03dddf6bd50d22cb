#pragma once
#include <map>
#include <memory>
#include <string>

#include "support/TestEngine.h"

// Save-file texts as the game writes them, and a way to start a kept record
// the way the title screen does.
namespace RecordTexts {

inline const std::string kNewPlayer =
    R"({"name":"","RebirthTime":0,"Hp":80,"Mp":60,"Stamina":10,"Speed":10,"Power":10,"Luk":10,)"
    R"("Bluemana":500,"Redmana":0,"LastLoadTime":0,"TimeSet":0,"gender":0,"Gevent":0,"Timeline":0,)"
    R"("Tips":0,"L_mana":0,"L_hp":0,"L_mp":0,"L_stamina":0,"L_power":0,"L_speed":0,"L_luk":0,)"
    R"("Bgm_on":0,"Sfx_on":0,"PendingStory":0,"SeenStory":0})";

inline const std::string kNewSoul = R"({"Soul1":0,"Soul1_":0,"Soul2":0,"Soul2_":0,"Soul3":0,"Soul3_":0})";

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

inline std::string NewInventory() { return Inventory({{"M1000", 1}}); }

// Keeps the record alive and runs one frame so its start-up runs.
template <class T>
T& Start(TestEngine& t, std::unique_ptr<T> record) {
    T& kept = t.engine.KeepAlive(std::move(record));
    t.Frame();
    return kept;
}

}  // namespace RecordTexts
