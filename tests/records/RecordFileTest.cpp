#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <sys/stat.h>

#include "engine/SaveTogether.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/RecordFile.h"
#include "records/RecordTexts.h"
#include "records/Soul_system.h"
#include "support/FailingFileCalls.h"

namespace {

// One of the three records, as the damaged-file cases need it.
struct Record {
    const char* name;
    const char* file;
    const char* title;
    std::function<void(engine::Engine&)> keep;
    std::string newText;   // what a first start writes
    std::string goodText;  // a good copy, in the order the record writes it
    const char* probe;     // one of its numbers
};

const Record kRecords[] = {
    {"PlayerSys", PlayerSys::kFileName, "角色資料",
     [](engine::Engine& e) { e.KeepAlive(std::make_unique<PlayerSys>()); }, RecordTexts::NewPlayer(),
     R"({"name":"艾琳","RebirthTime":1,"Hp":120,"Mp":70,"Stamina":15,"Speed":12,"Power":14,"Luk":9,)"
     R"("Bluemana":4321,"Redmana":5,"LastLoadTime":0,"TimeSet":0,"gender":1,"Gevent":1,"Timeline":3,)"
     R"("Tips":1,"L_mana":2,"L_hp":0,"L_mp":0,"L_stamina":0,"L_power":0,"L_speed":0,"L_luk":0,)"
     R"("Bgm_on":0,"Sfx_on":1,"PendingStory":0,"SeenStory":0})",
     "Bluemana"},
    {"Player_materials", Player_materials::kFileName, "道具資料",
     [](engine::Engine& e) { e.KeepAlive(std::make_unique<Player_materials>()); }, RecordTexts::NewInventory(),
     RecordTexts::Inventory({{"Skill01", 1009}, {"M1000", 1}, {"M1009", 1}, {"M1203", 4}}), "M1203"},
    {"Soul_system", Soul_system::kFileName, "靈魂資料",
     [](engine::Engine& e) { e.KeepAlive(std::make_unique<Soul_system>()); }, RecordTexts::NewSoul(),
     R"({"Soul1":3,"Soul1_":120,"Soul2":1,"Soul2_":0,"Soul3":0,"Soul3_":0})", "Soul1_"},
};

// Something wrong standing where a save should be: bytes that are no good
// save, or an entry that is not a regular file at all.
struct Damage {
    const char* name;
    std::string bytes;  // written as the file, unless `make` builds the entry
    // An empty function tests false, which is how Make and the checks tell the byte cases from the
    // entries built here.
    std::function<void(const std::filesystem::path&)> make;
};

// Nested(2) gives {"a":[[]]}. It is well-formed JSON at every depth, so the TooDeep case can be
// refused for its depth alone: 40 arrays inside one object.
std::string Nested(int depth) { return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

// Texts with a NUL inside pass their length, 11 and 16 bytes, because a plain literal would end at
// the first NUL; TrailingNul would then shrink to the valid {"Hp":5}. Oversize wraps kMaxFileBytes
// letters in 11 more bytes, so it is valid JSON just past the limit.
const Damage kDamages[] = {
    {"NotJson", "not json at all", {}},
    {"JsonArray", "[1,2,3]", {}},
    {"Truncated", "{\"name\":\"艾琳\",\"Hp\":12", {}},
    {"Empty", "", {}},
    {"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11), {}},
    {"TrailingNul", std::string("{\"Hp\":5}\0garbage", 16), {}},
    {"TrailingText", "{\"Hp\":5} {\"Hp\":6}", {}},
    {"InvalidUtf8", "{\"name\":\"\xff\xfe\"}", {}},
    {"TooDeep", Nested(40), {}},
    {"Oversize", "{\"name\":\"" + std::string(engine::DataFolder::kMaxFileBytes, 'x') + "\"}", {}},
    {"Directory", "", [](const auto& p) { std::filesystem::create_directory(p); }},
    {"Fifo", "", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"DanglingLink", "", [](const auto& p) { std::filesystem::create_symlink(p.string() + ".nowhere", p); }},
    {"LinkToDevice", "", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
};

// GoogleTest finds these overloads through the argument's type; without them a failing case would
// be printed as raw bytes.
void PrintTo(const Record& r, std::ostream* os) { *os << r.name; }
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

void Make(TestEngine& t, const Damage& damage, const std::string& name) {
    if (damage.make) damage.make(t.data.PathOf(name));
    else t.WriteFile(name, damage.bytes);
}

bool Stands(const TestEngine& t, const std::string& name) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link still counts as standing, where
    // exists() would follow it and say no.
    return std::filesystem::symlink_status(t.data.PathOf(name), ec).type() != std::filesystem::file_type::not_found;
}

bool Logged(const TestEngine& t, const std::string& prefix, const std::string& part) {
    return std::any_of(t.lines.begin(), t.lines.end(), [&](const std::string& line) {
        // rfind with position 0 can match only at the start, so this is a prefix test; both pieces
        // must be in the same line.
        return line.rfind(prefix, 0) == 0 && line.find(part) != std::string::npos;
    });
}

// No temporary file is left behind.
void ExpectNoStrays(const TestEngine& t) {
    for (const std::string& entry : t.Entries()) EXPECT_EQ(entry.find(".tmp"), std::string::npos) << entry;
}

// A JSON object that is no record as the game writes it, made from a good copy at its probe key.
struct OddShape {
    const char* name;
    std::function<void(engine::JsonObject& object, const std::string& probe)> make;
};

const OddShape kOddShapes[] = {
    {"NumberAsText", [](auto& o, const auto& key) { o[key] = std::to_string(o[key].template get<int>()); }},
    {"EmptyObject", [](auto& o, const auto&) { o = engine::JsonObject::object(); }},
    {"FieldIsAnObject", [](auto& o, const auto& key) { o[key] = engine::JsonObject{{"value", o[key]}}; }},
    {"RequiredKeyMissing", [](auto& o, const auto& key) { o.erase(key); }},
    {"ArrayValue", [](auto& o, const auto& key) { o[key] = engine::JsonObject::array({o[key]}); }},
};

void PrintTo(const OddShape& s, std::ostream* os) { *os << s.name; }

std::string OddText(const Record& record, const OddShape& shape) {
    engine::JsonObject object = *engine::Json::Parse(record.goodText);
    shape.make(object, record.probe);
    return engine::Json::Write(object);
}

// What the record holds after reading the odd file as it stands, in its own order: the good values,
// save that each one the odd file does not hold as written reads as 0 (or no name).
std::string ReadAsItStands(const Record& record, const OddShape& shape) {
    engine::JsonObject good = *engine::Json::Parse(record.goodText);
    const engine::JsonObject odd = *engine::Json::Parse(OddText(record, shape));
    for (auto& [key, value] : good.items())
        if (!odd.contains(key) || odd[key] != value) value = value.is_string() ? engine::JsonObject("") : engine::JsonObject(0);
    return engine::Json::Write(good);
}

// The same members whatever their order.
bool SameMembers(const std::string& a, const std::string& b) {
    return nlohmann::json::parse(a, nullptr, false) == nlohmann::json::parse(b, nullptr, false);
}

enum class Backup { None, Good, Damaged, NotAFile, Odd };

const char* kBackupNames[] = {"NoBackup", "GoodBackup", "DamagedBackup", "FifoBackup", "OddBackup"};

// An odd backup: a good copy with its probe written as text.
std::string OddBackup(const Record& record) { return OddText(record, kOddShapes[0]); }

// What the main file holds once a start found it damaged or missing and took the backup, if any.
std::string Restored(const Record& record, Backup backup) {
    if (backup == Backup::Good) return record.goodText;
    // An odd copy comes back as it reads.
    if (backup == Backup::Odd) return ReadAsItStands(record, kOddShapes[0]);
    return record.newText;
}

void MakeBackup(TestEngine& t, const Record& record, Backup backup) {
    const std::string name = std::string(record.file) + ".bak";
    if (backup == Backup::Good) t.WriteFile(name, record.goodText);
    if (backup == Backup::Damaged) t.WriteFile(name, "{oops");
    if (backup == Backup::Odd) t.WriteFile(name, OddBackup(record));
    if (backup == Backup::NotAFile) {
        ASSERT_EQ(::mkfifo(t.data.PathOf(name).c_str(), 0644), 0);
    }
}

// The stamp comes from the set clock, 2026-01-02 10:00:00.
constexpr const char* kAside = ".damaged-20260102-100000";

// A backup that is no good copy is kept aside too, so the next save cannot replace its bytes.
void ExpectBackupKeptAside(const TestEngine& t, const Record& record, Backup backup) {
    const std::string bak = std::string(record.file) + ".bak";
    if (backup == Backup::Damaged) {
        EXPECT_EQ(t.ReadFile(bak + kAside), "{oops");
    }
    if (backup == Backup::NotAFile) {
        EXPECT_TRUE(Stands(t, bak + kAside));
    }
    if (backup == Backup::Odd) {
        EXPECT_EQ(t.ReadFile(bak + kAside), OddBackup(record));
    }
}

using Case = std::tuple<Record, Damage, Backup>;

class RecordFileDamaged : public ::testing::TestWithParam<Case> {};

TEST_P(RecordFileDamaged, IsKeptAsideAndTheGameGoesOnWithTheBackupOrANewRecord) {
    const auto& [record, damage, backup] = GetParam();
    TestEngine t;
    const std::string file = record.file;
    Make(t, damage, file);
    MakeBackup(t, record, backup);

    record.keep(t.engine);
    t.Frame();

    const std::string aside = file + kAside;
    ASSERT_TRUE(Stands(t, aside));
    if (!damage.make) {
        EXPECT_EQ(t.ReadFile(aside), damage.bytes);
    }
    ExpectBackupKeptAside(t, record, backup);

    const bool restored = backup == Backup::Good || backup == Backup::Odd;
    EXPECT_EQ(t.ReadFile(file), Restored(record, backup));
    const std::string notice = std::string("存檔「") + record.title + "」已損毀，原檔已另存，" +
                               (restored ? "已改用上次的備份。" : "已建立新的紀錄。");
    EXPECT_EQ(t.engine.TakeNotices(), std::vector<std::string>{notice});
    EXPECT_TRUE(Logged(t, "save file " + file, "kept as " + aside));

    // The record took the good copy's values: saving them writes the same text again.
    t.engine.Quit();
    EXPECT_EQ(t.ReadFile(file), Restored(record, backup));
    EXPECT_FALSE(t.engine.HasNotices());
    ExpectNoStrays(t);
}

// Builds names such as PlayerSys_NotJson_NoBackup. GoogleTest needs them unique and made of
// letters, digits and underscores, so the name fields in the tables must keep to that.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_" +
           kBackupNames[static_cast<int>(std::get<2>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(RecordFile, RecordFileDamaged,
                         ::testing::Combine(::testing::ValuesIn(kRecords), ::testing::ValuesIn(kDamages),
                                            ::testing::Values(Backup::None, Backup::Good, Backup::Damaged,
                                                              Backup::NotAFile, Backup::Odd)),
                         CaseName);

using MissingCase = std::tuple<Record, Backup>;

class RecordFileMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(RecordFileMissing, TheLastGoodCopyComesBackAndOnlyAFirstStartIsSilent) {
    const auto& [record, backup] = GetParam();
    TestEngine t;
    MakeBackup(t, record, backup);

    record.keep(t.engine);
    t.Frame();

    ExpectBackupKeptAside(t, record, backup);
    const bool restored = backup == Backup::Good || backup == Backup::Odd;
    EXPECT_EQ(t.ReadFile(record.file), Restored(record, backup));
    std::vector<std::string> notices;
    if (backup != Backup::None)
        notices.push_back(std::string("存檔「") + record.title + "」遺失，" +
                          (restored ? "已改用上次的備份。" : "已建立新的紀錄。"));
    EXPECT_EQ(t.engine.TakeNotices(), notices);
    // The backup is not replaced by the record it was just restored to: a good copy stays where it
    // was, an odd one was kept aside, and quitting rewrites no file that already holds its text.
    if (restored) {
        t.engine.Quit();
        const std::string bak = std::string(record.file) + ".bak";
        if (backup == Backup::Good) EXPECT_EQ(t.ReadFile(bak), Restored(record, backup));
        else EXPECT_EQ(t.data.Kind(bak), engine::DataFolder::Entry::Missing);
    }
    ExpectNoStrays(t);
}

INSTANTIATE_TEST_SUITE_P(RecordFile, RecordFileMissing,
                         ::testing::Combine(::testing::ValuesIn(kRecords),
                                            ::testing::Values(Backup::None, Backup::Good, Backup::Damaged,
                                                              Backup::NotAFile, Backup::Odd)),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    kBackupNames[static_cast<int>(std::get<1>(info.param))];
                         });

using OddCase = std::tuple<Record, OddShape, Backup>;

class RecordFileOdd : public ::testing::TestWithParam<OddCase> {};

TEST_P(RecordFileOdd, IsKeptAsideTheBackupOrTheFileAsItReadsIsUsedAndTheNextStartIsQuiet) {
    const auto& [record, shape, backup] = GetParam();
    TestEngine t;
    const std::string file = record.file, bak = file + ".bak";
    const std::string odd = OddText(record, shape);
    t.WriteFile(file, odd);
    MakeBackup(t, record, backup);
    // Only a good copy is better than the newer file.
    const bool withBackup = backup == Backup::Good;

    record.keep(t.engine);
    t.Frame();

    EXPECT_EQ(t.ReadFile(file + kAside), odd);
    ExpectBackupKeptAside(t, record, backup);
    EXPECT_EQ(t.engine.TakeNotices(),
              std::vector<std::string>{std::string("存檔「") + record.title + "」內容有誤，原檔已另存，" +
                                       (withBackup ? "已改用上次的備份。" : "有誤的項目已重設，其餘照常載入。")});
    const std::string loaded = withBackup ? record.goodText : ReadAsItStands(record, shape);
    EXPECT_TRUE(SameMembers(t.ReadFile(file), loaded)) << t.ReadFile(file);

    // A second start reads the file in place without a word and takes the same values.
    record.keep(t.engine);
    t.Frame();
    EXPECT_FALSE(t.engine.HasNotices());

    // Quitting keeps what was loaded, and no backup left behind is an odd file: the good copy stays,
    // and with none there is no backup, or only the clean record written back in place.
    t.engine.Quit();
    EXPECT_EQ(t.ReadFile(file), loaded);
    if (withBackup || t.data.Kind(bak) != engine::DataFolder::Entry::Missing) {
        EXPECT_TRUE(SameMembers(t.ReadFile(bak), loaded)) << t.ReadFile(bak);
    }
    ExpectNoStrays(t);
}

INSTANTIATE_TEST_SUITE_P(RecordFile, RecordFileOdd,
                         ::testing::Combine(::testing::ValuesIn(kRecords), ::testing::ValuesIn(kOddShapes),
                                            ::testing::Values(Backup::None, Backup::Good, Backup::Odd)),
                         [](const ::testing::TestParamInfo<OddCase>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
                                    "_" + kBackupNames[static_cast<int>(std::get<2>(info.param))];
                         });

TEST(RecordFile, AnOddFileIsLoggedByItsFirstOddMemberAndWrittenBackAsItReads) {
    TestEngine t;
    using Kind = RecordShape::Kind;
    const RecordFile file("/Some.json", "角色資料",
                          RecordShape().Add("a", Kind::Number).Add("b", Kind::String).Add("c", Kind::Number));
    t.WriteFile("/Some.json", R"({"a":"1","c":[2],"d":true})");
    const auto object = file.Read(t.engine);
    ASSERT_TRUE(object);
    EXPECT_EQ(engine::Json::ReadInt(*object, "a"), 0);
    EXPECT_TRUE(t.HasLine("save file /Some.json has \"a\" as string, not number (and 2 more odd members); its bytes "
                          "were kept as /Some.json.damaged-20260102-100000; read as it stands, odd members as empty"));
    EXPECT_EQ(t.ReadFile("/Some.json"), R"({"a":0,"c":0,"d":true,"b":""})");
}

// A record read whole or not at all (the offline timer's moment): an odd file or copy is no record.
TEST(RecordFile, ARecordReadWholeTakesNothingFromAnOddFileOrCopy) {
    struct Case {
        const char* name;
        std::string main, bak;
    };
    for (const Case& c : {Case{"OddFile", R"({"a":"1"})", ""}, Case{"DamagedFileOddCopy", "{oops", R"({"a":"1"})"}}) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        const RecordFile file("/Some.json", "修煉時間紀錄", RecordShape().Add("a", RecordShape::Kind::Number).WholeOnly());
        t.WriteFile("/Some.json", c.main);
        if (!c.bak.empty()) t.WriteFile("/Some.json.bak", c.bak);
        EXPECT_FALSE(file.Read(t.engine));
        EXPECT_EQ(t.engine.TakeNotices(), std::vector<std::string>{"存檔「修煉時間紀錄」已損毀，原檔已另存，已建立新的紀錄。"});
        EXPECT_EQ(t.ReadFile(std::string("/Some.json") + kAside), c.main);
        if (!c.bak.empty()) {
            EXPECT_EQ(t.ReadFile(std::string("/Some.json.bak") + kAside), c.bak);
        }
        EXPECT_FALSE(Stands(t, "/Some.json"));
    }
}

// The clock stands still, so all three files ask for the same aside name. The first gets it plain
// and the next ones get -2 and -3, so no earlier bytes are overwritten. Each Read moves the file
// away, which clears the place for the next write.
TEST(RecordFile, TwoDamagedStartsInOneSecondKeepBothFiles) {
    TestEngine t;
    const RecordFile file("/Some.json", "角色資料");
    t.WriteFile("/Some.json", "first damage");
    EXPECT_FALSE(file.Read(t.engine));
    t.WriteFile("/Some.json", "second damage");
    EXPECT_FALSE(file.Read(t.engine));
    t.WriteFile("/Some.json", "third damage");
    EXPECT_FALSE(file.Read(t.engine));
    EXPECT_EQ(t.ReadFile(std::string("/Some.json") + kAside), "first damage");
    EXPECT_EQ(t.ReadFile(std::string("/Some.json") + kAside + "-2"), "second damage");
    EXPECT_EQ(t.ReadFile(std::string("/Some.json") + kAside + "-3"), "third damage");
}

TEST(RecordFile, AnUnreadableFileIsKeptAsideAndTheBackupIsUsed) {
    FailingFileCalls calls;
    TestEngine t(calls);
    const RecordFile file("/Some.json", "角色資料");
    t.WriteFile("/Some.json", R"({"a":2})");
    t.WriteFile("/Some.json.bak", R"({"a":1})");
    // Armed only after both files are written. Just the first open fails, so the main file cannot
    // be read while the backup still can.
    calls.Arm(FailingFileCalls::Call::Open, 1, false, EACCES);
    auto object = file.Read(t.engine);
    ASSERT_TRUE(object);
    // The main file holds 2 and the backup 1, so the value shows which one was read.
    EXPECT_EQ(engine::Json::ReadInt(*object, "a"), 1);
    EXPECT_EQ(t.ReadFile(std::string("/Some.json") + kAside), R"({"a":2})");
    EXPECT_TRUE(t.HasLine("save file /Some.json could not be read (open: Permission denied); its bytes were kept as "
                          "/Some.json.damaged-20260102-100000; restored the last good copy"));
}

// One way for a save's system calls to fail, and what the player must see.
struct WriteFault {
    const char* name;
    // Calls are counted by kind: in one save the first rename makes the backup and the second puts
    // the new file in place, while the first fsync is the file's and the second the folder's.
    FailingFileCalls::Call call;
    int nth;      // the Nth call of that kind in the save fails...
    bool always;  // ...and every later one
    int error;
    bool saveFails;        // the save reports failure
    // Usually the old text. A failed folder sync comes after the rename, so the new text is
    // already there although the save reports failure.
    std::string mainAfter;  // what the main file holds after the failed save
    std::string cause;      // the player's words for it
};

void PrintTo(const WriteFault& f, std::ostream* os) { *os << f.name; }

using Call = FailingFileCalls::Call;
// Defined above the fault table because it copies them, and objects in one file are initialised in
// the order they are written.
const std::string kOld = R"({"a":2})";
const std::string kNew = R"({"a":3})";

const WriteFault kWriteFaults[] = {
    {"OpenOnReadOnlyFolder", Call::Open, 1, true, EROFS, true, kOld, "存檔資料夾無法寫入"},
    {"WriteOnFullDisk", Call::Write, 1, true, ENOSPC, true, kOld, "儲存空間已滿"},
    {"WriteOnFullDiskOnce", Call::Write, 1, false, ENOSPC, true, kOld, "儲存空間已滿"},
    {"FsyncIoError", Call::Fsync, 1, false, EIO, true, kOld, "裝置讀寫錯誤"},
    {"CloseReportsLateError", Call::Close, 1, false, EDQUOT, true, kOld, "儲存空間已滿"},
    {"RenameIntoPlace", Call::Rename, 2, true, EACCES, true, kOld, "存檔資料夾無法寫入"},
    {"FolderSyncIoError", Call::Fsync, 2, false, EIO, true, kNew, "裝置讀寫錯誤"},
    {"FolderIsAFile", Call::Open, 1, true, ENOTDIR, true, kOld, "存檔資料夾不是資料夾或無法使用"},
    {"FolderGone", Call::Open, 1, true, ENOENT, true, kOld, "存檔資料夾不是資料夾或無法使用"},
    {"LinkLoop", Call::Open, 1, true, ELOOP, true, kOld, "存檔資料夾不是資料夾或無法使用"},
    {"NoDescriptorLeft", Call::Open, 1, false, EMFILE, true, kOld, "系統資源不足"},
    {"OddError", Call::Write, 1, false, EBADF, true, kOld, "發生未預期的系統錯誤"},
    // The backup is a convenience: losing it must not lose the save.
    {"BackupLink", Call::Link, 1, true, EPERM, false, kNew, ""},
    {"BackupRename", Call::Rename, 1, false, EIO, false, kNew, ""},
};

class RecordFileWriteFault : public ::testing::TestWithParam<WriteFault> {};

// Saves 2, 3, 4 and 5 in turn, with the fault armed before 3 and lifted before 5. A one-time
// failure is told at 3 and its recovery at 4; a lasting one is told at 3, stays silent at 4 and
// recovers at 5.
TEST_P(RecordFileWriteFault, OldFileStaysThePlayerIsToldOnceAndTheNextSaveRetries) {
    const WriteFault& fault = GetParam();
    FailingFileCalls calls;
    TestEngine t(calls);
    const RecordFile file("/Some.json", "角色資料");
    t.WriteFile("/Some.json", R"({"a":1})");
    // This good save leaves 2 in the main file and 1 in the backup, so both exist before the fault
    // strikes.
    ASSERT_TRUE(file.Write(t.engine, engine::JsonObject{{"a", 2}}));

    calls.Arm(fault.call, fault.nth, fault.always, fault.error);
    EXPECT_EQ(file.Write(t.engine, engine::JsonObject{{"a", 3}}), !fault.saveFails);
    EXPECT_EQ(t.ReadFile("/Some.json"), fault.mainAfter);
    // The exact list also proves that the broken save removed its temporary file.
    EXPECT_EQ(t.Entries(), (std::vector<std::string>{"Some.json", "Some.json.bak"}));
    std::vector<std::string> told;
    if (fault.saveFails) told.push_back("無法存檔「角色資料」：" + fault.cause + "。遊戲會在下次存檔時再試，在那之前的進度可能無法保留。");
    EXPECT_EQ(t.engine.TakeNotices(), told);
    if (fault.saveFails) {
        // The log carries the system's own error text, while the player gets the plain wording
        // from the table.
        EXPECT_TRUE(Logged(t, "could not write save file /Some.json (", std::strerror(fault.error)));
    }

    // The next save tries again; a streak of failures is told only once.
    const bool secondFails = fault.saveFails && fault.always;
    EXPECT_EQ(file.Write(t.engine, engine::JsonObject{{"a", 4}}), !secondFails);
    std::vector<std::string> second;
    if (fault.saveFails && !secondFails) second.push_back("存檔「角色資料」已恢復正常。");
    EXPECT_EQ(t.engine.TakeNotices(), second);

    calls.Disarm();
    EXPECT_TRUE(file.Write(t.engine, engine::JsonObject{{"a", 5}}));
    EXPECT_EQ(t.ReadFile("/Some.json"), R"({"a":5})");
    // One notice is due only if the save before this one failed: the message that saving works
    // again.
    EXPECT_EQ(t.engine.TakeNotices().size(), secondFails ? 1u : 0u);
    ExpectNoStrays(t);
}

INSTANTIATE_TEST_SUITE_P(RecordFile, RecordFileWriteFault, ::testing::ValuesIn(kWriteFaults),
                         [](const ::testing::TestParamInfo<WriteFault>& info) { return std::string(info.param.name); });

TEST(RecordFile, AHealthyFileIsReadWithoutNoticeAndABackupAppearsOnTheNextSave) {
    TestEngine t;
    const RecordFile file("/Some.json", "角色資料");
    t.WriteFile("/Some.json", R"({"a":1})");
    auto object = file.Read(t.engine);
    ASSERT_TRUE(object);
    EXPECT_EQ(engine::Json::ReadInt(*object, "a"), 1);
    EXPECT_TRUE(file.Write(t.engine, engine::JsonObject{{"a", 2}}));
    EXPECT_EQ(t.ReadFile("/Some.json"), R"({"a":2})");
    // The backup holds what the main file held before this save, so it is one save behind.
    EXPECT_EQ(t.ReadFile("/Some.json.bak"), R"({"a":1})");
    EXPECT_FALSE(t.engine.HasNotices());
}

TEST(RecordFile, AFolderThatDiscardsWritesKeepsEveryFileAsItWasAndTheSaveSucceeds) {
    TestEngine t;
    const RecordFile file("/Some.json", "角色資料");
    t.WriteFile("/Some.json", R"({"a":1})");
    t.engine.Data().DiscardWrites();
    EXPECT_TRUE(file.Write(t.engine, engine::JsonObject{{"a", 2}}));
    {
        engine::SaveTogether together(t.engine.Data());
        EXPECT_TRUE(file.Write(t.engine, engine::JsonObject{{"a", 3}}));
    }
    EXPECT_FALSE(t.engine.Data().Replace("/Other.json", "x"));
    EXPECT_EQ(t.ReadFile("/Some.json"), R"({"a":1})");
    EXPECT_FALSE(t.engine.Data().Exists("/Some.json.bak"));
    EXPECT_FALSE(t.engine.Data().Exists("/Other.json"));
    EXPECT_FALSE(t.engine.HasNotices());
}

TEST(RecordFile, NoFileIsNoObjectAndNoNotice) {
    TestEngine t;
    EXPECT_FALSE(RecordFile("/Some.json", "角色資料").Read(t.engine));
    EXPECT_FALSE(t.engine.HasNotices());
}

TEST(RecordFile, StampIsDateDashTime) {
    // Single digits are padded to two, so month 3 becomes 03 and 7:05:01 becomes 070501, which
    // keeps every stamp the same length.
    EXPECT_EQ(RecordFile::Stamp(engine::DateTime{2026, 3, 9, 7, 5, 1}), "20260309-070501");
}

}  // namespace
