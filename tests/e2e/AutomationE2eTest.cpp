#include <gtest/gtest.h>

#include "e2e/GameRun.h"

namespace {

struct FailingScript {
    const char* name;
    const char* script;
    const char* error;
};

class FailingScriptE2e : public ::testing::TestWithParam<FailingScript> {};

TEST_P(FailingScriptE2e, PrintsOneLineAndExitsWithOne) {
    GameRun run;
    EXPECT_EQ(run.Run(GetParam().script), 1);
    EXPECT_EQ(run.err, std::string(GetParam().error) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingScriptE2e,
    ::testing::Values(FailingScript{"UnknownId", "tap title/nothing\n", "script line 1: unknown control title/nothing"},
                      FailingScript{"HiddenControl", "wait 0.1\ntap title/bgm\n",
                                    "script line 2: control title/bgm is hidden"},
                      FailingScript{"NotInteractable", "tap title/version\n",
                                    "script line 1: control title/version is not interactable"},
                      FailingScript{"WrongText", "expect title/enter 離開\n",
                                    "script line 1: expected title/enter to show \"離開\" but it shows \"進入遊戲\""},
                      FailingScript{"UnknownCommand", "jump title/enter\n", "script line 1: unknown command jump"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutomationE2e, NewGameGateSendsANewPlayerToTheStoryScreen) {
    GameRun run;
    ASSERT_EQ(run.Run("dump\ntap title/enter\nwait 0.4\ndump\nwait 1\ndump\n"), 0) << run.err;
    auto first = run.out.find(R"({"screen":0,)");
    auto loading = run.out.find(R"("id":"loading/panel")");
    auto story = run.out.find(R"({"screen":1,)");
    EXPECT_EQ(first, 0u) << run.out;
    EXPECT_NE(loading, std::string::npos) << "the loading panel shows while the next screen loads";
    EXPECT_NE(story, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"("id":"story/title","kind":"label","text":"故事")"), std::string::npos);
}

TEST(AutomationE2e, ScreenshotWritesAPicture) {
    GameRun run;
    const auto png = run.folder / "title.png";
    ASSERT_EQ(run.Run("screenshot " + png.string() + "\n"), 0) << run.err;
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

TEST(AutomationE2e, ClockCommandAcceptsBothForms) {
    GameRun run;
    EXPECT_EQ(run.Run("clock +3600\nclock 2026-03-01T08:00:00\n", {"--clock", "2026-01-02T10:00:00"}), 0) << run.err;
    EXPECT_EQ(run.Run("clock tomorrow\n"), 1);
}

}  // namespace
