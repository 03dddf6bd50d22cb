#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>

#include "e2e/GameRun.h"

namespace {

const std::string kNewPlayer =
    R"({"name":"","RebirthTime":0,"Hp":80,"Mp":60,"Stamina":10,"Speed":10,"Power":10,"Luk":10,)"
    R"("Bluemana":500,"Redmana":0,"LastLoadTime":0,"TimeSet":0,"gender":0,"Gevent":0,"Timeline":0,)"
    R"("Tips":0,"L_mana":0,"L_hp":0,"L_mp":0,"L_stamina":0,"L_power":0,"L_speed":0,"L_luk":0,)"
    R"("Bgm_on":0,"Sfx_on":0,"PendingStory":0,"SeenStory":0})";

const std::string kNewSoul = R"({"Soul1":0,"Soul1_":0,"Soul2":0,"Soul2_":0,"Soul3":0,"Soul3_":0})";

std::string NewInventory() {
    std::string text = R"({"Skill01":0,"Skill02":0,"Skill03":0)";
    auto add = [&](int from, int to) {
        for (int n = from; n <= to; ++n) text += ",\"M" + std::to_string(n) + "\":" + (n == 1000 ? "1" : "0");
    };
    add(1000, 1057);
    add(1100, 1146);
    add(1200, 1229);
    add(1300, 1304);
    return text + "}";
}

// A returning player's record (past the opening story) with the given fields replaced.
std::string ReturningPlayer(const std::string& extra) {
    return R"({"name":"艾琳","RebirthTime":1,"Hp":120,"Mp":70,"Stamina":15,"Speed":12,"Power":14,"Luk":9,)"
           R"("Bluemana":1500000000,"Redmana":5,"gender":1,"Gevent":1,"Timeline":3)" +
           extra + "}";
}

TEST(SaveFilesE2e, NewGameWritesTheThreeFilesInTheirExactFormats) {
    GameRun run;
    ASSERT_EQ(run.Run("wait 0.2\n"), 0) << run.err;
    EXPECT_EQ(run.File("VornStoryPlayerSys.json"), kNewPlayer);
    EXPECT_EQ(run.File("VornStoryPlayerMtr.json"), NewInventory());
    EXPECT_EQ(run.File("VornStoryPlayerMtrSoul.json"), kNewSoul);
}

TEST(SaveFilesE2e, HandEditedValuesOverTheCapsAndMissingKeysLoadClampedAndZero) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", ReturningPlayer(R"(,"Hp":12000000,"Luk":9999999)"));
    run.WriteFile("VornStoryPlayerMtr.json", R"({"M1000":1,"M1201":7,"Skill01":1000})");
    ASSERT_EQ(run.Run("tap title/enter\nwait 2\n"
                      "expect home/name 艾琳\n"
                      "expect home/hp HP 9,999,999\n"
                      "expect home/luk 9,999,999\n"
                      "expect home/bluemana 999,999,999\n"
                      "expect home/redmana 5\n"
                      "quit\n"),
              0)
        << run.err;
    const std::string player = run.File("VornStoryPlayerSys.json");
    EXPECT_NE(player.find(R"("Hp":9999999,)"), std::string::npos) << player;
    EXPECT_NE(player.find(R"("Bluemana":999999999,)"), std::string::npos) << player;
    EXPECT_NE(player.find(R"("Tips":0,)"), std::string::npos) << player;
    const std::string inventory = run.File("VornStoryPlayerMtr.json");
    EXPECT_EQ(inventory.rfind(R"({"Skill01":1000,"Skill02":0,"Skill03":0,"M1000":1,)", 0), 0u) << inventory;
    EXPECT_NE(inventory.find(R"("M1201":7,)"), std::string::npos);
}

TEST(SaveFilesE2e, DamagedFileIsKeptAsideAndTheGameStillStarts) {
    GameRun run;
    const std::string damaged = "{\"name\":\"艾琳\",\"Hp\":12";  // cut off mid-write
    run.WriteFile("VornStoryPlayerSys.json", damaged);
    ASSERT_EQ(run.Run("wait 0.2\nexpect notice/ok 確定\ntap notice/ok\ntap title/enter\nwait 2\ndump\n"), 0)
        << run.err;
    auto aside = run.FilesStartingWith("VornStoryPlayerSys.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(run.File(aside[0]), damaged);
    // The new record, with the opening chapter marked seen as it began.
    std::string opened = kNewPlayer;
    opened.replace(opened.find(R"("SeenStory":0)"), 13, R"("SeenStory":1)");
    EXPECT_EQ(run.File("VornStoryPlayerSys.json"), opened);
    // A new record has not seen the opening story: the way in leads to the story screen.
    EXPECT_NE(run.out.find(R"({"screen":1,)"), std::string::npos) << run.out;
}

TEST(SaveFilesE2e, DamagedFileFallsBackToTheLastGoodCopy) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", "not json at all");
    run.WriteFile("VornStoryPlayerSys.json.bak", ReturningPlayer(",\"Bluemana\":4321"));
    ASSERT_EQ(run.Run("tap notice/ok\ntap title/enter\nwait 2\nexpect home/bluemana 4,321\n"), 0) << run.err;
    EXPECT_NE(run.File("VornStoryPlayerSys.json").find(R"("Bluemana":4321,)"), std::string::npos);
}

TEST(SaveFilesE2e, ThreeDamagedFilesAreNamedInOneNoticePerOutcome) {
    GameRun run;
    for (const char* name : {"VornStoryPlayerSys.json", "VornStoryPlayerMtr.json", "VornStoryPlayerMtrSoul.json"})
        run.WriteFile(name, "garbage{");
    run.WriteFile("VornStoryPlayerSys.json.bak", ReturningPlayer(",\"Bluemana\":4321"));
    run.WriteFile("VornStoryPlayerMtr.json.bak", NewInventory());
    ASSERT_EQ(run.Run("wait 0.2\ndump\ntap notice/ok\ntap title/enter\nwait 2\nexpect home/bluemana 4,321\nquit\n"), 0)
        << run.err;
    EXPECT_NE(run.out.find(R"("id":"notice/text","kind":"label","text":")"
                           "存檔「角色資料」、「道具資料」已損毀，原檔已另存，已改用上次的備份。\\n"
                           "存檔「靈魂資料」已損毀，原檔已另存，已建立新的紀錄。\""),
              std::string::npos)
        << run.out;
}

TEST(SaveFilesE2e, SoundSwitchesAreSavedAndShownAfterARestart) {
    GameRun run;
    ASSERT_EQ(run.Run("tap title/settings\nexpect title/bgm 關閉BGM\nexpect title/sfx 關閉SFX\n"
                      "tap title/bgm\ntap title/sfx\nexpect title/bgm 打開BGM\nexpect title/sfx 打開SFX\n"),
              0)
        << run.err;
    EXPECT_NE(run.File("VornStoryPlayerSys.json").find(R"("Bgm_on":1,"Sfx_on":1,)"), std::string::npos);
    ASSERT_EQ(run.Run("tap title/settings\nexpect title/bgm 打開BGM\nexpect title/sfx 打開SFX\n"), 0) << run.err;
}

// Something in place of the player's record that the game must survive without blocking or losing
// the last good copy.
struct BadEntry {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
    const char* notice;
};

class SaveFilesBadEntryE2e : public ::testing::TestWithParam<BadEntry> {};

TEST_P(SaveFilesBadEntryE2e, TheGameStartsWithTheLastGoodCopyAndSaysSo) {
    GameRun run;
    GetParam().make(run.folder / "data" / "VornStoryPlayerSys.json");
    run.WriteFile("VornStoryPlayerSys.json.bak", ReturningPlayer(",\"Bluemana\":4321"));
    ASSERT_EQ(run.Run(std::string("wait 0.2\nexpect notice/text ") + GetParam().notice +
                      "\ntap notice/ok\ntap title/enter\nwait 2\nexpect home/bluemana 4,321\nquit\n"),
              0)
        << run.err;
    EXPECT_NE(run.File("VornStoryPlayerSys.json").find(R"("Bluemana":4321,)"), std::string::npos);
    EXPECT_NE(run.File("VornStoryPlayerSys.json.bak").find(R"("Bluemana":4321)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFilesBadEntryE2e,
    ::testing::Values(BadEntry{"MainMissing", [](const auto&) {}, "存檔「角色資料」遺失，已改用上次的備份。"},
                      BadEntry{"Directory", [](const auto& p) { std::filesystem::create_directory(p); },
                               "存檔「角色資料」已損毀，原檔已另存，已改用上次的備份。"},
                      BadEntry{"Fifo", [](const auto& p) { ::mkfifo(p.c_str(), 0644); },
                               "存檔「角色資料」已損毀，原檔已另存，已改用上次的備份。"},
                      BadEntry{"LinkToDevice", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
                               "存檔「角色資料」已損毀，原檔已另存，已改用上次的備份。"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
