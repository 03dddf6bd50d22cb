#include "MemoryFileCalls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "support/TestEngine.h"

namespace {

const std::vector<std::string> kNames = {"/a.json", "/a.json.bak", "/b.json", "/b.json.bak", "/a.json.tmp",
                                         "/VornStorySaves.journal", "/a.json.damaged-1", "/b.json.damaged-1"};

struct Case {
    const char* name;
    std::function<void(engine::DataFolder&)> steps;
};

// Every file's text (or its absence) after the steps: what a reader of the folder can tell.
std::vector<std::string> Contents(const engine::DataFolder& folder) {
    std::vector<std::string> seen;
    for (const std::string& name : kNames) seen.push_back(name + "=" + folder.ReadText(name).value_or("<none>"));
    return seen;
}

class MemoryFileCallsTest : public testing::TestWithParam<Case> {};

// The simulator's folder in memory must leave the records exactly as a folder on the disk does.
TEST_P(MemoryFileCallsTest, TheDataFolderSeesWhatADiskWouldHold) {
    const std::filesystem::path disk = TestEngine::FreshFolder();
    engine::DataFolder onDisk(disk.string());
    MemoryFileCalls calls(disk.string() + "-memory/");
    engine::DataFolder inMemory(disk.string() + "-memory", calls);
    GetParam().steps(onDisk);
    GetParam().steps(inMemory);
    EXPECT_EQ(Contents(inMemory), Contents(onDisk));
    EXPECT_FALSE(std::filesystem::exists(disk.string() + "-memory") &&
                 !std::filesystem::is_empty(disk.string() + "-memory"));
    std::filesystem::remove_all(disk);
    std::filesystem::remove_all(disk.string() + "-memory");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MemoryFileCallsTest,
    testing::Values(
        Case{"FirstWrite", [](engine::DataFolder& f) { EXPECT_FALSE(f.Replace("/a.json", "one")); }},
        Case{"RewriteKeepsTheOldAsBackup",
             [](engine::DataFolder& f) {
                 EXPECT_FALSE(f.Replace("/a.json", "one"));
                 EXPECT_FALSE(f.Replace("/a.json", "two, longer"));
                 EXPECT_FALSE(f.Replace("/a.json", "3"));
             }},
        Case{"GroupReplacesBoth",
             [](engine::DataFolder& f) {
                 EXPECT_FALSE(f.Replace("/a.json", "old a"));
                 EXPECT_FALSE(f.ReplaceAll({{"/a.json", "new a"}, {"/b.json", "new b"}}));
                 EXPECT_FALSE(f.ReplaceAll({{"/a.json", "new a"}, {"/b.json", "newer b"}}));
             }},
        Case{"StagedWritesLandTogether",
             [](engine::DataFolder& f) {
                 f.OpenGroup();
                 f.Stage("/a.json", "staged a", [](auto&) {});
                 f.Stage("/b.json", "staged b", [](auto&) {});
                 f.Stage("/a.json", "restaged a", [](auto&) {});
                 f.CloseGroup();
             }},
        Case{"AsideAndRemoved",
             [](engine::DataFolder& f) {
                 EXPECT_FALSE(f.Replace("/a.json", "kept"));
                 EXPECT_FALSE(f.Replace("/b.json", "moved"));
                 EXPECT_EQ(f.CopyAside("/a.json", "1"), "/a.json.damaged-1");
                 EXPECT_EQ(f.MoveAside("/b.json", "1"), "/b.json.damaged-1");
                 EXPECT_TRUE(f.Remove("/a.json"));
                 EXPECT_FALSE(f.Remove("/b.json"));
             }}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
