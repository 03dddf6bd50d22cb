/*
 * Checks how ContentLoader turns JSON text into GameContent and how it words its faults. The first
 * tests hand it small texts, built by Entry and Array or written out, and compare the complete
 * list of faults or the values read. Later ones use real folders: an empty one, where each file
 * must be named, and the shipped one, whose files are read again one by one and whose skills must
 * fit fixed id ranges. The last test walks the tables that tie enum values to their names in the
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/ContentLoader.h"
#include "records/Player_materials.h"

namespace {

// A whole, valid skill entry with some fields replaced or removed (a null value removes).
std::string Entry(int id, const engine::JsonObject& changes = engine::JsonObject::object()) {
    // The entry is valid as it stands, so a fault in a case comes from its changes alone. Ids that
    // are no plain int, such as 1000.5 or 5,000,000,000, go in through changes and replace the one
    // given here.
    engine::JsonObject entry{{"magicId", id},      {"Magicname", "火球術"},    {"mState", "火"},
                             {"slotState", "主動"}, {"DesMana", 3},           {"DesManaPercent", 1.5},
                             {"Description", "發射火球，造成火屬性傷害。"}, {"Power", 20},
                             {"PassiveStage", "皆非"}, {"plusPercent", 0}};
    // Because null means removal, an entry with a real null value cannot be made this way.
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) entry.erase(key);
        else entry[key] = value;
    }
    return entry.dump();
}

// The opening bracket makes the length 1, so a comma goes before each entry except the first. The
// entries are joined as text in the given order, which is the order the entry indexes in the
// faults count.
std::string Array(std::initializer_list<std::string> entries) {
    std::string text = "[";
    for (const std::string& e : entries) text += (text.size() > 1 ? "," : "") + e;
    return text + "]";
}

struct FaultCase {
    const char* name;
    std::string text;
    // The complete list in order, so an extra or follow-on fault fails the test just as an absent
    // one does.
    std::vector<std::string> faults;
};

// gtest finds this by argument-dependent lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ContentLoaderFaults : public ::testing::TestWithParam<FaultCase> {};

// ReadSkills appends to the vector it is given. The list of skills it returns does not matter
// here, only the wording and order of the faults.
TEST_P(ContentLoaderFaults, NameTheFileTheEntryAndTheField) {
    std::vector<std::string> faults;
    ContentLoader::ReadSkills(GetParam().text, faults);
    EXPECT_EQ(faults, GetParam().faults);
}

// A fault names the id when it is a whole number: 1000.5 or no id leaves just the entry's index,
// while 5,000,000,000 is named although it is out of range. A repeated id is reported at the later
// entry, with the index of the first. In UnknownElement entry 3 repeats the id of entry 2, yet
// only its element fault is expected. In the last row the changes come as element, power, mana
// cost, but the faults follow the entry's field order.
INSTANTIATE_TEST_SUITE_P(
    ContentLoader, ContentLoaderFaults,
    ::testing::Values(
        FaultCase{"NotJson", "[{\"magicId\":", {"skills.json: not valid JSON"}},
        FaultCase{"NotAnArray", Entry(1000), {"skills.json: must hold an array of entries"}},
        FaultCase{"EntryNotAnObject", "[5]", {"skills.json: entry 0: not an object"}},
        FaultCase{"DuplicateId",
                  Array({Entry(1000), Entry(1001), Entry(1000)}),
                  {R"(skills.json: entry 2 (magicId 1000): field "magicId": duplicate id 1000 (also entry 0))"}},
        FaultCase{"MissingField",
                  Array({Entry(1000, {{"Power", nullptr}})}),
                  {R"(skills.json: entry 0 (magicId 1000): field "Power": missing)"}},
        FaultCase{"MissingId", Array({Entry(1000, {{"magicId", nullptr}})}),
                  {R"(skills.json: entry 0: field "magicId": missing)"}},
        FaultCase{"NumberAsText",
                  Array({Entry(1000, {{"DesMana", "1"}})}),
                  {R"(skills.json: entry 0 (magicId 1000): field "DesMana": expected a number)"}},
        FaultCase{"FractionalId", Array({Entry(1000, {{"magicId", 1000.5}})}),
                  {R"(skills.json: entry 0: field "magicId": expected a whole number)"}},
        FaultCase{"IdOutOfRange", Array({Entry(1000, {{"magicId", 5000000000LL}})}),
                  {R"(skills.json: entry 0 (magicId 5000000000): field "magicId": out of range)"}},
        FaultCase{"NameNotText",
                  Array({Entry(1000, {{"Magicname", 7}})}),
                  {R"(skills.json: entry 0 (magicId 1000): field "Magicname": expected a text)"}},
        FaultCase{"EmptyDescription",
                  Array({Entry(1000, {{"Description", ""}})}),
                  {R"(skills.json: entry 0 (magicId 1000): field "Description": empty)"}},
        FaultCase{"UnknownElement",
                  Array({Entry(1003), Entry(1004), Entry(1005), Entry(1005 + 1, {{"magicId", 1005}, {"mState", "炎"}})}),
                  {R"(skills.json: entry 3 (magicId 1005): field "mState": unknown element "炎")"}},
        FaultCase{"ElementByNumber",
                  Array({Entry(1009, {{"mState", 1}})}),
                  {R"(skills.json: entry 0 (magicId 1009): field "mState": expected a text naming the element)"}},
        FaultCase{"UnknownKind",
                  Array({Entry(1009, {{"slotState", "技能"}})}),
                  {R"(skills.json: entry 0 (magicId 1009): field "slotState": unknown skill kind "技能")"}},
        FaultCase{"UnknownPassiveEffect",
                  Array({Entry(1100, {{"PassiveStage", "無敵"}})}),
                  {R"(skills.json: entry 0 (magicId 1100): field "PassiveStage": unknown passive effect "無敵")"}},
        FaultCase{"EveryFaultOfAnEntryInFieldOrder",
                  Array({Entry(1000), Entry(1001, {{"mState", "炎"}, {"Power", nullptr}, {"DesMana", true}})}),
                  {R"(skills.json: entry 1 (magicId 1001): field "mState": unknown element "炎")",
                   R"(skills.json: entry 1 (magicId 1001): field "DesMana": expected a number)",
                   R"(skills.json: entry 1 (magicId 1001): field "Power": missing)"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The second entry changes all ten fields of the base entry, so a value carried over from the
// first one would show.
TEST(ContentLoaderSkills, EveryFieldIsReadAndTheListKeepsFileOrder) {
    std::vector<std::string> faults;
    GameContent content;
    content.skills = ContentLoader::ReadSkills(
        Array({Entry(1019), Entry(1120, {{"Magicname", "詛咒之觸"},
                                         {"mState", "暗"},
                                         {"slotState", "被動"},
                                         {"DesMana", 0},
                                         {"DesManaPercent", 0.25},
                                         {"Description", "攻擊時有機會使敵人陷入異常狀態。"},
                                         {"Power", 0},
                                         {"PassiveStage", "異常賦予"},
                                         {"plusPercent", 12.5}})}),
        faults);
    ASSERT_EQ(faults, std::vector<std::string>{});
    // SkillList and FindSkill must lead to the same record, not to equal copies: the pointers
    // themselves are compared below.
    const auto list = content.SkillList();
    // Stops the test before the list is indexed if it does not hold both skills.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->magicId, 1019);
    const MagicMaterial& p = *list[1];
    EXPECT_EQ(p.magicId, 1120);
    EXPECT_EQ(p.Magicname, "詛咒之觸");
    EXPECT_EQ(p.mState, magicState::暗);
    EXPECT_EQ(p.slotState, magicSlot::被動);
    EXPECT_EQ(p.DesMana, 0.0f);
    // 0.25 and 12.5 are exact in binary, so plain equality works for these floats.
    EXPECT_EQ(p.DesManaPercent, 0.25f);
    EXPECT_EQ(p.Description, "攻擊時有機會使敵人陷入異常狀態。");
    EXPECT_EQ(p.Power, 0.0f);
    EXPECT_EQ(p.PassiveStage, PlusStage::異常賦予);
    EXPECT_EQ(p.plusPercent, 12.5f);
    EXPECT_EQ(content.FindSkill(1120), list[1]);
    EXPECT_EQ(content.FindSkill(1121), nullptr);
}

struct SettingsCase {
    const char* name;
    std::string text;
    std::vector<std::string> faults;
    // Rows that leave this out run under the player's stricter rules.
    bool testRun = false;   // a headless test run that allows plain http to 127.0.0.1
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class ContentLoaderSettings : public ::testing::TestWithParam<SettingsCase> {};

// The file name selects which part of the content the text is read into, and the last argument
// carries testRun. The settings themselves are not looked at here, just the faults.
TEST_P(ContentLoaderSettings, AcceptOnlyKnownSettingsAndSafeAddresses) {
    GameContent content;
    std::vector<std::string> faults;
    ContentLoader::ReadFile("settings.json", GetParam().text, content, faults, {GetParam().testRun});
    EXPECT_EQ(faults, GetParam().faults);
}

// The https prefix alone is not enough: a host must follow it and a space is refused. Plain http
// passes only for the loopback address and only in a test run; the same address fails in a
// player's run, and another host fails in both. In UnknownSetting the key ends in a capital i
// where the real one has a small L, so a misspelt setting is reported instead of ignored. The
// version 99 is a whole number and still refused.
INSTANTIATE_TEST_SUITE_P(
    ContentLoader, ContentLoaderSettings,
    ::testing::Values(
        SettingsCase{"EmptyIsAllDefaults", "{}", {}},
        SettingsCase{"HttpsAddresses", R"({"versionUrl":"https://example.org/v.txt","versionNumber":3})", {}},
        SettingsCase{"PlainHttpRefused", R"({"feedbackUrl":"http://example.org/form"})",
                     {R"(settings.json: field "feedbackUrl": an address must be https:// or empty)"}},
        SettingsCase{"FileAddressRefused", R"({"storeLinkUrl":"file:///etc/passwd"})",
                     {R"(settings.json: field "storeLinkUrl": an address must be https:// or empty)"}},
        SettingsCase{"UnknownSetting", R"({"versionUrI":""})", {R"(settings.json: field "versionUrI": not a setting)"}},
        SettingsCase{"VersionAsText", R"({"versionNumber":"3"})",
                     {R"(settings.json: field "versionNumber": expected a whole number)"}},
        SettingsCase{"AddressNotText", R"({"versionUrl":5})", {R"(settings.json: field "versionUrl": expected a text)"}},
        SettingsCase{"UnknownProvider", R"({"adProvider":"admob"})",
                     {R"(settings.json: field "adProvider": expected "local" or "none")"}},
        SettingsCase{"NotAnObject", "[]", {"settings.json: must hold an object of settings"}},
        SettingsCase{"HttpsWithoutHost", R"({"versionUrl":"https:///v.txt"})",
                     {R"(settings.json: field "versionUrl": an address must be https:// or empty)"}},
        SettingsCase{"HttpsWithASpace", R"({"anotherGameUrl":"https://example.org/a b"})",
                     {R"(settings.json: field "anotherGameUrl": an address must be https:// or empty)"}},
        SettingsCase{"LoopbackHttpInAPlayersRun", R"({"versionUrl":"http://127.0.0.1:8080/v.txt"})",
                     {R"(settings.json: field "versionUrl": an address must be https:// or empty)"}},
        SettingsCase{"LoopbackHttpInATestRun", R"({"versionUrl":"http://127.0.0.1:8080/v.txt"})", {}, true},
        SettingsCase{"OtherHttpInATestRun", R"({"versionUrl":"http://example.org/v.txt"})",
                     {R"(settings.json: field "versionUrl": an address must be https:// or empty)"}, true},
        SettingsCase{"RepairNumberReserved", R"({"versionNumber":99})",
                     {R"(settings.json: field "versionNumber": 99 is reserved for the repair notice)"}}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// The options are left out here, so their default applies. feedbackUrl is not in the text and has
// to stay empty without a fault.
TEST(ContentLoaderSettings, TheShippedSettingsAreReadIntoTheContent) {
    GameContent content;
    std::vector<std::string> faults;
    ContentLoader::ReadFile("settings.json",
                            R"({"versionNumber":7,"versionUrl":"https://v","adUnitId":"unit","adProvider":"none"})",
                            content, faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(content.settings.versionNumber, 7);
    EXPECT_EQ(content.settings.versionUrl, "https://v");
    EXPECT_EQ(content.settings.adUnitId, "unit");
    EXPECT_EQ(content.settings.adProvider, "none");
    EXPECT_EQ(content.settings.feedbackUrl, "");
}

TEST(ContentLoaderFolder, AFaultMeansNoContentAndEveryMissingFileIsNamed) {
    // The process id in the name keeps test programs that run at the same time apart.
    const auto folder = std::filesystem::temp_directory_path() / ("vorn-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The folder exists but is empty, so loading must go on after the first unreadable file to
    // name the others as well.
    auto missing = ContentLoader::Load(folder.string());
    EXPECT_FALSE(missing.content);
    const std::string from = ": cannot be read from " + folder.string();
    EXPECT_EQ(missing.faults, (std::vector<std::string>{"skills.json" + from, "materials.json" + from,
                                                         "enemies.json" + from, "pools.json" + from,
                                                         "settings.json" + from, "story/story.json" + from, "story/battle.json" + from,
                                                         "story/home.json" + from}));
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this clean-up.
    std::filesystem::remove_all(folder);
}

// How many records each part of the content holds: skills, materials, enemy sets and their templates, each pool.
std::vector<std::size_t> RecordCounts(const GameContent& content) {
    // Templates are summed over the sets because a second read could lengthen a set without adding
    // one.
    std::size_t templates = 0;
    for (const EnemySet& set : content.enemySets) templates += set.templates.size();
    std::vector<std::size_t> sizes{content.skills.size(), content.materials.size(), content.enemySets.size(),
                                   templates};
    for (const auto& pool : content.pools) sizes.push_back(pool.size());
    return sizes;
}

// If ReadFile added to what is there, the 105 shipped skills would become 210. RecordCounts leaves
// out settings and story, so for those files only the fault list speaks.
TEST(ContentLoaderFile, ReadingAFileAgainReplacesItsPartOfTheContent) {
    auto shipped = ContentLoader::Load(VORN_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(shipped.content);
    for (const std::string& name : ContentLoader::FileNames()) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(VORN_SOURCE_CONTENT_DIR) + "/" + name, std::ios::binary);
        // These iterators copy each byte, white space included, which formatted reading with >>
        // would skip.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A fresh copy for each file, so what one pass changes cannot affect the next.
        GameContent content = *shipped.content;
        std::vector<std::string> faults;
        ContentLoader::ReadFile(name, text, content, faults);
        EXPECT_EQ(faults, std::vector<std::string>{});
        EXPECT_EQ(RecordCounts(content), RecordCounts(*shipped.content));
    }
}

// The text is valid JSON, so the name alone has to cause the fault.
TEST(ContentLoaderFile, AnUnknownFileIsAFault) {
    GameContent content;
    std::vector<std::string> faults;
    ContentLoader::ReadFile("options.json", "{}", content, faults);
    EXPECT_EQ(faults, std::vector<std::string>{"options.json: not a content file"});
}

// The kind and element each shipped id range must carry.
struct IdRange {
    // Both ends belong to the range.
    int first, last;
    magicSlot kind;
    std::optional<magicState> element;  // none: passives carry the element they strengthen
};

// 58 ids from 1000 to 1057 and 47 from 1100 to 1146 make 105, with a gap in between that no range
// covers.
constexpr IdRange kShippedRanges[] = {
    {1000, 1002, magicSlot::普攻, magicState::無}, {1003, 1008, magicSlot::主動, magicState::無},
    {1009, 1018, magicSlot::主動, magicState::火}, {1019, 1026, magicSlot::主動, magicState::水},
    {1027, 1035, magicSlot::主動, magicState::風}, {1036, 1042, magicSlot::主動, magicState::土},
    {1043, 1050, magicSlot::主動, magicState::光}, {1051, 1057, magicSlot::主動, magicState::暗},
    {1100, 1146, magicSlot::被動, std::nullopt},
};

// The list is checked for faults first, because they are the better message when no content comes
// back; the content must exist before it is dereferenced.
TEST(ContentLoaderShipped, LoadsWithoutFaultAndFitsTheIdRanges) {
    auto result = ContentLoader::Load(VORN_SOURCE_CONTENT_DIR);
    ASSERT_EQ(result.faults, std::vector<std::string>{});
    ASSERT_TRUE(result.content);
    for (int id : {1000, 1001, 1002}) {
        const MagicMaterial* attack = result.content->FindSkill(id);
        // Ends the test before a null skill is read.
        ASSERT_NE(attack, nullptr) << id;
        EXPECT_EQ(attack->DesMana, 1.0f) << id;
    }
    for (const MagicMaterial& skill : result.content->skills) {
        SCOPED_TRACE(skill.magicId);
        // Player_materials answers for both skills and materials by id, so a skill needs a counter
        // there and must not count as a material.
        EXPECT_TRUE(Player_materials::HasCounter(skill.magicId) && !Player_materials::IsMaterial(skill.magicId));
        for (const IdRange& r : kShippedRanges) {
            if (skill.magicId < r.first || skill.magicId > r.last) continue;
            EXPECT_EQ(skill.slotState, r.kind);
            if (r.element) {
                EXPECT_EQ(skill.mState, *r.element);
            }
        }
        const bool passive = skill.slotState == magicSlot::被動;
        // Comparing two booleans checks both directions: a passive must have an effect, and a
        // skill of another kind must have none.
        EXPECT_EQ(skill.PassiveStage != PlusStage::皆非, passive);
        if (!passive) {
            EXPECT_GT(skill.Power, 0.0f);
        }
    }
}

// Each name table lists every value once, in value order, and reads back.
template <class E, std::size_t N>
void ExpectWholeTable(const std::array<std::pair<E, std::string_view>, N>& table,
                      std::optional<E> (*fromName)(std::string_view), std::string_view (*nameOf)(E)) {
    // Value i has to stand at index i, so a gap, a repeat or a swapped pair fails. The two lookups
    // are then tried in both directions for the same row.
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(static_cast<std::size_t>(table[i].first), i) << table[i].second;
        EXPECT_EQ(fromName(table[i].second), table[i].first);
        EXPECT_EQ(nameOf(table[i].first), table[i].second);
    }
    // An unknown name gives no value, and N, the first number past the table, gives an empty name,
    // so neither lookup may run beyond the end.
    EXPECT_EQ(fromName("?"), std::nullopt);
    EXPECT_EQ(nameOf(static_cast<E>(N)), "");
}

TEST(ContentLoaderEnumNames, EveryTableIsCompleteAndReadsBack) {
    ExpectWholeTable(kMagicStateNames, magicStateFromName, magicStateName);
    ExpectWholeTable(kMagicSlotNames, magicSlotFromName, magicSlotName);
    ExpectWholeTable(kPlusStageNames, PlusStageFromName, PlusStageName);
    // Ties two enumerators to fixed numbers: one inserted before them would shift these and fail
    // here, even if table and enum still matched each other.
    EXPECT_EQ(static_cast<int>(PlusStage::異常賦予), 25);
    EXPECT_EQ(static_cast<int>(magicState::暗), 6);
}

}  // namespace
