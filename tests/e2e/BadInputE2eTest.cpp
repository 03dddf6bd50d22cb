#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/GameRun.h"

namespace {

struct ContentRunCase {
    const char* name;
    std::vector<std::string> flags;   // "DIR" stands for the spoilt content folder
};

void PrintTo(const ContentRunCase& c, std::ostream* os) { *os << c.name; }

class ContentFileE2e : public testing::TestWithParam<ContentRunCase> {};

// A FIFO or a link to a device in a content file's place stops both the check and a start at once,
// with one line naming the file, instead of waiting for a writer or reading without end.
TEST_P(ContentFileE2e, SomethingOtherThanAFileIsNamedAndStopsTheRun) {
    for (const char* spoilt : {"settings.json", "story/home.json"}) {
        GameRun run;
        const auto content = run.folder / "content";
        std::filesystem::copy(VORN_SOURCE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        std::filesystem::remove(content / spoilt);
        if (std::string(spoilt) == "settings.json") ASSERT_EQ(::mkfifo((content / spoilt).c_str(), 0600), 0);
        else std::filesystem::create_symlink("/dev/zero", content / spoilt);
        std::vector<std::string> flags = GetParam().flags;
        for (std::string& flag : flags)
            if (flag == "DIR") flag = content.string();
        EXPECT_EQ(run.RunWith(flags), 1) << spoilt;
        EXPECT_EQ(run.err, std::string(spoilt) + ": not a regular file in " + content.string() + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentFileE2e,
                         testing::Values(ContentRunCase{"CheckContent", {"--check-content", "DIR", "--script", "-"}},
                                         ContentRunCase{"Play", {"--content", "DIR", "--script", "-"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
