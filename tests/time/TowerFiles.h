#pragma once
#include <array>
#include <string>

// Attempt-file texts as the tower timers write them.
namespace TowerFiles {

// year, month, day, hour, minute, second
using Group = std::array<int, 6>;

inline const Group kTen{2026, 1, 2, 10, 0, 0};  // the test engine's clock at start

inline std::string Text(int element, int cube, const Group& e, const Group& c) {
    static constexpr const char* kTimeKeys[] = {"year", "month", "day", "hour", "min", "sec"};
    std::string text = "{\"curTime_element_\":" + std::to_string(element) + ",\"curtime_cube_\":" + std::to_string(cube);
    for (int i = 0; i < 6; ++i) text += ",\"e" + std::string(kTimeKeys[i]) + "\":" + std::to_string(e[i]);
    for (int i = 0; i < 6; ++i) text += ",\"c" + std::string(kTimeKeys[i]) + "\":" + std::to_string(c[i]);
    return text + "}";
}

// Both attempts there, both stamped at the same moment: what a first use writes.
inline std::string Fresh(const Group& when = kTen) { return Text(1, 1, when, when); }

}  // namespace TowerFiles
