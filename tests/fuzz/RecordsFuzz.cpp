// Fuzzes the save records: the input is the whole content of one record's save
// file in a fresh data folder, tried on every record kind in turn. Loading must
// never crash, a file that is not a JSON object must be kept aside byte for
// byte, and what was loaded must survive a save and a reload unchanged. The
// towers' attempt files take the same input: a check of the panel must leave
// counts of 0 or 1 and a whole file behind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEngine.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"
#include "time/SkyTower_timesetting.h"
#include "time/TowerControls.h"
#include "time/goudnTower_timesetting.h"

namespace {

// Every record opens (loads, or creates its file) in OnOpen and saves in OnQuit.
template <class Record>
void Open(FuzzEngine& fuzz, Record& record) {
    fuzz.engine.Attach(record);
    record.OnOpen();
}

template <class Record>
void LoadSaveReload(std::string_view bytes) {
    const std::string name = Record::kFileName;
    FuzzEngine fuzz;
    fuzz.WriteFile(name, bytes);
    Record loaded;
    Open(fuzz, loaded);
    const engine::JsonObject values = loaded.ToJson();

    std::optional<engine::JsonObject> parsed = engine::Json::Parse(bytes);
    if (!parsed || !parsed->is_object()) {
        auto aside = fuzz.FilesStartingWith(name + ".damaged-");
        FuzzCheck(aside.size() == 1, name + ": a damaged file is kept aside once");
        FuzzCheck(fuzz.data.ReadText(aside.front()) == std::string(bytes),
                  name + ": the kept file has the input's bytes");
    }

    loaded.OnQuit();
    Record reloaded;
    Open(fuzz, reloaded);
    FuzzCheck(reloaded.ToJson() == values, name + ": reloaded " + engine::Json::Write(reloaded.ToJson()) +
                                               ", saved " + engine::Json::Write(values));
}

template <class Tower>
void CheckTowerFile(std::string_view bytes) {
    const std::string name = Tower::kFileName;
    FuzzEngine fuzz;
    fuzz.WriteFile(name, bytes);
    const TowerControls controls;
    Tower timer(controls.view);
    fuzz.engine.Attach(timer);
    timer.check();
    timer.Update();
    for (int count : {timer.curTime_element_, timer.curtime_cube_})
        FuzzCheck(count == 0 || count == 1, name + ": an attempt count is 0 or 1, not " + std::to_string(count));
    std::optional<std::string> text = fuzz.data.ReadText(name);
    std::optional<engine::JsonObject> parsed = text ? engine::Json::Parse(*text) : std::nullopt;
    FuzzCheck(parsed && parsed->is_object(), name + ": the file is a JSON object after a check");
}

// The record kinds under test; a new record is one more line.
using RecordCheck = void (*)(std::string_view bytes);
constexpr RecordCheck kRecords[] = {
    LoadSaveReload<PlayerSys>,
    LoadSaveReload<Player_materials>,
    LoadSaveReload<Soul_system>,
    CheckTowerFile<SkyTower_timesetting>,
    CheckTowerFile<goudnTower_timesetting>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (RecordCheck check : kRecords) check(bytes);
    return 0;
}
