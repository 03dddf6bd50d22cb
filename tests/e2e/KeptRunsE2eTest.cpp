#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "engine/Json.h"
#include "support/SaveFixtures.h"

// The end-to-end runs that a script, the saves it starts from and the texts and files it must leave
// describe whole, kept as data: one folder each under e2e/runs (its README gives the form of run.json).
// Each folder found is one test, played on its own temporary data folder.
namespace {

namespace fs = std::filesystem;
using engine::JsonObject;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A member the form does not know is a mistake in the folder (a misspelt check would check nothing).
void ExpectOnlyKeys(const JsonObject& object, std::initializer_list<const char*> known, const std::string& where) {
    ASSERT_TRUE(object.is_object()) << where << " is no JSON object";
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) ADD_FAILURE() << where << ": unknown member " << key;
}

std::vector<std::string> Strings(const JsonObject& object, const char* key) {
    std::vector<std::string> list;
    if (object.contains(key))
        for (const auto& item : object[key]) list.push_back(item.get<std::string>());
    return list;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A text as it must be: whole, by its start, or by what it holds and lacks.
void ExpectText(const std::string& text, const JsonObject& check, const std::string& where) {
    ExpectOnlyKeys(check, {"is", "is_fixture", "begins", "contains", "lacks", "once"}, where);
    if (check.contains("is")) {
        EXPECT_EQ(text, check["is"].get<std::string>()) << where;
    }
    if (check.contains("is_fixture")) {
        EXPECT_EQ(text, SaveFixtures::Text(check["is_fixture"].get<std::string>())) << where;
    }
    if (check.contains("begins")) {
        EXPECT_EQ(text.rfind(check["begins"].get<std::string>(), 0), 0u) << where << " begins otherwise:\n" << text;
    }
    for (const std::string& part : Strings(check, "contains"))
        EXPECT_NE(text.find(part), std::string::npos) << where << " lacks " << part << ":\n" << text;
    for (const std::string& part : Strings(check, "lacks"))
        EXPECT_EQ(text.find(part), std::string::npos) << where << " holds " << part << ":\n" << text;
    for (const std::string& part : Strings(check, "once"))
        EXPECT_EQ(Occurrences(text, part), 1u) << where << " holds " << part << " other than once:\n" << text;
}

// The dumps a run printed, in order.
std::vector<JsonObject> Dumps(const std::string& out) {
    std::vector<JsonObject> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (auto dump = engine::Json::Parse(line); dump && dump->is_object() && dump->contains("screen"))
            dumps.push_back(*dump);
    return dumps;
}

// One dump as it must be: its screen, the controls shown and not, those shown but not offered, texts.
void ExpectDump(const JsonObject& dump, const JsonObject& check, const std::string& where) {
    ExpectOnlyKeys(check, {"screen", "shown", "hidden", "inert", "texts"}, where);
    if (check.contains("screen")) {
        EXPECT_EQ(dump["screen"], check["screen"]) << where;
    }
    auto controls = BattlePlay::Controls(dump);
    for (const std::string& id : Strings(check, "shown")) EXPECT_TRUE(controls.count(id)) << where << ": " << id << " is shown";
    for (const std::string& id : Strings(check, "hidden")) EXPECT_FALSE(controls.count(id)) << where << ": " << id << " is hidden";
    for (const std::string& id : Strings(check, "inert")) {
        ASSERT_TRUE(controls.count(id)) << where << ": " << id << " is shown";
        EXPECT_FALSE(controls[id]["interactable"].get<bool>()) << where << ": " << id << " is not offered";
    }
    if (check.contains("texts"))
        for (const auto& [id, text] : check["texts"].items()) {
            ASSERT_TRUE(controls.count(id)) << where << ": " << id << " is shown";
            EXPECT_EQ(controls[id]["text"], text) << where << ": " << id;
        }
}

class KeptRun {
public:
    explicit KeptRun(fs::path folder) : folder_(std::move(folder)) {}

    void Play() {
        const fs::path file = folder_ / "run.json";
        auto spec = engine::Json::Parse(Slurp(file));
        ASSERT_TRUE(spec) << file << " is no valid JSON";
        ExpectOnlyKeys(*spec, {"about", "saves", "steps"}, file.string());
        ASSERT_TRUE((*spec)["steps"].is_array() && !(*spec)["steps"].empty()) << file << " has no steps";
        if (spec->contains("saves"))
            for (const auto& [name, save] : (*spec)["saves"].items()) run_.WriteFile(name, SaveText(save));
        if (fs::exists(folder_ / "content")) LayContent();
        int index = 0;
        for (const JsonObject& step : (*spec)["steps"]) {
            PlayStep(step, "step " + std::to_string(++index));
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

private:
    // A save is a fixture's name, a fixture with members set ({"fixture", "with"}), or a text as it is.
    std::string SaveText(const JsonObject& save) const {
        if (save.is_string()) return SaveFixtures::Text(save.get<std::string>());
        if (save.contains("text")) return save["text"].get<std::string>();
        return SaveFixtures::With(save["fixture"].get<std::string>(), save.value("with", JsonObject::object()));
    }

    // The shipped content with the folder's content files laid over it; "{content}" in a flag names it.
    void LayContent() {
        content_ = run_.folder / "content";
        fs::copy(VORN_SOURCE_CONTENT_DIR, content_, fs::copy_options::recursive);
        fs::copy(folder_ / "content", content_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    std::vector<std::string> Flags(const JsonObject& step) const {
        std::vector<std::string> flags = Strings(step, "flags");
        for (std::string& flag : flags)
            if (flag == "{content}") flag = content_.string();
        return flags;
    }

    void PlayStep(const JsonObject& step, const std::string& where) {
        ExpectOnlyKeys(step, {"script", "flags", "exit", "stdout", "stderr", "dumps", "files"}, where);
        ASSERT_TRUE(step.contains("exit")) << where << " says no exit status";
        const std::vector<std::string> flags = Flags(step);
        const int status = step.contains("script")
                               ? run_.Run(Slurp(folder_ / step["script"].get<std::string>()), flags)
                               : run_.RunWith(flags);
        ASSERT_EQ(status, step["exit"].get<int>()) << where << " stderr:\n" << run_.err << "stdout:\n" << run_.out;
        if (step.contains("stdout")) ExpectText(run_.out, step["stdout"], where + " stdout");
        if (step.contains("stderr")) ExpectText(run_.err, step["stderr"], where + " stderr");
        if (step.contains("dumps")) ExpectDumps(step["dumps"], where);
        if (step.contains("files"))
            for (const auto& [name, check] : step["files"].items()) ExpectFile(name, check, where + " file " + name);
    }

    void ExpectDumps(const JsonObject& checks, const std::string& where) {
        const std::vector<JsonObject> dumps = Dumps(run_.out);
        ASSERT_EQ(dumps.size(), checks.size()) << where << " dumps:\n" << run_.out;
        for (std::size_t i = 0; i < dumps.size(); ++i) ExpectDump(dumps[i], checks[i], where + " dump " + std::to_string(i + 1));
    }

    // {"exists": false} for a file the run must not leave; otherwise the file's text as it must be.
    void ExpectFile(const std::string& name, const JsonObject& check, const std::string& where) {
        if (check.contains("exists")) {
            ExpectOnlyKeys(check, {"exists"}, where);
            EXPECT_EQ(run_.Exists(name), check["exists"].get<bool>()) << where;
            return;
        }
        ASSERT_TRUE(run_.Exists(name)) << where << " is missing";
        ExpectText(run_.File(name), check, where);
    }

    fs::path folder_;
    GameRun run_;
    fs::path content_;
};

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
    const char* spec;     // its run.json; its script s.txt only waits
    const char* failure;  // a part of the failure's message
};

void PrintTo(const SpoiltRun& c, std::ostream* os) { *os << c.name; }

class KeptRunChecks : public ::testing::TestWithParam<SpoiltRun> {};

TEST_P(KeptRunChecks, ASpoiltFolderFailsSayingWhy) {
    const fs::path folder = fs::temp_directory_path() / ("vorn-kept-run-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::create_directories(folder);
    std::ofstream(folder / "run.json") << GetParam().spec;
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
