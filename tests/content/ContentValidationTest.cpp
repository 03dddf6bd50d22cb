#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "content/ContentLoader.h"
#include "content/DrawTiers.h"
#include "content/MagicClass.h"
#include "engine/Json.h"

namespace {

using engine::JsonObject;

// A copy of the shipped content in a temporary folder, so one case can spoil one thing.
class ContentCopy {
public:
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for copies within one program. The path is cleared first because a process id can come round
    // again and an aborted run leaves its folder behind.
    ContentCopy() {
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("vorn-content-copy-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::copy(VORN_SOURCE_CONTENT_DIR, folder, std::filesystem::copy_options::recursive);
    }
    // The folder goes with the object, so hand a ContentCopy on by reference: a second object with
    // the same path would delete the folder while the first still needs it.
    ~ContentCopy() { std::filesystem::remove_all(folder); }

    // The file must hold valid JSON, because the parsed result is dereferenced directly. A case
    // that needs broken text writes the file itself.
    JsonObject Read(const std::string& file) const {
        std::ifstream in(folder / file);
        std::stringstream text;
        text << in.rdbuf();
        return *engine::Json::Parse(text.str());
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file. Opening it discards the old contents.
    void Write(const std::string& file, const JsonObject& json) const { std::ofstream(folder / file) << json.dump(1); }
    // Changes the parsed document and writes it back whole, so a case can work by index and key.
    // The method is const because only the disk changes, which lets the spoiling functions take a
    // const reference.
    void Edit(const std::string& file, const std::function<void(JsonObject&)>& change) const {
        JsonObject json = Read(file);
        change(json);
        Write(file, json);
    }

    // Public, so that cases can also remove files or write ones that are not JSON.
    std::filesystem::path folder;
};

struct SpoilCase {
    const char* name;
    // Runs inside the test, on that test's own copy; building the table of cases touches no file.
    std::function<void(const ContentCopy&)> spoil;
    // Complete and in order, with the follow-on faults that one edit causes in other files.
    std::vector<std::string> faults;
};

void PrintTo(const SpoilCase& c, std::ostream* os) { *os << c.name; }

class ContentValidation : public ::testing::TestWithParam<SpoilCase> {};

// The content must be absent as well, since a single fault is enough to refuse all of it.
TEST_P(ContentValidation, StopsWithFaultsNamingFileEntryAndField) {
    ContentCopy copy;
    GetParam().spoil(copy);
    auto result = ContentLoader::Load(copy.folder.string());
    EXPECT_FALSE(result.content);
    EXPECT_EQ(result.faults, GetParam().faults);
}

// Shortcuts for the spoiling edits.
auto EditSkills(std::function<void(JsonObject&)> f) {
    // f is captured by value, because the returned function runs long after the helper's parameter
    // is gone.
    return [f](const ContentCopy& c) { c.Edit("skills.json", f); };
}
auto EditEnemies(std::function<void(JsonObject&)> f) {
    return [f](const ContentCopy& c) { c.Edit("enemies.json", f); };
}
auto EditPools(std::function<void(JsonObject&)> f) {
    return [f](const ContentCopy& c) { c.Edit("pools.json", f); };
}
auto EditMaterials(std::function<void(JsonObject&)> f) {
    return [f](const ContentCopy& c) { c.Edit("materials.json", f); };
}
// Returns a reference into the document, so assigning to one of its fields changes what Edit
// writes back. Sets and templates count from 0, as in the fault texts.
JsonObject& Template(JsonObject& enemies, int set, int index) { return enemies["sets"][set]["templates"][index]; }

// Skill entry 44 is id 1044. Removing it also breaks the light pool, which names it; turning it
// into a second 1043 gives the duplicate fault alone, without the follow-on ones. In
// PoolOutOfTierOrder class 5 comes first, and each later entry is measured against the highest
// class so far, hence seven faults where comparing neighbours would give two. Swapping passive
// entries 11 and 12 breaks both the order and the tier blocks: tier 1 ends at index 11 and tier 2
// begins at 12.
INSTANTIATE_TEST_SUITE_P(
    Content, ContentValidation,
    ::testing::Values(
        SpoilCase{"SkillMissing", EditSkills([](JsonObject& s) { s.erase(s.begin() + 44); }),
                  {"skills.json: no entry for magicId 1044", R"(pools.json: pool "light": entry 1: no skill 1044)"}},
        SpoilCase{"DuplicateSkill", EditSkills([](JsonObject& s) { s[44]["magicId"] = 1043; }),
                  {R"(skills.json: entry 44 (magicId 1043): field "magicId": duplicate id 1043 (also entry 43))"}},
        SpoilCase{"SkillOutsideTheInventory", EditSkills([](JsonObject& s) { s.push_back(s[3]); s.back()["magicId"] = 1070; }),
                  {R"(skills.json: magicId 1070: field "magicId": not a skill the inventory counts)"}},
        SpoilCase{"WrongKindForId", EditSkills([](JsonObject& s) { s[9]["slotState"] = "被動"; }),
                  {R"(skills.json: magicId 1009: field "slotState": expected 主動 for this id)",
                   R"(pools.json: pool "fire": entry 0: skill 1009 is not a 火 active skill)"}},
        SpoilCase{"WrongElementForId", EditSkills([](JsonObject& s) { s[19]["mState"] = "火"; }),
                  {R"(skills.json: magicId 1019: field "mState": expected 水 for this id)",
                   R"(pools.json: pool "water": entry 0: skill 1019 is not a 水 active skill)"}},
        SpoilCase{"MaterialMissing", EditMaterials([](JsonObject& m) { m.erase(m.begin() + 3); }),
                  {"materials.json: no entry for number 1203"}},
        SpoilCase{"MaterialGradeOutOfRange", EditMaterials([](JsonObject& m) { m[0]["Rare"] = 6; }),
                  {R"(materials.json: number 1200: field "Rare": must be 1 to 5)"}},
        SpoilCase{"UnknownEnemyElement", EditEnemies([](JsonObject& e) { Template(e, 3, 2)["myState"] = "炎"; }),
                  {R"(enemies.json: set 3 (平原): entry 2 (enemyName 烈焰野豬): field "myState": unknown enemy element "炎")"}},
        SpoilCase{"RegionEnemyWithoutElement", EditEnemies([](JsonObject& e) { Template(e, 0, 0)["myState"] = "無"; }),
                  {R"(enemies.json: set 0 (雪山): entry 0 (enemyName 霜兔): field "myState": a region enemy needs one of the six elements)"}},
        SpoilCase{"RegionHardIdOutOfRange", EditEnemies([](JsonObject& e) { Template(e, 6, 3)["HardId"] = 9; }),
                  {R"(enemies.json: set 6 (河岸): entry 3 (enemyName 雷鳴蒼鷺): field "HardId": a region enemy needs 1 to 4)"}},
        SpoilCase{"BossNotMarked", EditEnemies([](JsonObject& e) { Template(e, 7, 0)["myState"] = "暗"; }),
                  {R"(enemies.json: set 7 (世界樹): entry 0 (enemyName 荊棘守衛): field "myState": a boss needs BOSS)"}},
        SpoilCase{"KeeperMissing", EditEnemies([](JsonObject& e) { Template(e, 9, 1)["enemyName"] = "結晶守衛"; }),
                  {"enemies.json: set 9 (結晶之塔): no template named 初階結晶管理者"}},
        SpoilCase{"PictureMissing", EditEnemies([](JsonObject& e) { Template(e, 2, 1)["enemyPic"] = "art/enemies/none.svg"; }),
                  {R"(enemies.json: set 2 (深林): entry 1 (enemyName 苔蘚熊): field "enemyPic": no picture art/enemies/none.svg)"}},
        SpoilCase{"PictureDrawsNothing",
                  [](const ContentCopy& c) {
                      // A well-formed SVG with a size but no shapes: it exists and can be read, so
                      // only a look at what it draws can find it.
                      std::ofstream(c.folder / "art/enemies/blank.svg")
                          << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)";
                      // The three enemy picture cases of this table use the same template, so
                      // their faults differ only in the file and the reason.
                      c.Edit("enemies.json", [](JsonObject& e) { Template(e, 2, 1)["enemyPic"] = "art/enemies/blank.svg"; });
                  },
                  {R"(enemies.json: set 2 (深林): entry 1 (enemyName 苔蘚熊): field "enemyPic": picture art/enemies/blank.svg draws nothing)"}},
        SpoilCase{"PictureNotAnSvg",
                  [](const ContentCopy& c) {
                      // The name ends in .svg but the text is no drawing, so the contents decide
                      // and not the ending.
                      std::ofstream(c.folder / "art/enemies/words.svg") << "a note, not a drawing";
                      c.Edit("enemies.json", [](JsonObject& e) { Template(e, 2, 1)["enemyPic"] = "art/enemies/words.svg"; });
                  },
                  {R"(enemies.json: set 2 (深林): entry 1 (enemyName 苔蘚熊): field "enemyPic": picture art/enemies/words.svg is not an SVG or PNG file)"}},
        SpoilCase{"ArenaMissing",
                  [](const ContentCopy& c) { std::filesystem::remove(c.folder / "art/battle/arena_swamp.svg"); },
                  {R"(enemies.json: set 5 (沼澤): field "arenaPic": no picture art/battle/arena_swamp.svg)"}},
        SpoilCase{"ArenaUnnamed", EditEnemies([](JsonObject& e) { e["sets"][8].erase("arenaPic"); }),
                  {R"(enemies.json: set 8 (元素之塔): field "arenaPic": expected a text)"}},
        SpoilCase{"StoryPortraitMissing",
                  [](const ContentCopy& c) {
                      std::ofstream(c.folder / "story/battle.json")
                          << "{\"E01\": [\n{\"say\": \"艾琳\", \"text\": \"小心！\", \"portrait\": \"art/story/none.svg\"}]}";
                  },
                  {R"(story/battle.json: block "E01" line 2: field "portrait": no picture art/story/none.svg)"}},
        SpoilCase{"StoryBackdropDrawsNothing",
                  [](const ContentCopy& c) {
                      // The same empty drawing, this time reached through a story file instead of
                      // an enemy.
                      std::ofstream(c.folder / "art/ui/blank.svg")
                          << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)";
                      std::ofstream(c.folder / "story/home.json") << R"({"001": [{"backdrop": "art/ui/blank.svg"}]})";
                  },
                  {R"(story/home.json: block "001" line 1: field "backdrop": picture art/ui/blank.svg draws nothing)"}},
        SpoilCase{"StoryCallsAnOperationOfAnotherScreen",
                  [](const ContentCopy& c) { std::ofstream(c.folder / "story/home.json") << R"({"001": [{"call": "EndStory"}]})"; },
                  {R"(story/home.json: block "001" line 1: field "call": the home screen offers no operation "EndStory")"}},
        SpoilCase{"ScreenPictureMissing",
                  [](const ContentCopy& c) { std::filesystem::remove(c.folder / "art/elements/wind.svg"); },
                  {"art: picture art/elements/wind.svg is missing or draws nothing"}},
        SpoilCase{"NineSets", EditEnemies([](JsonObject& e) { e["sets"].erase(e["sets"].begin() + 9); }),
                  {R"(enemies.json: field "sets": needs exactly 10 sets, has 9)"}},
        SpoilCase{"PoolTooShort", EditPools([](JsonObject& p) { p["dark"].erase(p["dark"].begin() + 6); }),
                  {R"(pools.json: pool "dark": holds 6 entries, needs at least 7)"}},
        SpoilCase{"PoolNamesAMissingSkill", EditPools([](JsonObject& p) { p["wind"][2] = 1099; }),
                  {R"(pools.json: pool "wind": entry 2: no skill 1099)"}},
        SpoilCase{"PoolOutOfTierOrder", EditPools([](JsonObject& p) { std::swap(p["light"][0], p["light"][7]); }),
                  {R"(pools.json: pool "light": entry 1: skill 1044 is class 1, after class 5 (pools go in tier order))",
                   R"(pools.json: pool "light": entry 2: skill 1045 is class 1, after class 5 (pools go in tier order))",
                   R"(pools.json: pool "light": entry 3: skill 1046 is class 2, after class 5 (pools go in tier order))",
                   R"(pools.json: pool "light": entry 4: skill 1047 is class 2, after class 5 (pools go in tier order))",
                   R"(pools.json: pool "light": entry 5: skill 1048 is class 3, after class 5 (pools go in tier order))",
                   R"(pools.json: pool "light": entry 6: skill 1049 is class 4, after class 5 (pools go in tier order))",
                   R"(pools.json: pool "light": entry 7: skill 1043 is class 1, after class 5 (pools go in tier order))"}},
        SpoilCase{"PassiveTierBlockShifted", EditPools([](JsonObject& p) { std::swap(p["passive"][11], p["passive"][12]); }),
                  {R"(pools.json: pool "passive": entry 12: skill 1110 is class 1, after class 2 (pools go in tier order))",
                   R"(pools.json: pool "passive": entry 11: skill 1001 is class 2, tier 1 needs class 1)",
                   R"(pools.json: pool "passive": entry 12: skill 1110 is class 1, tier 2 needs class 2)"}},
        SpoilCase{"ActiveSkillInAnotherElementsPool", EditPools([](JsonObject& p) { p["fire"][0] = 1003; }),
                  {R"(pools.json: pool "fire": entry 0: skill 1003 is not a 火 active skill)"}}),
    [](const ::testing::TestParamInfo<SpoilCase>& info) { return std::string(info.param.name); });

// A start only looks at its pictures: one without ink passes (the painter reports it when it draws it),
// while a missing file or one that is no picture still stops the start.
class StartPictureLook : public ::testing::TestWithParam<SpoilCase> {};

// Also checks the link between the two results: content comes back exactly when the fault list is
// empty.
TEST_P(StartPictureLook, StopsOnlyForPicturesThatAreNotThere) {
    ContentCopy copy;
    GetParam().spoil(copy);
    // Ink is the one check switched off; the loading is otherwise called as in the suite above.
    auto result = ContentLoader::Load(copy.folder.string(), {.checkInk = false});
    EXPECT_EQ(result.faults, GetParam().faults);
    EXPECT_EQ(result.content.has_value(), GetParam().faults.empty());
}

// WithoutInk does the same damage as StoryBackdropDrawsNothing above and expects no fault.
// NotAnSvg shows that a screen picture's contents are still looked at: the file is there, but
// holds no drawing.
INSTANTIATE_TEST_SUITE_P(
    Pictures, StartPictureLook,
    ::testing::Values(
        SpoilCase{"WithoutInk",
                  [](const ContentCopy& c) {
                      std::ofstream(c.folder / "art/ui/blank.svg")
                          << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)";
                      // The story has to name the blank picture, or the case would pass merely
                      // because nothing uses it.
                      std::ofstream(c.folder / "story/home.json") << R"({"001": [{"backdrop": "art/ui/blank.svg"}]})";
                  },
                  {}},
        SpoilCase{"Missing", EditEnemies([](JsonObject& e) { Template(e, 2, 1)["enemyPic"] = "art/enemies/none.svg"; }),
                  {R"(enemies.json: set 2 (深林): entry 1 (enemyName 苔蘚熊): field "enemyPic": no picture art/enemies/none.svg)"}},
        SpoilCase{"NotAnSvg",
                  [](const ContentCopy& c) { std::ofstream(c.folder / "art/elements/wind.svg") << "{}"; },
                  {"art: picture art/elements/wind.svg is missing or draws nothing"}}),
    [](const ::testing::TestParamInfo<SpoilCase>& info) { return std::string(info.param.name); });

// What can stand in a content file's place instead of the file.
void Fifo(const std::filesystem::path& path) {
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}
void LinkToDevZero(const std::filesystem::path& path) {
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
}
void SizedFile(const std::filesystem::path& path, std::uintmax_t bytes) {
    std::ofstream(path, std::ios::trunc).close();
    std::filesystem::resize_file(path, bytes);
}
// The shipped file padded with spaces to exactly `bytes`, still the same JSON.
void PaddedTo(const std::filesystem::path& path, std::size_t bytes) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.resize(bytes, ' ');
    std::ofstream(path, std::ios::trunc) << text;
}
auto EnemyPicture(const char* name, std::function<void(const std::filesystem::path&)> place) {
    return [name, place](const ContentCopy& c) {
        place(c.folder / "art/enemies" / name);
        c.Edit("enemies.json", [name](JsonObject& e) { Template(e, 2, 1)["enemyPic"] = std::string("art/enemies/") + name; });
    };
}
const std::string kPictureAt = R"(enemies.json: set 2 (深林): entry 1 (enemyName 苔蘚熊): field "enemyPic": picture art/enemies/)";

// Both a start and the content check read every file as a regular file of a bounded size: a FIFO or a
// device in the folder is one fault naming it, never a hang or a read that fills memory. "DIR" in a
// fault stands for the folder.
class ContentFileKinds : public ::testing::TestWithParam<SpoilCase> {};

TEST_P(ContentFileKinds, OnlyRegularFilesOfABoundedSizeAreRead) {
    ContentCopy copy;
    GetParam().spoil(copy);
    std::vector<std::string> expected = GetParam().faults;
    for (std::string& fault : expected)
        if (auto at = fault.find("DIR"); at != std::string::npos) fault.replace(at, 3, copy.folder.string());
    for (const ContentLoader::Options& options :
         {ContentLoader::Options{}, ContentLoader::Options{.checkInk = false, .measureStoryTexts = false}}) {
        auto result = ContentLoader::Load(copy.folder.string(), options);
        EXPECT_EQ(result.faults, expected) << "checking ink: " << options.checkInk;
        EXPECT_EQ(result.content.has_value(), expected.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Content, ContentFileKinds,
    ::testing::Values(
        SpoilCase{"SettingsAFifo", [](const ContentCopy& c) { Fifo(c.folder / "settings.json"); },
                  {"settings.json: not a regular file in DIR"}},
        SpoilCase{"SkillsALinkToDevZero", [](const ContentCopy& c) { LinkToDevZero(c.folder / "skills.json"); },
                  {"skills.json: not a regular file in DIR"}},
        SpoilCase{"StoryAFifo", [](const ContentCopy& c) { Fifo(c.folder / "story/home.json"); },
                  {"story/home.json: not a regular file in DIR"}},
        SpoilCase{"StoryOverTheCap", [](const ContentCopy& c) { SizedFile(c.folder / "story/story.json", (1 << 20) + 1); },
                  {"story/story.json: larger than 1048576 bytes in DIR"}},
        SpoilCase{"SettingsAtTheCap", [](const ContentCopy& c) { PaddedTo(c.folder / "settings.json", 1 << 20); }, {}},
        SpoilCase{"PictureAFifo", EnemyPicture("pipe.svg", Fifo), {kPictureAt + "pipe.svg is not a regular file"}},
        SpoilCase{"PictureALinkToDevZero", EnemyPicture("zero.svg", LinkToDevZero),
                  {kPictureAt + "zero.svg is not a regular file"}},
        SpoilCase{"PictureOverTheCap",
                  EnemyPicture("huge.svg", [](const std::filesystem::path& p) { SizedFile(p, (4 << 20) + 1); }),
                  {kPictureAt + "huge.svg is larger than 4194304 bytes"}}),
    [](const ::testing::TestParamInfo<SpoilCase>& info) { return std::string(info.param.name); });

// The totals are fixed here, so adding or dropping a shipped skill or material means changing
// these numbers too.
TEST(ShippedContent, PassesEveryCheck) {
    auto result = ContentLoader::Load(VORN_SOURCE_CONTENT_DIR);
    EXPECT_EQ(result.faults, std::vector<std::string>{});
    ASSERT_TRUE(result.content);
    EXPECT_EQ(result.content->skills.size(), 105u);
    EXPECT_EQ(result.content->materials.size(), 35u);
}

// The classes found in each tier's index range of each pool. The ranges line
// up with the classes everywhere but fire, whose tier 4 reuses the last index
// of tier 3 and whose tier 5 spans classes 4 and 5.
TEST(ShippedContent, EachTierRangeHoldsSkillsOfItsClass) {
    auto result = ContentLoader::Load(VORN_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(result.content);
    for (const auto& [pool, name] : kDrawPoolNames) {
        const auto records = result.content->Pool(pool);
        for (int tier = 1; tier <= DrawTiers::kTiers; ++tier) {
            // A set counts several skills of one class once, while a single skill of another class
            // makes the comparison fail. An empty range fails as well, because the expected set is
            // never empty.
            std::set<int> classes;
            DrawTiers::Range range = DrawTiers::Of(pool, tier);
            // last belongs to the range. A range that reached past the end of its pool would make
            // at throw, which fails the test.
            for (int i = range.first; i <= range.last; ++i)
                classes.insert(MagicClass::Of(records.at(static_cast<std::size_t>(i))->magicId));
            std::set<int> expected{tier};
            if (pool == DrawPool::fire && tier == 4) expected = {3};
            if (pool == DrawPool::fire && tier == 5) expected = {4, 5};
            EXPECT_EQ(classes, expected) << name << " tier " << tier;
        }
    }
}

}  // namespace
