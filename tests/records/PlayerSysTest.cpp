#include <gtest/gtest.h>

#include <limits>

#include "records/PlayerSys.h"
#include "records/RecordTexts.h"

namespace {

using RecordTexts::Start;

TEST(PlayerSysStart, NewGameWritesTheStartingRecordAtOnce) {
    TestEngine t;
    PlayerSys& player = Start(t, std::make_unique<PlayerSys>());
    EXPECT_EQ(t.ReadFile(PlayerSys::kFileName), RecordTexts::NewPlayer());
    EXPECT_TRUE(t.HasLine("SAVE GAME"));
    EXPECT_FALSE(t.HasLine("LOAD GAME"));
    EXPECT_EQ(player.Bluemana, 500);
    EXPECT_FALSE(t.engine.HasNotices());
}

TEST(PlayerSysStart, WithoutFileAfterTheFirstCycleNothingIsWritten) {
    TestEngine t;
    auto record = std::make_unique<PlayerSys>();
    // A record past its first cycle is not taken for a new game, so the absent file must stay
    // absent instead of being filled with starting values.
    record->RebirthTime = 2;
    Start(t, std::move(record));
    EXPECT_FALSE(t.data.Exists(PlayerSys::kFileName));
    EXPECT_FALSE(t.HasLine("SAVE GAME"));
}

TEST(PlayerSysStart, StoryToReplayIsClearedWhetherOrNotAFileExists) {
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "with a file" : "new game");
        TestEngine t;
        if (withFile) t.WriteFile(PlayerSys::kFileName, R"({"Gevent":3})");
        auto record = std::make_unique<PlayerSys>();
        // Set on the object before Start, so in the new-game pass the zero can only come from
        // Start and not from file contents.
        record->readStoryID = 4;
        EXPECT_EQ(Start(t, std::move(record)).readStoryID, 0);
    }
}

TEST(PlayerSysLoad, EveryKeyIsReadByNameUnknownOnesAreDroppedAndAMissingTipsIsZeroWithoutAWord) {
    TestEngine t;
    // Shuffled order, unknown keys, a fraction, and no "Tips": a file as the game may have written it.
    t.WriteFile(PlayerSys::kFileName,
                R"({"Sfx_on":1,"PendingStory":1,"SeenStory":5,"name":"艾琳","Hp":120.7,"Mp":70,"Stamina":15,"Speed":12,)"
                R"("Power":14,"Luk":9,)"
                R"("RebirthTime":3,"Bluemana":4321,"Redmana":5,"LastLoadTime":77,"TimeSet":88,"gender":1,)"
                R"("Gevent":2,"Timeline":15,"L_mana":1,"L_hp":2,"L_mp":3,"L_stamina":4,"L_power":5,)"
                R"("L_speed":6,"L_luk":7,"Bgm_on":1,"readStoryID":4,"Extra":99})");
    PlayerSys& player = Start(t, std::make_unique<PlayerSys>());
    EXPECT_TRUE(t.HasLine("LOAD GAME"));
    EXPECT_EQ(player.Tips, 0);
    EXPECT_EQ(player.readStoryID, 0);
    EXPECT_FALSE(t.engine.HasNotices());
    EXPECT_EQ(t.Entries(), std::vector<std::string>{"VornStoryPlayerSys.json"});
    player.Savestate();
    EXPECT_EQ(t.ReadFile(PlayerSys::kFileName),
              R"({"name":"艾琳","RebirthTime":3,"Hp":120,"Mp":70,"Stamina":15,"Speed":12,"Power":14,"Luk":9,)"
              R"("Bluemana":4321,"Redmana":5,"LastLoadTime":77,"TimeSet":88,"gender":1,"Gevent":2,"Timeline":15,)"
              R"("Tips":0,"L_mana":1,"L_hp":2,"L_mp":3,"L_stamina":4,"L_power":5,"L_speed":6,"L_luk":7,)"
              R"("Bgm_on":1,"Sfx_on":1,"PendingStory":1,"SeenStory":5})");
}

struct LoadCase {
    const char* name;
    const char* file;
    std::int32_t PlayerSys::*field;
    std::int32_t expected;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class PlayerSysLoadValue : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PlayerSysLoadValue, IsReadClampedAndCapped) {
    TestEngine t;
    t.WriteFile(PlayerSys::kFileName, GetParam().file);
    PlayerSys& player = Start(t, std::make_unique<PlayerSys>());
    EXPECT_EQ(player.*GetParam().field, GetParam().expected);
}

// -5000000000 does not fit in 32 bits and must stop at this value, -2147483648, instead of
// wrapping.
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Numbers are cut toward zero, held to the int32 range and capped from above only: 9,999,999 for
// Hp and Luk, 999,999,999 for the currencies. So 1e20 for Hp ends at 9,999,999, -3.7 becomes -3
// and a Bluemana of -20 stays. Text such as "12" is not converted and gives 0.
INSTANTIATE_TEST_SUITE_P(
    PlayerSys, PlayerSysLoadValue,
    ::testing::Values(LoadCase{"HpOverTheCap", R"({"Hp":12000000})", &PlayerSys::Hp, 9'999'999},
                      LoadCase{"HpAtTheCap", R"({"Hp":9999999})", &PlayerSys::Hp, 9'999'999},
                      LoadCase{"LukOverTheCap", R"({"Luk":10000500})", &PlayerSys::Luk, 9'999'999},
                      LoadCase{"BluemanaOverTheCap", R"({"Bluemana":1500000000})", &PlayerSys::Bluemana, 999'999'999},
                      LoadCase{"BluemanaSmall", R"({"Bluemana":5})", &PlayerSys::Bluemana, 5},
                      LoadCase{"RedmanaOverTheCap", R"({"Redmana":1500000000})", &PlayerSys::Redmana, 999'999'999},
                      LoadCase{"RedmanaSmall", R"({"Redmana":5})", &PlayerSys::Redmana, 5},
                      LoadCase{"NumberAsText", R"({"Hp":"12"})", &PlayerSys::Hp, 0},
                      LoadCase{"Fraction", R"({"Hp":12.9})", &PlayerSys::Hp, 12},
                      LoadCase{"NegativeFractionTowardZero", R"({"Gevent":-3.7})", &PlayerSys::Gevent, -3},
                      LoadCase{"HugeNumber", R"({"Hp":1e20})", &PlayerSys::Hp, 9'999'999},
                      LoadCase{"BelowTheInt32Range", R"({"Tips":-5000000000})", &PlayerSys::Tips, kIntMin},
                      LoadCase{"NegativeCurrencyUnbounded", R"({"Bluemana":-20})", &PlayerSys::Bluemana, -20},
                      LoadCase{"MissingKey", R"({"Hp":5})", &PlayerSys::Mp, 0}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// A number under name counts as no name; it is not turned into the text 12.
TEST(PlayerSysLoad, NameMissingOrNotTextIsEmpty) {
    for (const char* file : {R"({"Hp":1})", R"({"name":12})"}) {
        SCOPED_TRACE(file);
        TestEngine t;
        t.WriteFile(PlayerSys::kFileName, file);
        EXPECT_EQ(Start(t, std::make_unique<PlayerSys>()).name, "");
    }
}

TEST(PlayerSysSave, FileKeepsTheValueBeforeTheCapAndMemoryIsCapped) {
    TestEngine t;
    PlayerSys& player = Start(t, std::make_unique<PlayerSys>());
    player.Luk = 10'000'500;
    player.Redmana = 1'000'000'001;
    // The file gets the values as they stand before the cap, so 10000500 is written while Luk in
    // memory drops to 9999999 in the same call.
    player.Savestate();
    const std::string file = t.ReadFile(PlayerSys::kFileName);
    EXPECT_NE(file.find(R"("Luk":10000500,)"), std::string::npos) << file;
    EXPECT_NE(file.find(R"("Redmana":1000000001,)"), std::string::npos) << file;
    EXPECT_EQ(player.Luk, 9'999'999);
    EXPECT_EQ(player.Redmana, 999'999'999);
}

TEST(PlayerSysSave, UnconfirmedPurchasesAreSavedAsUnspentWhileTheRefundIsSet) {
    TestEngine t;
    PlayerSys& player = Start(t, std::make_unique<PlayerSys>());
    player.Redmana = 300;
    // The refund is added only to the written amount: 300 in memory plus 150 goes out as 450, and
    // memory stays at 300. With the refund back at 0 the plain 300 is written.
    player.pendingRedmanaRefund = 150;
    player.Savestate();
    std::string file = t.ReadFile(PlayerSys::kFileName);
    EXPECT_NE(file.find(R"("Redmana":450,)"), std::string::npos) << file;
    EXPECT_EQ(file.find("pendingRedmanaRefund"), std::string::npos) << file;
    EXPECT_EQ(player.Redmana, 300);
    player.pendingRedmanaRefund = 0;
    player.Savestate();
    file = t.ReadFile(PlayerSys::kFileName);
    EXPECT_NE(file.find(R"("Redmana":300,)"), std::string::npos) << file;
}

TEST(PlayerSysSave, QuittingOrGoingToTheBackgroundSavesTheRecordInMemory) {
    for (bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "background");
        TestEngine t;
        PlayerSys& player = Start(t, std::make_unique<PlayerSys>());
        // Changed without calling Savestate, so 1234 can reach the file only through the quit or
        // background event.
        player.Bluemana = 1234;
        if (quit) t.engine.Quit();
        else t.engine.EnterBackground();
        EXPECT_NE(t.ReadFile(PlayerSys::kFileName).find(R"("Bluemana":1234,)"), std::string::npos);
    }
}

TEST(PlayerSysSave, AFolderInPlaceOfTheFileIsMovedAsideAndSavingWorks) {
    TestEngine t;
    std::filesystem::create_directory(t.data.PathOf(PlayerSys::kFileName));
    PlayerSys& player = Start(t, std::make_unique<PlayerSys>());
    EXPECT_EQ(t.ReadFile(PlayerSys::kFileName), RecordTexts::NewPlayer());
    player.Bluemana = 900;
    player.Savestate();
    EXPECT_NE(t.ReadFile(PlayerSys::kFileName).find(R"("Bluemana":900,)"), std::string::npos);
    EXPECT_FALSE(t.HasLine("could not write save file /VornStoryPlayerSys.json"));
}

}  // namespace
