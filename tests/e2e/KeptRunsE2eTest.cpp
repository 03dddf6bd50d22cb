#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/KeptRun.h"

// The end-to-end runs that a script, the saves it starts from and the texts and files it must leave
// describe whole, kept as data: one folder each under e2e/runs (its README gives the form of run.json).
// Each folder found is one test, played on its own temporary data folder.
namespace {

namespace fs = std::filesystem;

// Every folder under e2e/runs that holds a run.json, sorted.
std::vector<fs::path> RunFolderPaths() {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::recursive_directory_iterator(VORN_E2E_RUNS_DIR))
        if (entry.is_regular_file() && entry.path().filename() == "run.json") folders.push_back(entry.path().parent_path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// The folder's path below e2e/runs with its separators as underscores: BackKey/MapGoesHome is BackKey_MapGoesHome.
std::string RunName(const fs::path& folder) {
    std::string name = fs::relative(folder, VORN_E2E_RUNS_DIR).generic_string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// A run's folder, printed by its name below e2e/runs.
struct RunFolder {
    fs::path path;
};

void PrintTo(const RunFolder& run, std::ostream* os) { *os << fs::relative(run.path, VORN_E2E_RUNS_DIR).generic_string(); }

std::vector<RunFolder> RunFolders() {
    std::vector<RunFolder> runs;
    for (const fs::path& path : RunFolderPaths()) runs.push_back({path});
    return runs;
}

class KeptRunE2e : public ::testing::TestWithParam<RunFolder> {};

TEST_P(KeptRunE2e, LeavesWhatItsFolderSays) { KeptRun(GetParam().path).Play(); }

INSTANTIATE_TEST_SUITE_P(Runs, KeptRunE2e, ::testing::ValuesIn(RunFolders()),
                         [](const auto& info) { return RunName(info.param.path); });

// A folder that says something wrong, or something the run does not do, fails, saying what.
struct SpoiltRun {
    const char* name;
    const char* runJson;  // its run.json; its script s.txt only waits
    const char* failure;  // a part of the failure's message
};

void PrintTo(const SpoiltRun& c, std::ostream* os) { *os << c.name; }

class KeptRunChecks : public ::testing::TestWithParam<SpoiltRun> {};

TEST_P(KeptRunChecks, ASpoiltFolderFailsSayingWhy) {
    const fs::path folder = fs::temp_directory_path() / ("vorn-kept-run-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::create_directories(folder);
    std::ofstream(folder / "run.json") << GetParam().runJson;
    std::ofstream(folder / "s.txt") << "wait 0.1\n";
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        KeptRun(folder).Play();
    }
    fs::remove_all(folder);
    std::string messages;
    for (int i = 0; i < failures.size(); ++i) messages += std::string(failures.GetTestPartResult(i).message()) + "\n";
    EXPECT_NE(messages.find(GetParam().failure), std::string::npos) << messages;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptRunChecks,
    ::testing::Values(
        SpoiltRun{"NoSteps", R"({"saves": {}})", "has no steps"},
        SpoiltRun{"UnknownMember", R"({"steps": [{"script": "s.txt", "exit": 0, "stdot": {"is": ""}}]})",
                  "step 1: unknown member stdot"},
        SpoiltRun{"UnknownTextCheck", R"({"steps": [{"script": "s.txt", "exit": 0, "stdout": {"holds": ["x"]}}]})",
                  "step 1 stdout: unknown member holds"},
        SpoiltRun{"NoScript", R"({"steps": [{"script": "none.txt", "exit": 0}]})", "step 1 has no script \"none.txt\""},
        SpoiltRun{"NoContentFiles", R"({"steps": [{"flags": ["--content", "{content}"], "script": "s.txt", "exit": 0}]})",
                  "{content} in a flag, but the folder has no content files"},
        SpoiltRun{"NoContentFixture", R"({"content": "none", "steps": [{"script": "s.txt", "exit": 0}]})", "no content fixture"},
        SpoiltRun{"NoExitStatus", R"({"steps": [{"script": "s.txt"}]})", "step 1 says no exit status"},
        SpoiltRun{"OtherExitStatus", R"({"steps": [{"script": "s.txt", "exit": 1}]})", "step 1 stderr:"},
        SpoiltRun{"TextNotPrinted", R"({"steps": [{"script": "s.txt", "exit": 0, "stdout": {"contains": ["盒子"]}}]})",
                  "step 1 stdout lacks 盒子"},
        SpoiltRun{"DumpNotPrinted", R"({"steps": [{"script": "s.txt", "exit": 0, "dumps": [{"screen": 0}]}]})",
                  "step 1 dumps:"},
        SpoiltRun{"FileNotLeft", R"({"steps": [{"script": "s.txt", "exit": 0, "files": {"none.json": {"is": ""}}}]})",
                  "step 1 file none.json is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
