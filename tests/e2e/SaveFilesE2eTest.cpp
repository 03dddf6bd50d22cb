#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>

#include "e2e/GameRun.h"
#include "support/SaveFixtures.h"

namespace {

// A returning player's record (past the opening story) without the first-time tip's member.
std::string ReturningPlayer(int bluemana) {
    return SaveFixtures::With("player/returning.json", {{"Bluemana", bluemana}, {"Tips", nullptr}});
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
    std::string opened = SaveFixtures::Text("player/new.json");
    opened.replace(opened.find(R"("SeenStory":0)"), 13, R"("SeenStory":1)");
    EXPECT_EQ(run.File("VornStoryPlayerSys.json"), opened);
    // A new record has not seen the opening story: the way in leads to the story screen.
    EXPECT_NE(run.out.find(R"({"screen":1,)"), std::string::npos) << run.out;
}

// Something in place of the player's record that the game must survive without blocking or losing
// the last good copy.
struct BadEntry {
    const char* name;
    // Receives the full path of the player's record and puts the odd entry there, or does nothing
    // to leave the record absent.
    std::function<void(const std::filesystem::path& file)> make;
    const char* notice;
};

class SaveFilesBadEntryE2e : public ::testing::TestWithParam<BadEntry> {};

TEST_P(SaveFilesBadEntryE2e, TheGameStartsWithTheLastGoodCopyAndSaysSo) {
    GameRun run;
    GetParam().make(run.folder / "data" / "VornStoryPlayerSys.json");
    run.WriteFile("VornStoryPlayerSys.json.bak", ReturningPlayer(4321));
    ASSERT_EQ(run.Run(std::string("wait 0.2\nexpect notice/text ") + GetParam().notice +
                      "\ntap notice/ok\ntap title/enter\nwait 2\nexpect home/bluemana 4,321\nquit\n"),
              0)
        << run.err;
    EXPECT_NE(run.File("VornStoryPlayerSys.json").find(R"("Bluemana":4321,)"), std::string::npos);
    EXPECT_NE(run.File("VornStoryPlayerSys.json.bak").find(R"("Bluemana":4321)"), std::string::npos);
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a plain
// read of either would hang the start. The absent record is the one case whose notice says "遺失"
// (lost) and mentions no file set aside.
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
