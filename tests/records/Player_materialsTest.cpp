#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "records/Player_materials.h"
#include "records/RecordTexts.h"

namespace {

using RecordTexts::Inventory;
using RecordTexts::Start;

// Three skill records stand in for the game's list.
MagicMaterial Skill(int id) {
    MagicMaterial skill;
    skill.magicId = id;
    return skill;
}

// List hands out the addresses of its own members, which lets tests compare a slot with
// &skills.fire by identity. The pointers are good only as long as this object lives, and a copy
// would have different ones.
struct Skills {
    MagicMaterial attack = Skill(1000);
    MagicMaterial fire = Skill(1009);
    MagicMaterial water = Skill(1019);
    std::vector<const MagicMaterial*> List() const { return {&attack, &fire, &water}; }
};

TEST(Player_materialsStart, NewGameOwnsTheFirstAttackAndWritesOneCompactLine) {
    TestEngine t;
    Skills skills;
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>(skills.List()));
    const std::string file = t.ReadFile(Player_materials::kFileName);
    EXPECT_EQ(file, RecordTexts::NewInventory());
    // There is one colon per key and none inside a value, so 143 colons mean 143 keys: 140
    // counters and three skill ids.
    EXPECT_EQ(std::count(file.begin(), file.end(), ':'), 143);
    EXPECT_EQ(file.find_first_of(" \n"), std::string::npos);
    EXPECT_EQ(mtr.M(1000), 1);
    EXPECT_EQ(mtr.magic_A, nullptr);
    EXPECT_FALSE(t.HasLine("LOAD GAME"));
}

TEST(Player_materialsCounters, EachNumberHasItsOwnCounterUnderItsOwnKey) {
    TestEngine t;
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>());
    std::map<std::string, long long> expected;
    // The loop runs beyond the ranges on both sides; 58 + 47 + 30 + 5 numbers pass HasCounter,
    // which makes 140. Storing each number as its own value exposes two counters that share a
    // place or a key.
    for (int n = 900; n < 1400; ++n) {
        if (!Player_materials::HasCounter(n)) continue;
        mtr.M(n) = n;
        expected["M" + std::to_string(n)] = n;
    }
    EXPECT_EQ(expected.size(), 140u);
    mtr.SaveMat();
    EXPECT_EQ(t.ReadFile(Player_materials::kFileName), Inventory(expected));
}

TEST(Player_materialsCounters, OnlyTheFourRangesHaveCounters) {
    struct Edge {
        int number;
        bool counter;
    };
    // For each range the list holds its first and last number and the neighbour just outside at
    // both ends.
    for (Edge e : {Edge{999, false}, {1000, true}, {1057, true}, {1058, false}, {1099, false}, {1100, true},
                   {1146, true}, {1147, false}, {1199, false}, {1200, true}, {1229, true}, {1230, false},
                   {1299, false}, {1300, true}, {1304, true}, {1305, false}})
        EXPECT_EQ(Player_materials::HasCounter(e.number), e.counter) << e.number;
}

TEST(Player_materialsCounters, ANumberWithoutACounterReadsZeroAndIsNeverSaved) {
    TestEngine t;
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>());
    // M hands back something writable even here, but the 5 is gone at the next read. as_const
    // selects the const overload, which must give the same zero.
    mtr.M(1299) = 5;
    EXPECT_EQ(mtr.M(1299), 0);
    EXPECT_EQ(std::as_const(mtr).M(1299), 0);
    mtr.SaveMat();
    EXPECT_EQ(t.ReadFile(Player_materials::kFileName), RecordTexts::NewInventory());
}

TEST(Player_materialsLoad, APartialFileLoadsItsKeysAndTheNextSaveWritesAll143) {
    TestEngine t;
    // Keys left out load as zero, M1000 included, since the first attack is granted to a new game
    // and not on loading. The negative M1300 is kept as -2, and the unknown Other disappears on
    // saving.
    t.WriteFile(Player_materials::kFileName, R"({"M1201":7,"Skill01":1009,"M1146":1,"M1300":-2,"Other":3})");
    Skills skills;
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>(skills.List()));
    EXPECT_TRUE(t.HasLine("LOAD GAME"));
    EXPECT_EQ(mtr.M(1201), 7);
    EXPECT_EQ(mtr.M(1000), 0);  // a loaded file is taken as it is
    EXPECT_EQ(mtr.magic_A, &skills.fire);
    mtr.SaveMat();
    EXPECT_EQ(t.ReadFile(Player_materials::kFileName),
              Inventory({{"Skill01", 1009}, {"M1201", 7}, {"M1146", 1}, {"M1300", -2}}));
}

struct SlotCase {
    const char* name;
    int skill01, skill02, skill03;
    // Which of the three stand-in skills each slot resolves to: 0 none, 1 attack, 2 fire, 3 water.
    int a, b, c;
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class Player_materialsSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(Player_materialsSlots, ResolveFromTheSavedIdsAndSaveTheIdsUnchanged) {
    const SlotCase& c = GetParam();
    TestEngine t;
    const std::map<std::string, long long> saved{
        {"Skill01", c.skill01}, {"Skill02", c.skill02}, {"Skill03", c.skill03}, {"M1000", 1}};
    t.WriteFile(Player_materials::kFileName, Inventory(saved));
    Skills skills;
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>(skills.List()));
    const MagicMaterial* byIndex[] = {nullptr, &skills.attack, &skills.fire, &skills.water};
    EXPECT_EQ(mtr.magic_A, byIndex[c.a]);
    EXPECT_EQ(mtr.magic_B, byIndex[c.b]);
    EXPECT_EQ(mtr.magic_C, byIndex[c.c]);
    mtr.SaveMat();
    EXPECT_EQ(t.ReadFile(Player_materials::kFileName), Inventory(saved));
}

// When two neighbouring slots hold the same id, the earlier one gets the skill and the later one
// stays null: 1009, 1009 gives fire and nothing. Both the repeated id and the unmatched 4242 are
// still written back, so resolving must not alter the saved numbers.
INSTANTIATE_TEST_SUITE_P(Player_materials, Player_materialsSlots,
                         ::testing::Values(SlotCase{"ThreeDifferentSkills", 1019, 1000, 1009, 3, 1, 2},
                                           SlotCase{"AllEmpty", 0, 0, 0, 0, 0, 0},
                                           SlotCase{"SecondSameAsFirst", 1009, 1009, 0, 2, 0, 0},
                                           SlotCase{"ThirdSameAsSecond", 0, 1019, 1019, 0, 3, 0},
                                           SlotCase{"UnknownIdKeptWithoutRecord", 4242, 1009, 0, 0, 2, 0}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST(Player_materialsSlots, ASlotWithNoMatchingRecordKeepsItsPreviousReference) {
    TestEngine t;
    Skills skills;
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>(skills.List()));
    // The slot needs a resolved skill first, so that there is a reference to keep. The unknown
    // 4242 then leaves water in place, whereas an unknown id in a slot not yet resolved leaves
    // null.
    mtr.Skill02 = 1019;
    mtr.SetMagicMaterials();
    ASSERT_EQ(mtr.magic_B, &skills.water);
    mtr.Skill02 = 4242;
    mtr.SetMagicMaterials();
    EXPECT_EQ(mtr.magic_B, &skills.water);
}

struct MatCase {
    const char* name;
    int mat;
    bool counts;
};

void PrintTo(const MatCase& c, std::ostream* os) { *os << c.name; }

class Player_materialsGetMat : public ::testing::TestWithParam<MatCase> {};

TEST_P(Player_materialsGetMat, RaisesOnlyMaterialCountsAndAlwaysSaves) {
    const MatCase& c = GetParam();
    TestEngine t;
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>());
    // Only a real write can replace this text, so a save is proved even for numbers whose count
    // does not change. The log is emptied as well, because starting a new game has already logged
    // SAVE GAME.
    t.WriteFile(Player_materials::kFileName, "stale");
    t.lines.clear();
    const std::int32_t before = mtr.M(c.mat);
    mtr.getMat(c.mat);
    EXPECT_EQ(mtr.M(c.mat), before + (c.counts ? 1 : 0));
    std::map<std::string, long long> expected{{"M1000", 1}};
    if (c.counts) expected["M" + std::to_string(c.mat)] = 1;
    EXPECT_EQ(t.ReadFile(Player_materials::kFileName), Inventory(expected));
    EXPECT_TRUE(t.HasLine("SAVE GAME"));
}

INSTANTIATE_TEST_SUITE_P(Player_materials, Player_materialsGetMat,
                         ::testing::Values(MatCase{"FirstFire", 1200, true}, MatCase{"LastDark", 1229, true},
                                           MatCase{"FirstCrystal", 1300, true}, MatCase{"LastCrystal", 1304, true},
                                           MatCase{"GapBeforeCrystals", 1299, false},
                                           MatCase{"AfterCrystals", 1305, false},
                                           MatCase{"OwnedFlagUntouched", 1000, false},
                                           MatCase{"PassiveFlagUntouched", 1146, false}),
                         [](const ::testing::TestParamInfo<MatCase>& info) { return std::string(info.param.name); });

TEST(Player_materialsGetMat, ACountAtTheTopOfTheRangeDoesNotWrap) {
    TestEngine t;
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>());
    // Adding one here would overflow a signed 32-bit number, so getMat has to stop at the maximum.
    mtr.M(1210) = std::numeric_limits<std::int32_t>::max();
    mtr.getMat(1210);
    EXPECT_EQ(mtr.M(1210), std::numeric_limits<std::int32_t>::max());
}

TEST(Player_materialsSave, SavingTwiceWritesIdenticalText) {
    TestEngine t;
    t.WriteFile(Player_materials::kFileName, R"({"M1201":7,"Skill03":1019})");
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>());
    mtr.SaveMat();
    const std::string first = t.ReadFile(Player_materials::kFileName);
    mtr.SaveMat();
    EXPECT_EQ(t.ReadFile(Player_materials::kFileName), first);
}

TEST(Player_materialsSave, FirstSaveOwnsTheFirstAttack) {
    TestEngine t;
    // The file has no M1000, so loading leaves it at 0 and the 1 in the result comes from the call
    // below.
    t.WriteFile(Player_materials::kFileName, R"({"M1201":7})");
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>());
    mtr.初次存檔();
    EXPECT_EQ(t.ReadFile(Player_materials::kFileName), Inventory({{"M1000", 1}, {"M1201", 7}}));
}

TEST(Player_materialsSave, QuittingSavesTheInventoryInMemory) {
    TestEngine t;
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>());
    // Neither change is saved by hand; the engine's quit has to write both the counter and the
    // slot id.
    mtr.M(1009) = 1;
    mtr.Skill01 = 1009;
    t.engine.Quit();
    EXPECT_EQ(t.ReadFile(Player_materials::kFileName), Inventory({{"Skill01", 1009}, {"M1000", 1}, {"M1009", 1}}));
}

// The skills drawn and not yet seen in the book: the last key while there are any, read back strictly.
TEST(Player_materialsNewSkills, AreSavedLastWhileThereAreAnyAndReadBack) {
    TestEngine t;
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>());
    for (int id : {1009, 1120}) {
        mtr.M(id) = 1;
        mtr.MarkNew(id);
    }
    mtr.MarkNew(1009);  // drawn once, new once
    mtr.SaveMat();
    const std::string written = t.ReadFile(Player_materials::kFileName);
    const std::string plain = Inventory({{"M1000", 1}, {"M1009", 1}, {"M1120", 1}});
    EXPECT_EQ(written, plain.substr(0, plain.size() - 1) + R"(,"NewSkills":"1009,1120"})");

    Player_materials& again = Start(t, std::make_unique<Player_materials>());
    EXPECT_EQ(again.newSkills, (std::vector<int>{1009, 1120}));
    EXPECT_FALSE(t.engine.HasNotices());
    again.newSkills.clear();
    again.SaveMat();
    EXPECT_EQ(t.ReadFile(Player_materials::kFileName), plain) << "none left: no key";
}

struct NewSkillsCase {
    const char* name;
    const char* member;  // the file's "NewSkills" member, after the counters M1009 and M1120 owned
    std::vector<int> read;
    bool odd;
};

void PrintTo(const NewSkillsCase& c, std::ostream* os) { *os << c.name; }

class Player_materialsNewSkillsRead : public ::testing::TestWithParam<NewSkillsCase> {};

TEST_P(Player_materialsNewSkillsRead, KeepOnlyOwnedBookSkillsOnceAndAFileWithoutTheKeyIsNoFault) {
    const NewSkillsCase& c = GetParam();
    TestEngine t;
    const std::string plain = Inventory({{"M1000", 1}, {"M1009", 1}, {"M1120", 1}, {"M1002", 1}});
    t.WriteFile(Player_materials::kFileName, plain.substr(0, plain.size() - 1) + c.member + "}");
    Player_materials& mtr = Start(t, std::make_unique<Player_materials>());
    EXPECT_EQ(mtr.newSkills, c.read);
    EXPECT_EQ(t.engine.HasNotices(), c.odd);
    EXPECT_EQ(mtr.M(1009), 1) << "the rest of the file reads as ever";
}

INSTANTIATE_TEST_SUITE_P(
    Player_materials, Player_materialsNewSkillsRead,
    ::testing::Values(NewSkillsCase{"OlderFileWithoutTheKey", "", {}, false},
                      NewSkillsCase{"InDrawOrder", R"(,"NewSkills":"1120,1009")", {1120, 1009}, false},
                      NewSkillsCase{"NotOwnedNotInTheBookRepeatedOrNoNumber",
                                    R"(,"NewSkills":"1010,1002,1120,,x,1120,99999,1009")", {1120, 1009}, false},
                      NewSkillsCase{"ANumberIsOdd", R"(,"NewSkills":1009)", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
