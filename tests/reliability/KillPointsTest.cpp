#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/PointerInput.h"
#include "engine/RandomGenerator.h"
#include "engine/SaveJournal.h"
#include "engine/SaveTogether.h"
#include "engine/ScriptRunner.h"
#include "engine/SilentAudioDevice.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/RecordTexts.h"
#include "records/Soul_system.h"
#include "screens/GameContext.h"
#include "screens/Screens.h"
#include "screens/TitleScreen.h"
#include "support/ShippedContent.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Every regular file of a folder, by name, with its bytes.
using Folder = std::map<std::string, std::string>;

Folder Copy(const fs::path& folder) {
    Folder files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files["/" + entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// The save files themselves: what the records read at a start (no backup, temporary or journal).
Folder Saves(const Folder& files) {
    Folder saves;
    for (const auto& [name, bytes] : files)
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) saves[name] = bytes;
    return saves;
}

// The real system calls, except that just before each call that changes the folder's entries (a
// rename, link or unlink) the folder is copied as it stands: what a kill at that instant leaves.
class KillPointCalls final : public engine::FileCalls {
public:
    explicit KillPointCalls(fs::path folder = {}) : folder_(std::move(folder)) {}

    // The folder to copy, when it is made after the calls.
    void Watch(fs::path folder) { folder_ = std::move(folder); }

    // The copies taken since the last call, each different from the one before it.
    std::vector<Folder> Take() { return std::exchange(copies_, {}); }
    bool Changed() const { return !copies_.empty(); }

    int Open(const char* path, int flags, mode_t mode) override { return real_.Open(path, flags, mode); }
    ssize_t Read(int fd, void* buffer, size_t size) override { return real_.Read(fd, buffer, size); }
    ssize_t Write(int fd, const void* buffer, size_t size) override { return real_.Write(fd, buffer, size); }
    int Fsync(int fd) override { return real_.Fsync(fd); }
    int Close(int fd) override { return real_.Close(fd); }
    int Link(const char* from, const char* to) override {
        Noted();
        return real_.Link(from, to);
    }
    int Rename(const char* from, const char* to) override {
        Noted();
        return real_.Rename(from, to);
    }
    int Unlink(const char* path) override {
        Noted();
        return real_.Unlink(path);
    }
    int Stat(const char* path, struct stat* info, bool follow) override { return real_.Stat(path, info, follow); }
    int Fstat(int fd, struct stat* info) override { return real_.Fstat(fd, info); }

private:
    void Noted() {
        Folder now = Copy(folder_);
        if (copies_.empty() || copies_.back() != now) copies_.push_back(std::move(now));
    }

    fs::path folder_;
    engine::FileCalls& real_ = engine::FileCalls::System();
    std::vector<Folder> copies_;
};

// The save files a start finds in a folder left by a kill: the copy written out, the interrupted
// saves finished as the game's start finishes them, then read back.
Folder StartOn(const Folder& left, std::vector<std::string>& log) {
    const fs::path folder = TestEngine::FreshFolder();
    for (const auto& [name, bytes] : left) std::ofstream(folder.string() + name, std::ios::binary) << bytes;
    engine::DataFolder data(folder.string());
    engine::Log startLog;
    startLog.SetSink([&log](std::string_view line) { log.emplace_back(line); });
    engine::SaveTogether::FinishInterrupted(data, startLog, "20260102-100000");
    const Folder after = Copy(folder);
    fs::remove_all(folder);
    return after;
}

// A returning player with currencies for every purchase, a trained level away for an hour (an
// offline reward waits), slot 1 of the souls open, materials for eleven draws.
const Folder kSeed = {
    {PlayerSys::kFileName,
     R"({"name":"艾琳","RebirthTime":1,"Hp":120,"Mp":70,"Stamina":15,"Speed":12,"Power":14,"Luk":9,)"
     R"("Bluemana":1000000,"Redmana":100000,"LastLoadTime":0,"TimeSet":0,"gender":1,"Gevent":1,"Timeline":3,)"
     R"("Tips":1,"L_mana":1,"L_hp":1,"L_mp":0,"L_stamina":0,"L_power":0,"L_speed":0,"L_luk":0,"Bgm_on":0,)"
     R"("Sfx_on":0})"},
    {Player_materials::kFileName, RecordTexts::Inventory({{"M1000", 1}, {"M1204", 12}, {"M1302", 14}})},
    {Soul_system::kFileName, R"({"Soul1":1,"Soul1_":0,"Soul2":0,"Soul2_":0,"Soul3":0,"Soul3_":0})"},
    {"/Vorn_storyMSGT.json", R"({"year":2026,"month":1,"day":2,"hour":9,"min":0,"sec":0})"},
    {"/newRHT.json", R"({"Y":2026,"M":1,"D":1,"H":9,"min":0,"sec":0})"},
};

// One line of the visit and the save files it must change, so the visit cannot pass by doing nothing.
struct VisitStep {
    std::string line;
    std::set<std::string> changes;
};

const std::string kPlayer = PlayerSys::kFileName;
const std::string kSouls = Soul_system::kFileName;
const std::string kInventory = Player_materials::kFileName;
const std::string kTraining = "/Vorn_storyMSGT.json";

std::vector<VisitStep> Visit() {
    std::vector<VisitStep> steps = {
        {"tap title/enter", {}},
        {"wait 2", {}},
        {"tap offline/claim", {kPlayer, kTraining}},
        {"tap home/souls", {}},
        {"tap soul/unlock-1", {kPlayer, kSouls}},
        {"tap soul/blue-0", {kPlayer, kSouls}},
        {"tap soul/red-1", {kPlayer, kSouls}},
        {"tap soul/close", {}},
        {"tap home/training", {}},
        {"tap train/buy-0", {}},
        {"tap train/buy-3", {}},
        {"tap train/close", {}},
        {"wait 31", {kPlayer, kTraining}},
        {"tap home/crafting", {}},
        {"wait 2", {}},
        {"tap craft/slot-a", {}},
        {"tap craft/mat-1204", {}},
        {"tap craft/slot-b", {}},
        {"tap craft/mat-1302", {}},
        {"tap craft/draw1", {kInventory}},
        {"wait 2", {}},
        {"tap craft/continue", {}},
        {"tap craft/slot-a", {}},
        {"tap craft/mat-1204", {}},
        {"tap craft/slot-b", {}},
        {"tap craft/mat-1302", {}},
        {"tap craft/draw10", {kInventory}},
    };
    for (int draw = 1; draw < 10; ++draw) {
        steps.push_back({"wait 0.6", {}});
        steps.push_back({"tap craft/continue", {kInventory}});
    }
    steps.push_back({"wait 1.6", {}});
    steps.push_back({"tap craft/continue", {}});
    steps.push_back({"quit", {}});
    return steps;
}

// The whole game on the shipped content in a folder seeded with kSeed, driven line by line as the
// headless binary drives it, on a seeded random generator and a set clock.
class Game {
public:
    explicit Game(const fs::path& folder) : calls(folder), data_(folder.string(), calls) {
        log_.SetSink([this](std::string_view line) { lines.emplace_back(line); });
        clock_.Set(*engine::LocalClock::ParseIso("2026-01-02T10:00:00"));
        Screens::RegisterAll(context_);
        engine_.OpenScene(TitleScreen::kNumber);
        engine_.Frame(engine::ScriptRunner::kFrame);
    }

    // Runs a line; `moment` hears every frame of a wait and the end of every other command.
    void Run(const std::string& line, const std::function<void()>& moment) {
        if (line.rfind("wait ", 0) == 0) {
            const double end = engine_.Time().unscaledTime + std::stod(line.substr(5)) - 1e-9;
            while (engine_.Time().unscaledTime < end) {
                engine_.Frame(engine::ScriptRunner::kFrame);
                pointer_.Update();
                moment();
            }
            return;
        }
        std::ostringstream out;
        const std::optional<std::string> error = runner_.Run(line, out);
        if (error) throw std::logic_error(line + ": " + *error);
        moment();
    }

    KillPointCalls calls;
    std::vector<std::string> lines;

private:
    engine::Log log_;
    engine::DataFolder data_;
    engine::RandomGenerator random_{20260102};
    engine::LocalClock clock_;
    engine::SilentAudioDevice audio_{false};
    engine::Engine engine_{engine::Services{log_, data_, random_, clock_, audio_, VORN_SOURCE_CONTENT_DIR}};
    GameContext context_{engine_, ShippedContent()};
    engine::PointerInput pointer_{engine_};
    engine::ScriptRunner runner_{engine_, pointer_,
                                 [](const std::vector<engine::Control*>&, const std::string&) { return false; }};
};

// A kill at any instant of a visit: the unlock of a soul slot, both dice, the offline reward, training
// bought and paid, a draw and a run of ten. Between two quiet moments (the end of a frame or a
// command, with saves made since the one before) every copy a kill could leave must start as the
// first moment's saves or the second's, never a mix.
TEST(KillPoints, EveryKillDuringAVisitStartsFromTheSavesBeforeOrAfterTheActionUnderWay) {
    const fs::path folder = TestEngine::FreshFolder();
    for (const auto& [name, bytes] : kSeed) std::ofstream(folder.string() + name, std::ios::binary) << bytes;
    Game game(folder);

    Folder quiet = Saves(Copy(folder));
    int killPoints = 0;
    std::vector<std::string> startLog;
    for (const VisitStep& step : Visit()) {
        const Folder lineBefore = quiet;
        bool together = false;  // some moment of the line changed two save files at once
        auto moment = [&] {
            if (!game.calls.Changed()) return;
            const std::vector<Folder> kills = game.calls.Take();
            const Folder next = Saves(Copy(folder));
            int changed = 0;
            for (const auto& [name, bytes] : next) changed += quiet.count(name) == 0 || quiet.at(name) != bytes;
            together = together || changed > 1;
            for (const Folder& left : kills) {
                ++killPoints;
                const Folder started = StartOn(left, startLog);
                const Folder saves = Saves(started);
                EXPECT_TRUE(saves == quiet || saves == next) << "a kill during \"" << step.line << "\" left a mix";
                EXPECT_EQ(started.count(engine::SaveJournal::kName), 0u) << step.line;
            }
            quiet = next;
        };
        ASSERT_NO_THROW(game.Run(step.line, moment));
        for (const std::string& name : step.changes)
            EXPECT_NE(quiet.at(name), lineBefore.at(name)) << step.line << " did not save " << name;
        if (step.changes.size() > 1) {
            EXPECT_TRUE(together) << step.line << " saved its files at different moments";
        }
    }
    std::cout << "kill points checked: " << killPoints << "\n";
    for (const std::string& line : game.lines) EXPECT_EQ(line.find("could not write"), std::string::npos) << line;
    for (const std::string& line : startLog) EXPECT_EQ(line.find("cannot be read"), std::string::npos) << line;
    fs::remove_all(folder);
}

// A record that reads oddly with no clean backup is put right at a start, its bytes kept aside: a kill
// at any instant of that leaves the record in its place, as it was or as it reads, and its bytes
// somewhere, never a folder where the next start would find no record and begin a new one.
TEST(KillPoints, AKillWhileAnOddRecordIsPutRightLeavesItInPlaceAndItsBytesKept) {
    KillPointCalls calls;
    TestEngine t(calls);
    calls.Watch(t.folder);
    std::string odd = kSeed.at(kPlayer);
    odd.replace(odd.find("1000000"), 7, "\"1000000\"");
    t.WriteFile(kPlayer, odd);
    t.engine.KeepAlive(std::make_unique<PlayerSys>());
    t.Frame();

    const std::vector<Folder> kills = calls.Take();
    ASSERT_GE(kills.size(), 2u) << "the repair changes the folder in several steps";
    for (const Folder& left : kills) {
        ASSERT_EQ(left.count(kPlayer), 1u) << "no record to start from";
        const std::optional<engine::JsonObject> record = engine::Json::Parse(left.at(kPlayer));
        ASSERT_TRUE(record);
        EXPECT_EQ(engine::Json::ReadInt(*record, "Hp"), 120);
        bool kept = false;
        for (const auto& [name, bytes] : left) kept = kept || bytes == odd;
        EXPECT_TRUE(kept) << "the odd bytes are gone";
    }
}

}  // namespace
