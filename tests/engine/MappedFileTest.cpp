#include "engine/MappedFile.h"

#include <sys/stat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/TestEngine.h"

namespace fs = std::filesystem;
using engine::MappedFile;

namespace {

constexpr std::size_t kBound = 64;

// What stands at the path, made in a fresh folder, and what mapping it gives.
struct MapCase {
    const char* name;
    void (*make)(const fs::path& at);
    MappedFile::Status status;
    std::string bytes;
};

void Write(const fs::path& at, const std::string& bytes) { std::ofstream(at, std::ios::binary) << bytes; }

class MappedFileCases : public testing::TestWithParam<MapCase> {};

TEST_P(MappedFileCases, MapsOnlyABoundedRegularFile) {
    const fs::path folder = TestEngine::FreshFolder();
    const fs::path at = folder / "entry";
    GetParam().make(at);
    const MappedFile file = MappedFile::Open(at.string(), kBound);
    EXPECT_EQ(file.status(), GetParam().status);
    EXPECT_EQ(file.Bytes(), GetParam().bytes);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MappedFileCases,
    testing::Values(
        MapCase{"AFileOfBytes", [](const fs::path& at) { Write(at, std::string("pixels\0and\xffmore", 15)); },
                MappedFile::Status::Ok, std::string("pixels\0and\xffmore", 15)},
        MapCase{"AnEmptyFile", [](const fs::path& at) { Write(at, ""); }, MappedFile::Status::Ok, ""},
        MapCase{"AFileAtTheBound", [](const fs::path& at) { Write(at, std::string(kBound, 'x')); },
                MappedFile::Status::Ok, std::string(kBound, 'x')},
        MapCase{"AFileOverTheBound", [](const fs::path& at) { Write(at, std::string(kBound + 1, 'x')); },
                MappedFile::Status::TooLarge, ""},
        MapCase{"Nothing", [](const fs::path&) {}, MappedFile::Status::Missing, ""},
        MapCase{"AFolder", [](const fs::path& at) { fs::create_directory(at); }, MappedFile::Status::NotAFile, ""},
        // Opening a FIFO for reading would wait for a writer: it must not even be opened.
        MapCase{"AFifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
                MappedFile::Status::NotAFile, ""}),
    [](const testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

TEST(MappedFile, KeepsItsBytesWhenMovedAndWhenTheFileIsReplaced) {
    const fs::path folder = TestEngine::FreshFolder();
    Write(folder / "entry", "first bytes");
    MappedFile first = MappedFile::Open((folder / "entry").string(), kBound);
    // A writer replaces an entry by a rename: the mapping still shows the file it opened.
    Write(folder / "entry.tmp", "other bytes, longer");
    fs::rename(folder / "entry.tmp", folder / "entry");
    MappedFile moved = std::move(first);
    EXPECT_EQ(moved.Bytes(), "first bytes");
    EXPECT_TRUE(first.Bytes().empty());  // NOLINT(bugprone-use-after-move): a moved-from file holds nothing
    moved = MappedFile::Open((folder / "entry").string(), kBound);
    EXPECT_EQ(moved.Bytes(), "other bytes, longer");
    fs::remove_all(folder);
}

}  // namespace
