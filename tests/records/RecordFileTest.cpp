#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/RecordFile.h"
#include "records/RecordTexts.h"
#include "records/Soul_system.h"

namespace {

// One of the three records, as the damaged-file cases need it.
struct Record {
    const char* name;
    const char* file;
    const char* title;
    std::function<void(engine::Engine&)> keep;
    std::string newText;   // what a first start writes
    std::string goodText;  // a good copy, in the order the record writes it
};

const Record kRecords[] = {
    {"PlayerSys", PlayerSys::kFileName, "角色資料",
     [](engine::Engine& e) { e.KeepAlive(std::make_unique<PlayerSys>()); }, RecordTexts::kNewPlayer,
     R"({"name":"艾琳","RebirthTime":1,"Hp":120,"Mp":70,"Stamina":15,"Speed":12,"Power":14,"Luk":9,)"
     R"("Bluemana":4321,"Redmana":5,"LastLoadTime":0,"TimeSet":0,"gender":1,"Gevent":1,"Timeline":3,)"
     R"("Tips":1,"L_mana":2,"L_hp":0,"L_mp":0,"L_stamina":0,"L_power":0,"L_speed":0,"L_luk":0,)"
     R"("Bgm_on":0,"Sfx_on":1})"},
    {"Player_materials", Player_materials::kFileName, "道具資料",
     [](engine::Engine& e) { e.KeepAlive(std::make_unique<Player_materials>()); }, RecordTexts::NewInventory(),
     RecordTexts::Inventory({{"Skill01", 1009}, {"M1000", 1}, {"M1009", 1}, {"M1203", 4}})},
    {"Soul_system", Soul_system::kFileName, "靈魂資料",
     [](engine::Engine& e) { e.KeepAlive(std::make_unique<Soul_system>()); }, RecordTexts::kNewSoul,
     R"({"Soul1":3,"Soul1_":120,"Soul2":1,"Soul2_":0,"Soul3":0,"Soul3_":0})"},
};

struct Damage {
    const char* name;
    const char* bytes;
};

const Damage kDamages[] = {
    {"NotJson", "not json at all"},
    {"JsonArray", "[1,2,3]"},
    {"Truncated", "{\"name\":\"艾琳\",\"Hp\":12"},
    {"Empty", ""},
};

void PrintTo(const Record& r, std::ostream* os) { *os << r.name; }
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

enum class Backup { None, Good, Damaged };

using Case = std::tuple<Record, Damage, Backup>;

class RecordFileDamaged : public ::testing::TestWithParam<Case> {};

TEST_P(RecordFileDamaged, IsKeptAsideAndTheGameGoesOnWithTheBackupOrANewRecord) {
    const auto& [record, damage, backup] = GetParam();
    TestEngine t;
    const std::string file = record.file;
    t.WriteFile(file, damage.bytes);
    if (backup == Backup::Good) t.WriteFile(file + ".bak", record.goodText);
    if (backup == Backup::Damaged) t.WriteFile(file + ".bak", "{oops");

    record.keep(t.engine);
    t.Frame();

    // The stamp comes from the set clock, 2026-01-02 10:00:00.
    const std::string aside = file + ".damaged-20260102-100000";
    ASSERT_TRUE(t.data.Exists(aside));
    EXPECT_EQ(t.ReadFile(aside), damage.bytes);

    const bool restored = backup == Backup::Good;
    EXPECT_EQ(t.ReadFile(file), restored ? record.goodText : record.newText);
    const std::string notice = std::string("存檔「") + record.title + "」已損毀，" +
                               (restored ? "已改用上次的備份。" : "已建立新的紀錄。");
    EXPECT_EQ(t.engine.TakeNotices(), std::vector<std::string>{notice});
    const std::string logged = "save file " + file;
    EXPECT_TRUE(std::any_of(t.lines.begin(), t.lines.end(), [&](const std::string& line) {
        return line.rfind(logged, 0) == 0 && line.find("kept as " + aside) != std::string::npos;
    }));

    // The record took the good copy's values: saving them writes the same text again.
    t.engine.Quit();
    EXPECT_EQ(t.ReadFile(file), restored ? record.goodText : record.newText);
    EXPECT_FALSE(t.engine.HasNotices());
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const char* backups[] = {"NoBackup", "GoodBackup", "DamagedBackup"};
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_" +
           backups[static_cast<int>(std::get<2>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(RecordFile, RecordFileDamaged,
                         ::testing::Combine(::testing::ValuesIn(kRecords), ::testing::ValuesIn(kDamages),
                                            ::testing::Values(Backup::None, Backup::Good, Backup::Damaged)),
                         CaseName);

TEST(RecordFile, AHealthyFileIsReadWithoutNoticeAndABackupAppearsOnTheNextSave) {
    TestEngine t;
    const RecordFile file("/Some.json", "角色資料");
    t.WriteFile("/Some.json", R"({"a":1})");
    auto object = file.Read(t.engine);
    ASSERT_TRUE(object);
    EXPECT_EQ(engine::Json::ReadInt(*object, "a"), 1);
    EXPECT_TRUE(file.Write(t.engine, engine::JsonObject{{"a", 2}}));
    EXPECT_EQ(t.ReadFile("/Some.json"), R"({"a":2})");
    EXPECT_EQ(t.ReadFile("/Some.json.bak"), R"({"a":1})");
    EXPECT_FALSE(t.engine.HasNotices());
}

TEST(RecordFile, NoFileIsNoObjectAndNoNotice) {
    TestEngine t;
    EXPECT_FALSE(RecordFile("/Some.json", "角色資料").Read(t.engine));
    EXPECT_FALSE(t.engine.HasNotices());
}

TEST(RecordFile, StampIsDateDashTime) {
    EXPECT_EQ(RecordFile::Stamp(engine::DateTime{2026, 3, 9, 7, 5, 1}), "20260309-070501");
}

}  // namespace
