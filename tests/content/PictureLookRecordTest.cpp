#include "content/PictureLookRecord.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentLoader.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
constexpr const char* kOtherPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"><rect width="9" height="9"/></svg>)";
constexpr const char* kFaultAt = R"(story/home.json: block "001" line 1: field "backdrop": )";

// The shipped content through links, but for a story folder of its own whose home file shows a picture
// kept beside it, and a data folder for the start's record of the pictures it looked at.
class PictureFolder {
public:
    PictureFolder() {
        static int counter = 0;
        root = fs::temp_directory_path() / ("vorn-picture-look-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        content = root / "content";
        record = root / "data/cache/picture-look";
        picture = content / "story/pic.svg";
        fs::remove_all(root);
        fs::create_directories(content);
        for (const auto& entry : fs::directory_iterator(VORN_SOURCE_CONTENT_DIR))
            if (entry.path().filename() != "story") fs::create_symlink(entry.path(), content / entry.path().filename());
        fs::copy(fs::path(VORN_SOURCE_CONTENT_DIR) / "story", content / "story");
        std::ofstream(picture) << kPicture;
        std::ofstream(content / "story/home.json") << R"({"001": [{"backdrop": "story/pic.svg"}]})";
    }
    ~PictureFolder() { fs::remove_all(root); }

    // A start's load, with its record.
    ContentLoader::Result Start() const {
        return ContentLoader::Load(content.string(), {.checkInk = false, .measureStoryTexts = false,
                                                      .pictureRecord = record.string()});
    }
    // The same load with no record: what a start reports when it trusts nothing.
    ContentLoader::Result Untrusting() const {
        return ContentLoader::Load(content.string(), {.checkInk = false, .measureStoryTexts = false});
    }

    fs::path root;
    fs::path content;
    fs::path record;
    fs::path picture;
};

TEST(PictureLookRecord, AStartKeepsEachPictureItFoundFineWithWhatItsFileWas) {
    PictureFolder folder;
    ContentLoader::Result first = folder.Start();
    ASSERT_TRUE(first.content) << testing::PrintToString(first.faults);
    const std::optional<PictureLookRecord::Entries> kept = PictureLookRecord::Read(folder.record.string());
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->contains("story/pic.svg"));
    EXPECT_EQ(kept->at("story/pic.svg"), PictureLookRecord::Stat(folder.picture.string()));
    EXPECT_TRUE(kept->contains("art/elements/wind.svg")) << "the pictures named by the other content files too";

    ContentLoader::Result second = folder.Start();
    EXPECT_TRUE(second.content) << testing::PrintToString(second.faults);
    EXPECT_EQ(PictureLookRecord::Read(folder.record.string()), kept);
}

// What happens to the recorded picture, or to the record, between two starts.
struct Change {
    const char* name;
    void (*apply)(const PictureFolder& folder);
    std::string fault;   // after kFaultAt; empty when the second start is fine
};

class PictureLookChanges : public testing::TestWithParam<Change> {};

// A file that is not as recorded is looked at again: the record never changes what a start reports.
TEST_P(PictureLookChanges, AreReportedAsAStartThatTrustsNothingReportsThem) {
    PictureFolder folder;
    ASSERT_TRUE(folder.Start().content);
    GetParam().apply(folder);
    const ContentLoader::Result recorded = folder.Start();
    const ContentLoader::Result untrusting = folder.Untrusting();
    EXPECT_EQ(recorded.faults, untrusting.faults);
    if (GetParam().fault.empty()) {
        EXPECT_TRUE(recorded.content) << testing::PrintToString(recorded.faults);
    } else {
        EXPECT_FALSE(recorded.content);
        const std::string fault = std::string(kFaultAt).append(GetParam().fault);
        EXPECT_EQ(recorded.faults, std::vector<std::string>{fault});
    }
}

void Overwrite(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

INSTANTIATE_TEST_SUITE_P(
    Between, PictureLookChanges,
    testing::Values(
        Change{"Nothing", [](const PictureFolder&) {}, ""},
        // Written in place, to the same size: only its change time tells. The file system's clock ticks
        // in steps of a few milliseconds, so the writing is repeated until the time has moved on, as it
        // has for any edit a person makes after a start.
        Change{"RewrittenAsWordsOfTheSameSize",
               [](const PictureFolder& f) {
                   const auto recorded = PictureLookRecord::Stat(f.picture.string());
                   do {
                       Overwrite(f.picture, std::string(std::string(kPicture).size(), 'x'));
                   } while (PictureLookRecord::Stat(f.picture.string()) == recorded);
               },
               "picture story/pic.svg is not an SVG or PNG file"},
        Change{"Removed", [](const PictureFolder& f) { fs::remove(f.picture); }, "no picture story/pic.svg"},
        Change{"ReplacedByAFifo",
               [](const PictureFolder& f) {
                   fs::remove(f.picture);
                   ASSERT_EQ(::mkfifo(f.picture.c_str(), 0600), 0);
               },
               "picture story/pic.svg is not a regular file"},
        Change{"ReplacedByAnotherPicture",
               [](const PictureFolder& f) {
                   fs::remove(f.picture);
                   Overwrite(f.picture, kOtherPicture);
               },
               ""},
        // A record cut short is not trusted at all, even for what it still names.
        Change{"RecordCutShortAndThePictureSpoilt",
               [](const PictureFolder& f) {
                   fs::resize_file(f.record, fs::file_size(f.record) - 4);
                   Overwrite(f.picture, "a note");
               },
               "picture story/pic.svg is not an SVG or PNG file"},
        Change{"RecordOfAnotherFormatAndThePictureSpoilt",
               [](const PictureFolder& f) {
                   Overwrite(f.record, "vorn picture look 0\n1 2 3 4\tstory/pic.svg\nend\n");
                   Overwrite(f.picture, "a note");
               },
               "picture story/pic.svg is not an SVG or PNG file"}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
