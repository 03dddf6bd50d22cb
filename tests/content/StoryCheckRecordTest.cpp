#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentLoader.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";

// The shipped content through links, but for a story folder of its own whose home file shows a picture
// kept beside it, and a data folder for the start's record.
class StoryFolder {
public:
    StoryFolder() {
        static int counter = 0;
        root = fs::temp_directory_path() / ("vorn-story-record-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        content = root / "content";
        record = root / "data/cache/story-check";
        fs::remove_all(root);
        fs::create_directories(content);
        for (const auto& entry : fs::directory_iterator(VORN_SOURCE_CONTENT_DIR))
            if (entry.path().filename() != "story") fs::create_symlink(entry.path(), content / entry.path().filename());
        fs::copy(fs::path(VORN_SOURCE_CONTENT_DIR) / "story", content / "story");
        std::ofstream(content / "story/pic.svg") << kPicture;
        std::ofstream(content / "story/home.json") << R"({"001": [{"backdrop": "story/pic.svg"}]})";
    }
    ~StoryFolder() { fs::remove_all(root); }

    // A start's load, with its record.
    ContentLoader::Result Start() const {
        return ContentLoader::Load(content.string(),
                                   {.checkInk = false, .measureStoryTexts = false, .storyRecord = record.string()});
    }
    // The same load with no record: what a start reads and reports when it trusts nothing.
    ContentLoader::Result Untrusting() const {
        return ContentLoader::Load(content.string(), {.checkInk = false, .measureStoryTexts = false});
    }
    std::string Text(const fs::path& file) const {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Append(const fs::path& file, const std::string& more) const { std::ofstream(file, std::ios::app) << more; }

    fs::path root;
    fs::path content;
    fs::path record;
};

// Whether a load left the story files for the screens to read.
bool Deferred(const GameContent& content) { return content.story.empty() && content.unreadStory.size() == 3; }

// The blocks of a flowchart with their step counts, in file order.
std::vector<std::pair<std::string, std::size_t>> Shape(const engine::FlowchartData& data) {
    std::vector<std::pair<std::string, std::size_t>> shape;
    for (const engine::FlowchartBlock* block : data.InFileOrder()) shape.emplace_back(block->name, block->steps.size());
    return shape;
}

TEST(StoryCheckRecord, AStartOfCheckedBytesLeavesTheStoryToTheScreenThatAsksAndItReadsTheSame) {
    StoryFolder folder;
    ContentLoader::Result first = folder.Start();
    ASSERT_TRUE(first.content) << testing::PrintToString(first.faults);
    EXPECT_FALSE(Deferred(*first.content));
    ASSERT_TRUE(fs::is_regular_file(folder.record));

    ContentLoader::Result second = folder.Start();
    ASSERT_TRUE(second.content) << testing::PrintToString(second.faults);
    EXPECT_TRUE(Deferred(*second.content));
    for (const char* file : {"story.json", "home.json", "battle.json"}) {
        auto asked = second.content->Story(file);
        ASSERT_NE(asked, nullptr) << file;
        EXPECT_EQ(Shape(*asked), Shape(*first.content->Story(file))) << file;
        EXPECT_EQ(second.content->Story(file), asked) << file << " is read once";
    }
    EXPECT_TRUE(second.content->unreadStory.empty());
}

// What changes between a start that wrote its record and the next start.
struct ChangeCase {
    const char* name;
    std::function<void(const StoryFolder&)> change;
    bool faults;     // the next start stops, with the faults a start that trusts nothing reports
    bool deferred;   // else: whether it left the story to the screens
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class StoryCheckChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(StoryCheckChange, NeverLetsAFaultThroughAndTrustsOnlyAWholeRecordOfTheSameBytes) {
    const ChangeCase& c = GetParam();
    StoryFolder folder;
    ASSERT_TRUE(folder.Start().content);
    c.change(folder);
    ContentLoader::Result next = folder.Start();
    if (c.faults) {
        const std::vector<std::string> expected = folder.Untrusting().faults;
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(next.faults, expected);
        EXPECT_FALSE(next.content);
        return;
    }
    ASSERT_TRUE(next.content) << testing::PrintToString(next.faults);
    EXPECT_EQ(Deferred(*next.content), c.deferred);
    // A record rebuilt by that start is whole again: the one after it trusts it.
    ContentLoader::Result after = folder.Start();
    ASSERT_TRUE(after.content);
    EXPECT_TRUE(Deferred(*after.content));
}

const auto kEditRecord = [](std::function<std::string(std::string)> edit) {
    return [edit](const StoryFolder& f) {
        const std::string edited = edit(f.Text(f.record));
        std::ofstream(f.record, std::ios::trunc) << edited;
    };
};

INSTANTIATE_TEST_SUITE_P(
    Starts, StoryCheckChange,
    ::testing::Values(
        ChangeCase{"Nothing", [](const StoryFolder&) {}, false, true},
        ChangeCase{"AByteOfTheStoryAdded", [](const StoryFolder& f) { f.Append(f.content / "story/story.json", " "); },
                   false, false},
        ChangeCase{"AStoryFileBroken",
                   [](const StoryFolder& f) {
                       std::ofstream(f.content / "story/home.json") << R"({"001": [{"backdrop": 3}]})";
                   },
                   true, false},
        ChangeCase{"ARecordedPictureRemoved", [](const StoryFolder& f) { fs::remove(f.content / "story/pic.svg"); },
                   true, false},
        ChangeCase{"ARecordedPictureNoLongerAPicture",
                   [](const StoryFolder& f) { std::ofstream(f.content / "story/pic.svg") << "{}"; }, true, false},
        ChangeCase{"TheRecordCutShort",
                   kEditRecord([](std::string text) {
                       text.resize(text.rfind("end\n"));
                       return text;
                   }), false, false},
        ChangeCase{"TheRecordsKeyChanged",
                   kEditRecord([](std::string text) {
                       const std::size_t digit = text.find("key ") + 4;
                       text[digit] = text[digit] == '0' ? '1' : '0';
                       return text;
                   }),
                   false, false},
        ChangeCase{"TheRecordOfAnotherFormat",
                   kEditRecord([](std::string text) {
                       text.replace(0, text.find('\n'), "vorn story check 0");
                       return text;
                   }),
                   false, false},
        ChangeCase{"TheRecordWithTextAfterItsEnd", kEditRecord([](std::string text) {
                       text.append("x\tart/y.svg\n");
                       return text;
                   }),
                   false, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
