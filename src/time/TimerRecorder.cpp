#include "time/TimerRecorder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"

namespace {

using Field = int TimerRecorder::*;

// The file's members in the order they are written.
constexpr std::array<std::pair<const char*, Field>, 6> kMembers{{
    {"Y", &TimerRecorder::year},
    {"M", &TimerRecorder::month},
    {"D", &TimerRecorder::day},
    {"H", &TimerRecorder::hour},
    {"min", &TimerRecorder::minute},
    {"sec", &TimerRecorder::second},
}};

// A member that is missing or not a number reads as 0, so a year before 1 is no stamp either.
bool IsStamp(const engine::DateTime& stamp) { return stamp.year >= 1 && engine::LocalClock::IsReal(stamp); }

}  // namespace

void TimerRecorder::Update() {
    tim += GetEngine().Time().deltaTime;
    if (tim >= kCycleSeconds) tim = 0;
}

void TimerRecorder::CheckTime() {
    if (!file_.Exists(GetEngine())) SavenowTime();
    LoadTime();
}

void TimerRecorder::SavenowTime() {
    const engine::DateTime now = GetEngine().Clock().NowLocal();
    const std::array<int, 6> values{now.year, now.month, now.day, now.hour, now.minute, now.second};
    for (std::size_t i = 0; i < kMembers.size(); ++i) this->*kMembers[i].second = values[i];
    file_.Write(GetEngine(), ToJson());
    Log("savetime");
}

void TimerRecorder::LoadTime() {
    const std::optional<engine::JsonObject> object = file_.Read(GetEngine());
    if (object) FromJson(*object);
    if (!object || !IsStamp(Stamp())) {
        // Damaged beyond its last good copy, or no real moment: the stamp starts again now.
        // The fields keep what SavenowTime stamped even when the write itself failed.
        std::string line = "time stamp ";  // appended: g++ 12 warns falsely on a summed temporary
        line.append(kFileName).append(object ? " names no real date-time" : " could not be read").append("; stamped anew");
        Log(line);
        SavenowTime();
    }
    Log(std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(hour) +
        "/" + std::to_string(minute) + "/" + std::to_string(second));
    Log("LoadTime");
    CheckDifference();
}

void TimerRecorder::CheckDifference() {
    // The clock's moment is whole seconds already.
    const std::int64_t seconds = engine::LocalClock::SecondsBetween(Stamp(), GetEngine().Clock().NowLocal());
    originsec = static_cast<int>(std::clamp<std::int64_t>(seconds, INT_MIN, INT_MAX));
    Log("總共差了" + std::to_string(originsec) + "秒");
}

engine::DateTime TimerRecorder::Stamp() const { return {year, month, day, hour, minute, second}; }

engine::JsonObject TimerRecorder::ToJson() const {
    engine::JsonObject object = engine::JsonObject::object();
    for (const auto& [key, field] : kMembers) object[key] = this->*field;
    return object;
}

void TimerRecorder::FromJson(const engine::JsonObject& object) {
    for (const auto& [key, field] : kMembers) this->*field = engine::Json::ReadInt(object, key);
}

RecordShape TimerRecorder::FileShape() { return RecordShape().Numbers(kMembers); }

void TimerRecorder::Log(const std::string& line) { GetEngine().GetLog().Write(line); }
