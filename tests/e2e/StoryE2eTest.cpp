#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/GameRun.h"
#include "engine/Json.h"
#include "support/SaveFixtures.h"

namespace {

// A new game with 100 red crystals to spend on the creation panel.
const std::string kNewGameWithCrystals = SaveFixtures::With("player/new.json", {{"Redmana", 100}});

// From the title through the opening to the creation panel, with one HP level bought by holding its button.
const std::string kToTheCreation =
    "tap title/enter\nwait 1.5\n"
    "tap story/next\ntap story/next\nexpect story/speaker 艾琳\ntap story/skip\ntap story/skip_yes\n"
    "press create/limit-0\nwait 0.25\nrelease create/limit-0\nexpect create/level-0 解放L2(70~130)\n";

// The shipped content with the short opening laid over it (tests/fixtures/content/README.md).
class StoryE2e : public testing::Test {
protected:
    StoryE2e() {
        content = run.folder / "content";
        std::filesystem::copy(VORN_SOURCE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        std::filesystem::copy(std::filesystem::path(VORN_TEST_FIXTURES_DIR) / "content/short-opening", content,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        run.WriteFile("VornStoryPlayerSys.json", kNewGameWithCrystals);
    }

    // The seed is fixed, yet the tests read the rolled values off the screen instead of spelling
    // them out, so another seed would not need new numbers here.
    int Play(const std::string& script) { return run.Run(script, {"--content", content.string(), "--seed", "5"}); }

    int Saved(const char* key) const {
        auto json = engine::Json::Parse(run.File("VornStoryPlayerSys.json"));
        // A record that does not parse gives -1, so it cannot pass for a stored 0.
        return json ? engine::Json::ReadInt(*json, key) : -1;
    }

    GameRun run;
    std::filesystem::path content;
};

// The rolled values the panel shows, read from the last dump of the story screen.
std::vector<int> ShownRoll(const std::string& out) {
    // -1 stays where no dump showed a value. Later dumps overwrite earlier ones, and a dump
    // without these controls changes nothing.
    std::vector<int> values(6, -1);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto dump = engine::Json::Parse(line);
        if (!dump || !dump->contains("controls")) continue;
        for (const auto& control : (*dump)["controls"]) {
            const std::string id = control["id"].get<std::string>();
            if (id.rfind("create/value-", 0) != 0) continue;
            const std::string text = control["text"].get<std::string>();
            const auto open = text.find('>');
            // The last digit of the id is the index, so create/value-3 fills values[3]. The text
            // may be wrapped in a tag: for "<color=red>95</color>" the number is read after the
            // first '>' and stoi stops at the next '<', giving 95.
            values[static_cast<std::size_t>(id.back() - '0')] =
                std::stoi(open == std::string::npos ? text : text.substr(open + 1));
        }
    }
    return values;
}

TEST_F(StoryE2e, ANewGameCreatesTheCharacterAndGoesHome) {
    // The name is typed with a full-width space before it and a plain one after it; the
    // confirmation and the saved name must show neither. The first dump has to come before
    // create/done, while the rolled values are still on screen.
    const std::string script = kToTheCreation +
                               "type create/name 　艾琳 \ntap create/name_ok\n"
                               "expect create/confirm_text 名字叫做艾琳對嗎？\ntap create/confirm_yes\n"
                               "tap create/female\ntap create/roll\ndump\ntap create/done\n"
                               "tap story/next\nexpect story/line 艾琳，出發吧！\ntap story/next\nwait 1.5\ndump\n";
    ASSERT_EQ(Play(script), 0) << run.err;
    EXPECT_NE(run.out.find(R"({"screen":2,)"), std::string::npos) << "home after the opening";
    const std::vector<int> roll = ShownRoll(run.out);
    auto json = engine::Json::Parse(run.File("VornStoryPlayerSys.json"));
    ASSERT_TRUE(json);
    EXPECT_EQ(engine::Json::ReadString(*json, "name"), "艾琳");
    EXPECT_EQ(Saved("gender"), 1);
    EXPECT_EQ(Saved("Redmana"), 50);
    // The order matches the digits in the create/value ids, so keys[i] and roll[i] speak of the
    // same value.
    const char* keys[] = {"Hp", "Mp", "Stamina", "Speed", "Power", "Luk"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Saved(keys[i]), roll[i]) << keys[i];
    // One level bought from 100 crystals leads to level 2, whose caption reads 70~130; the upper
    // bound itself is excluded.
    EXPECT_GE(roll[0], 70) << "HP rolled at level 2";
    EXPECT_LT(roll[0], 130);
}

}  // namespace
