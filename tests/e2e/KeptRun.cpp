#include "e2e/KeptRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "e2e/BattlePlay.h"
#include "support/SaveFixtures.h"

using engine::JsonObject;

namespace {

namespace fs = std::filesystem;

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

}  // namespace

void KeptRun::Play() {
    const fs::path file = folder_ / "run.json";
    auto plan = engine::Json::Parse(Slurp(file));
    ASSERT_TRUE(plan) << file << " is no valid JSON";
    ExpectOnlyKeys(*plan, {"about", "saves", "content", "steps"}, file.string());
    ASSERT_TRUE((*plan)["steps"].is_array() && !(*plan)["steps"].empty()) << file << " has no steps";
    if (plan->contains("saves"))
        for (const auto& [name, save] : (*plan)["saves"].items()) run_.WriteFile(name, SaveText(save));
    if (plan->contains("content") || fs::exists(folder_ / "content")) LayContent(plan->value("content", ""));
    int index = 0;
    for (const JsonObject& step : (*plan)["steps"]) {
        PlayStep(step, "step " + std::to_string(++index));
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// A save is a fixture's name, a fixture with members set ({"fixture", "with"}), or a text as it is.
std::string KeptRun::SaveText(const JsonObject& save) const {
    if (save.is_string()) return SaveFixtures::Text(save.get<std::string>());
    if (save.contains("text")) return save["text"].get<std::string>();
    return SaveFixtures::With(save["fixture"].get<std::string>(), save.value("with", JsonObject::object()));
}

// The shipped content with the content fixture named, then the folder's own content files, laid over
// it; "{content}" in a flag names it.
void KeptRun::LayContent(const std::string& fixture) {
    content_ = run_.folder / "content";
    fs::copy(VORN_SOURCE_CONTENT_DIR, content_, fs::copy_options::recursive);
    const auto over = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    if (!fixture.empty()) {
        const fs::path laid = fs::path(VORN_TEST_FIXTURES_DIR) / "content" / fixture;
        ASSERT_TRUE(fs::is_directory(laid)) << "no content fixture " << laid;
        fs::copy(laid, content_, over);
    }
    if (fs::exists(folder_ / "content")) fs::copy(folder_ / "content", content_, over);
}

std::vector<std::string> KeptRun::Flags(const JsonObject& step) const {
    std::vector<std::string> flags = Strings(step, "flags");
    for (std::string& flag : flags)
        if (flag == "{content}") {
            EXPECT_FALSE(content_.empty()) << "{content} in a flag, but the folder has no content files";
            flag = content_.string();
        }
    return flags;
}

void KeptRun::PlayStep(const JsonObject& step, const std::string& where) {
    ExpectOnlyKeys(step, {"script", "flags", "exit", "stdout", "stderr", "dumps", "files"}, where);
    ASSERT_TRUE(step.contains("exit")) << where << " says no exit status";
    const std::vector<std::string> flags = Flags(step);
    if (step.contains("script")) {
        ASSERT_TRUE(fs::is_regular_file(folder_ / step["script"].get<std::string>())) << where << " has no script " << step["script"];
    }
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

void KeptRun::ExpectDumps(const JsonObject& checks, const std::string& where) {
    const std::vector<JsonObject> dumps = Dumps(run_.out);
    ASSERT_EQ(dumps.size(), checks.size()) << where << " dumps:\n" << run_.out;
    for (std::size_t i = 0; i < dumps.size(); ++i) ExpectDump(dumps[i], checks[i], where + " dump " + std::to_string(i + 1));
}

// {"exists": false} for a file the run must not leave; otherwise the file's text as it must be.
void KeptRun::ExpectFile(const std::string& name, const JsonObject& check, const std::string& where) {
    if (check.contains("exists")) {
        ExpectOnlyKeys(check, {"exists"}, where);
        EXPECT_EQ(run_.Exists(name), check["exists"].get<bool>()) << where;
        return;
    }
    ASSERT_TRUE(run_.Exists(name)) << where << " is missing";
    ExpectText(run_.File(name), check, where);
}
