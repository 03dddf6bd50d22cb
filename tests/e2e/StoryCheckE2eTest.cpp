/*
 * Runs the game on a copy of the content folder in which one story file jumps to an undefined
 * block. The content check and a normal start must both exit with 1 and print the same single
 * line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/GameRun.h"

namespace {

struct StoryRunCase {
    const char* name;
    std::vector<std::string> flags;   // "DIR" stands for the spoilt content folder
};

void PrintTo(const StoryRunCase& c, std::ostream* os) { *os << c.name; }

class StoryCheckE2e : public testing::TestWithParam<StoryRunCase> {};

// A bad story file fails the content check and keeps the game from starting, with the same lines.
TEST_P(StoryCheckE2e, ABadStoryFileIsNamedAndStopsTheRun) {
    GameRun run;
    const auto content = run.folder / "content";
    std::filesystem::copy(VORN_SOURCE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "story/battle.json") << "{\"E01\": [\n{\"call\": \"EndStory\"},\n{\"goto\": \"E02\"}\n]}";
    std::vector<std::string> flags = GetParam().flags;
    for (std::string& flag : flags)
        if (flag == "DIR") flag = content.string();
    EXPECT_EQ(run.RunWith(flags), 1);
    EXPECT_EQ(run.err, "story/battle.json: block \"E01\" line 3: field \"goto\": no block \"E02\"\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, StoryCheckE2e,
                         testing::Values(StoryRunCase{"CheckContent", {"--check-content", "DIR", "--script", "-"}},
                                         StoryRunCase{"Play", {"--content", "DIR", "--script", "-"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
