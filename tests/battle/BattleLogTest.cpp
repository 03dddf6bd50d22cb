#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleTestScene.h"

namespace {

// Both ends are included. It makes the input as well as the expected log, so the two can differ
// only in their range.
std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i) lines.push_back("第" + std::to_string(i) + "行");
    return lines;
}

struct LogCase {
    const char* name;
    int additions;
};

class BattleLog : public ::testing::TestWithParam<LogCase> {};

TEST_P(BattleLog, HoldsTheNewestNineLinesInOrder) {
    BattleTestScene scene;
    TestDialogueTips& log = *scene.tips;
    log.view.thevalue->SetValue(0.6f);
    for (const std::string& line : Numbered(1, GetParam().additions)) log.SpawnTips(line);

    const int held = std::min(GetParam().additions, 9);
    EXPECT_EQ(scene.Log(), Numbered(GetParam().additions - held + 1, GetParam().additions));
    EXPECT_EQ(log.DataRaw, held);
    EXPECT_EQ(log.view.thevalue->Value(), 0) << "every new line scrolls the log back to its start";
    for (int i = 0; i < held; ++i) {
        ASSERT_NE(log.tipsnow[static_cast<std::size_t>(i)], nullptr);
        EXPECT_EQ(log.tipsnow[static_cast<std::size_t>(i)]->Text(), scene.Log()[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(log.tipsnow[static_cast<std::size_t>(i)]->Frame().y, static_cast<float>(i) * log.tipsPerfab.height)
            << "lines stand top to bottom, oldest first";
    }
    for (int i = held; i < TestDialogueTips::kHeld; ++i) EXPECT_EQ(log.tipsnow[static_cast<std::size_t>(i)], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Additions, BattleLog,
                         ::testing::Values(LogCase{"Nine", 9}, LogCase{"Ten", 10}, LogCase{"TwentyFive", 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattleLogName, EnemyNameStateSetsAndClearsTheNameLine) {
    BattleTestScene scene;
    scene.tips->EnemyNameState("霜兔");
    EXPECT_EQ(scene.tips->view.EnemyName->Text(), "霜兔");
    scene.tips->EnemyNameState("");
    EXPECT_EQ(scene.tips->view.EnemyName->Text(), "");
}

}  // namespace
