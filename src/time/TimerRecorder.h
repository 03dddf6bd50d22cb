#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Json.h"
#include "records/RecordFile.h"

namespace engine {
struct DateTime;
}

// A real-clock stamp kept in its own file: the local date and time it was
// first taken, and how many seconds lie between that stamp and now. It owns
// "/newRHT.json" (six integers, read and replaced whole through RecordFile,
// so a damaged file is kept aside with a notice and a lost one comes back from
// its last good copy). A stamp that names no real date-time counts as missing.
class TimerRecorder : public engine::Component {
public:
    static constexpr const char* kFileName = "/newRHT.json";
    static constexpr float kCycleSeconds = 5;

    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Seconds from the stamp to now, as of the last CheckDifference.
    int originsec = 0;
    // A counter that runs through kCycleSeconds and starts over.
    float tim = 0;

    // The home screen binds the check to its opening.
    void OnOpen() override { CheckTime(); }
    void Update() override;

    // Stamps the file when there is none, then loads it.
    void CheckTime();
    // Writes the current local date and time to the file.
    void SavenowTime();
    // Reads the stamp (a missing, lost or impossible one is stamped anew), then CheckDifference.
    void LoadTime();
    void CheckDifference();

    engine::DateTime Stamp() const;
    // The file's object, members in file order.
    engine::JsonObject ToJson() const;

private:
    void FromJson(const engine::JsonObject& object);
    void Log(const std::string& line);
    static RecordShape FileShape();

    RecordFile file_{kFileName, "時間紀錄", FileShape()};
};
