#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleView.h"
#include "battle/Player_battleScene.h"
#include "battle/TestDialogueTips.h"
#include "content/EnemyCreate.h"
#include "content/GameContent.h"
#include "content/GameSettings.h"
#include "engine/Label.h"
#include "engine/NoRewardedVideoAd.h"
#include "engine/NumberText.h"
#include "growth/TimerStat.h"
#include "navigation/LoadingSc.h"
#include "records/PlayerSys.h"
#include "screens/CommonParts.h"
#include "screens/OfflinePanel.h"
#include "screens/TrainingPanel.h"
#include "services/ad_checker.h"
#include "services/admanager.h"
#include "support/SaveFixtures.h"
#include "support/ScriptedAdService.h"
#include "support/TestEngine.h"
#include "time/SkyTower_timesetting.h"
#include "time/TowerControls.h"
#include "time/goudnTower_timesetting.h"

namespace {

constexpr int kStory = LoadingSc::kStoryScreen;
constexpr int kHome = LoadingSc::kHomeScreen;
constexpr int kOffers = 3;
constexpr const char* kUnit = "unit-7";
// Three hours before the test clock's 2026-01-02 10:00:00: the offline reward waits in full.
const std::string kThreeHoursAgo = SaveFixtures::Text("timer/three-hours-before.json");

// Leaves adProvider at its default; the last test in the document's advert suites sets it to none.
GameSettings Settings() {
    GameSettings settings;
    settings.adApplicationId = "app-3";
    settings.adUnitId = kUnit;
    return settings;
}

std::string ManaTips(int mana) { return "得到了\n<color=#97CBFF>" + engine::NumberText::Grouped(mana) + "瑪娜</color>。"; }

// The run's controller over a scripted service, and one screen holding every bonus's target: the
// battle controller after a boss run worth 321 red crystals, the training and offline-reward panels
// with three hours of training waiting, both towers' timers with all four attempts spent, the loader
// and the advert offers. The story and home screens only note that they opened.
class AdvertRules : public ::testing::Test {
protected:
    // Runs after the members are built, so the record and the engine can be used here. These are
    // the starting values the expectations add to: 500 blue mana, 100 red crystals and 100 hit
    // points.
    AdvertRules() {
        record.Bluemana = 500;
        record.Redmana = 100;
        record.L_mana = 2;
        record.L_hp = 5;
        record.Hp = 100;
        record.Gevent = 3;
        // screen is captured by value, because the loop variable is gone by the time the scene
        // opens.
        for (int screen : {kStory, kHome})
            t.engine.RegisterScene(screen, [this, screen](engine::Scene&) { opened = screen; });
        t.engine.RegisterScene(kOffers, [this](engine::Scene& scene) { Build(scene); });
    }

    void Open() {
        // The saved time has to be on disk before the screen opens, so that the offline reward
        // finds its three hours.
        t.WriteFile(TimerStat::kFileName, kThreeHoursAgo);
        t.engine.OpenScene(kOffers);
        t.Frame();
        // Both timers are cast to their common base because the braced list needs a single element
        // type. Each one then uses up both of its stages, leaving all four counters at 0, so a
        // refilled stage stands out as a 1.
        for (TowerAttemptTimer* timer : {static_cast<TowerAttemptTimer*>(sky), static_cast<TowerAttemptTimer*>(ground)}) {
            timer->check();
            timer->ButtonClick_(true);
            timer->ButtonClick_(false);
        }
    }

    void Build(engine::Scene& scene) {
        auto& combatant = scene.Add<Player_battleScene>();
        auto& log = scene.Add<TestDialogueTips>();
        battle = &scene.Add<BattleManager>(content);
        const BattleView view = BattleView::BindPlain(scene);
        battle->SetView(view);
        log.SetView(view);
        combatant.SetView(view);
        battle->boss_run = true;
        battle->redmana_Counting = 321;
        battle->enemy.Soul = &felled;
        battle->enemyCurrentHp = 500;
        TrainingPanel::Build(scene, scene.Root(), {20, 132, 680, 1000});
        OfflinePanel::Build(scene, scene.Root(), {50, 300, 620, 640});
        sky = &scene.Add<SkyTower_timesetting>(skyControls.view);
        ground = &scene.Add<goudnTower_timesetting>(groundControls.view);
        sky->RegisterAdvertRefills();
        ground->RegisterAdvertRefills();
        LoadingSc& loader = CommonParts::AddLoader(scene, false);
        battle->leaveAfterBossRun = [&loader](bool storyFollows) { loader.LeaveAfterBossRun(storyFollows); };
        checker = &CommonParts::Adverts(scene);
    }

    // Attempts left at the four tower stages: sky element, sky crystal, ground element, ground crystal.
    std::array<int, 4> Attempts() const {
        return {sky->curTime_element_, sky->curtime_cube_, ground->curTime_element_, ground->curtime_cube_};
    }
    int Saved(const char* key) const { return t.SavedInt(PlayerSys::kFileName, key); }
    long Lines(const std::string& line) const { return std::count(t.lines.begin(), t.lines.end(), line); }
    bool NotReadyShown() const { return checker->Ad_notready.IsShown(); }
    bool ManaTipsShown() const { return checker->Ad_getMana.IsShown(); }

    // Declared first: the towers' timers on the engine's screen drive them to the end.
    const TowerControls skyControls, groundControls;
    // The order of the members matters: the engine comes first, and the record and the advert
    // service are handed to it before Summon runs, because Summon asks for an advert at once.
    TestEngine t;
    const GameContent content;
    EnemyCreate felled;
    PlayerSys& record = t.engine.KeepAlive(std::make_unique<PlayerSys>());
    ScriptedAdService& ads = t.engine.KeepAlive(std::make_unique<ScriptedAdService>());
    admanager& adverts = admanager::Summon(t.engine, Settings());
    // These pointers are filled by Build, so they are null until a test has called Open.
    BattleManager* battle = nullptr;
    SkyTower_timesetting* sky = nullptr;
    goudnTower_timesetting* ground = nullptr;
    ad_checker* checker = nullptr;
    // Stays -1 until the story or the home screen opens; the offers' screen does not set it.
    int opened = -1;
};

// ---- the bonus table --------------------------------------------------------------------------

struct BonusCase {
    const char* name;
    int state;
    int blue;            // blue mana paid
    int red;             // red crystals paid
    int hp;              // hit points paid (the offline reward's)
    int tips;            // the mana notice's amount, -1 when it does not show
    int refilled;        // the tower stage refilled (index into Attempts), -1 none
    int screen;          // the screen that opens afterwards, -1 none
};

void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class AdvertBonus : public AdvertRules, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(AdvertBonus, AWatchedAdvertPaysTheBonusOfItsState) {
    const BonusCase& c = GetParam();
    Open();
    adverts.doublebluemana = 1234;
    ads.FinishLoad();
    const std::string before = t.ReadFile(PlayerSys::kFileName);

    adverts.SetAdsate_Play_rewarded_AD(c.state);
    ASSERT_EQ(ads.shows, 1);
    EXPECT_FALSE(NotReadyShown());
    EXPECT_EQ(record.Bluemana, 500) << "nothing is paid before the advert was watched";
    ads.WatchAndClose();

    EXPECT_EQ(record.Bluemana, 500 + c.blue);
    EXPECT_EQ(record.Redmana, 100 + c.red);
    EXPECT_EQ(record.Hp, 100 + c.hp);
    if (c.blue || c.red || c.hp) {
        EXPECT_EQ(Saved("Bluemana"), record.Bluemana);
        EXPECT_EQ(Saved("Redmana"), record.Redmana);
        EXPECT_EQ(Saved("Hp"), record.Hp);
    } else {
        EXPECT_EQ(t.ReadFile(PlayerSys::kFileName), before);
    }
    EXPECT_EQ(ManaTipsShown(), c.tips >= 0);
    if (c.tips >= 0) {
        EXPECT_EQ(checker->Ad_getManaText.Text(), ManaTips(c.tips));
    }
    std::array<int, 4> attempts{};
    if (c.refilled >= 0) attempts[static_cast<std::size_t>(c.refilled)] = 1;
    EXPECT_EQ(Attempts(), attempts);
    EXPECT_EQ(Lines("call ADS"), 1);

    t.Run(2);
    EXPECT_EQ(opened, c.screen);
}

// Examples: state 1 at mana level 2 takes 500 to 5500, state 2 takes 100 red crystals to 421, and
// state 3 pays two things together, 48000 mana and 2400 hit points. The values 8 and -1 lie just
// outside the known states and must pay nothing.
INSTANTIATE_TEST_SUITE_P(
    States, AdvertBonus,
    ::testing::Values(BonusCase{"S0DoublesTheExplorationsMana", 0, 1234, 0, 0, 1234, -1, -1},
                      BonusCase{"S1ManaLevel2Pays5000", 1, 5000, 0, 0, 5000, -1, -1},
                      BonusCase{"S2RedCrystalsAgainThenTheStory", 2, 0, 321, 0, -1, -1, kStory},
                      BonusCase{"S3TheOfflineRewardInFull", 3, 48000, 0, 2400, -1, -1, -1},
                      BonusCase{"S4SkyTowerElement", 4, 0, 0, 0, -1, 0, -1},
                      BonusCase{"S5SkyTowerCrystal", 5, 0, 0, 0, -1, 1, -1},
                      BonusCase{"S6GroundTowerElement", 6, 0, 0, 0, -1, 2, -1},
                      BonusCase{"S7GroundTowerCrystal", 7, 0, 0, 0, -1, 3, -1},
                      BonusCase{"S8PaysNothing", 8, 0, 0, 0, -1, -1, -1},
                      BonusCase{"NegativePaysNothing", -1, 0, 0, 0, -1, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the result panel's offer: by the run it ended ----------------------------------------------

struct ResultCase {
    const char* name;
    bool bossRun;
    int gevent;          // the story stage as the run left it
    int felledHardId;    // the boss the run felled, 0 for none
    int adstate;
    int screen;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class AdvertResultOffer : public AdvertRules, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(AdvertResultOffer, PaysByTheRunAndGoesOnToTheStoryWhileAChapterWaits) {
    const ResultCase& c = GetParam();
    Open();
    // Replaces the boss run that Build prepared, so this has to come after Open.
    battle->boss_run = c.bossRun;
    felled.HardId = c.felledHardId;
    // A boss counts as felled here when its HardId is set and its hit points are 0; for a lost
    // boss both keep their earlier values.
    if (c.felledHardId) battle->enemyCurrentHp = 0;
    record.Gevent = c.gevent;
    adverts.doublebluemana = 40;
    ads.FinishLoad();

    // The offer picks the state itself: 0 after an exploration, which pays doublebluemana, and 2
    // after a boss run, which pays the red crystals.
    checker->Click_Backhome();
    EXPECT_EQ(adverts.adstate, c.adstate);
    ads.WatchAndClose();
    // A boss run saves 100 + 321 = 421 red crystals and leaves blue mana at 500; an exploration
    // saves 500 + 40 = 540 blue mana and leaves the crystals at 100.
    EXPECT_EQ(Saved("Redmana"), c.bossRun ? 100 + 321 : 100);
    EXPECT_EQ(Saved("Bluemana"), c.bossRun ? 500 : 540);
    t.Run(2);
    EXPECT_EQ(opened, c.screen);
}

// Below stage 7 a boss run leads to the story whether it was won or lost. At stage 7 the outcome
// decides: a lost boss leads home, a felled one to the ending. An exploration opens no screen.
INSTANTIATE_TEST_SUITE_P(
    Runs, AdvertResultOffer,
    ::testing::Values(ResultCase{"AnExplorationPaysItsManaAndStays", false, 3, 0, 0, -1},
                      ResultCase{"ALostCycleBossTellsItsStory", true, 3, 0, 2, kStory},
                      ResultCase{"AFelledCycleBossTellsItsStory", true, 6, 11, 2, kStory},
                      ResultCase{"TheLostFinalBossGoesHome", true, 7, 0, 2, kHome},
                      // Mended as the loader was: the last cycle stands at stage 7 before its boss
                      // falls, so the ending would never play if only a stage below 7 led on.
                      ResultCase{"TheFelledFinalBossTellsTheEnding", true, 7, 12, 2, kStory}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the tower offers' states -------------------------------------------------------------------

struct TowerStateCase {
    const char* name;
    int value;
    bool plays;
};

void PrintTo(const TowerStateCase& c, std::ostream* os) { *os << c.name; }

class AdvertTowerState : public AdvertRules, public ::testing::WithParamInterface<TowerStateCase> {};

TEST_P(AdvertTowerState, OnlyTheFourTowerStatesPlayAnAdvert) {
    const TowerStateCase& c = GetParam();
    Open();
    // A marker outside the tower states: a refused value must leave it untouched, while an
    // accepted one replaces it.
    adverts.adstate = 1;
    checker->SkytowerAD(c.value);
    EXPECT_EQ(adverts.adstate, c.plays ? c.value : 1);
    EXPECT_EQ(NotReadyShown(), c.plays) << "with no advert loaded a played state says so; another does nothing";
    // The request made when the controller was summoned is still outstanding, so the offer must
    // not send another.
    EXPECT_EQ(ads.units.size(), 1u);

    // The same value is tried again with an advert loaded, since a refused state must not play one
    // even when it could.
    ads.FinishLoad();
    checker->SkytowerAD(c.value);
    EXPECT_EQ(ads.shows, c.plays ? 1 : 0);
}

// Three and eight sit just outside the accepted range of 4 to 7, and four and seven are its ends.
INSTANTIATE_TEST_SUITE_P(Values, AdvertTowerState,
                         ::testing::Values(TowerStateCase{"Three", 3, false}, TowerStateCase{"Four", 4, true},
                                           TowerStateCase{"Seven", 7, true}, TowerStateCase{"Eight", 8, false},
                                           TowerStateCase{"Zero", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- loading, not ready, retry, once per advert -------------------------------------------------

TEST_F(AdvertRules, TheRunsOneControllerAsksForAnAdvertAtOnceAndANewcomerGivesWay) {
    // Open has not been called yet: the request and its log lines come from the Summon in the
    // fixture's members.
    EXPECT_TRUE(t.HasLine("目前沒有召喚，所以現在叫廣告"));
    EXPECT_EQ(ads.units, std::vector<std::string>{kUnit});
    EXPECT_EQ(Lines(admanager::kRequestLine), 1);
    EXPECT_EQ(adverts.appID, "app-3");

    // A second Summon returns the controller already there, so its state and its pending request
    // survive a change of screen.
    EXPECT_EQ(&admanager::Summon(t.engine, Settings()), &adverts);
    EXPECT_TRUE(t.HasLine("有叫廣告了，先破壞這個好了。"));
    Open();  // the offers' screen readies the advert again: one is already asked for
    EXPECT_EQ(ads.units.size(), 1u);
}

TEST_F(AdvertRules, WithNoAdvertLoadedEachOfferSaysSoPaysNothingAndAsksForNoSecondLoad) {
    Open();
    const std::string before = t.ReadFile(PlayerSys::kFileName);
    for (int tap = 0; tap < 3; ++tap) {
        checker->GetMana();
        EXPECT_TRUE(NotReadyShown());
        checker->Ad_notready.SetVisible(false);
    }
    EXPECT_EQ(ads.units.size(), 1u) << "the first request is still outstanding";
    EXPECT_EQ(Lines(admanager::kRequestLine), 1);
    EXPECT_EQ(ads.shows, 0);
    EXPECT_EQ(record.Bluemana, 500);
    EXPECT_EQ(t.ReadFile(PlayerSys::kFileName), before);
}

TEST_F(AdvertRules, AfterAFailedLoadTheNextOfferAsksAgainOnceAndPlaysWhenItHasLoaded) {
    Open();
    ads.FailLoad();
    EXPECT_EQ(ads.units.size(), 1u) << "a failure by itself asks for nothing";
    checker->GetMana();
    EXPECT_TRUE(NotReadyShown());
    EXPECT_EQ(ads.units.size(), 2u) << "mended: a failed load no longer blocks every later one";
    checker->GetMana();
    EXPECT_EQ(ads.units.size(), 2u) << "one request outstanding at a time";

    ads.FinishLoad();
    checker->Ad_notready.SetVisible(false);
    checker->GetMana();
    EXPECT_FALSE(NotReadyShown());
    ads.WatchAndClose();
    EXPECT_EQ(record.Bluemana, 5500);
}

TEST_F(AdvertRules, TheRewardIsPaidOncePerShownAdvertAndTheCloseAsksForTheNext) {
    Open();
    ads.FinishLoad();
    checker->GetMana();
    // Watching and closing are separate steps here: the reward is paid on watching, and only the
    // close sends the next request.
    ads.Watch();
    ads.Watch();  // a second reward for the same advert
    EXPECT_EQ(record.Bluemana, 5500);
    EXPECT_EQ(Lines("call ADS"), 1);
    EXPECT_EQ(ads.units.size(), 1u);
    ads.Close();
    EXPECT_EQ(ads.units.size(), 2u) << "the dismissed advert's successor is asked for";

    ads.FinishLoad();
    checker->GetMana();
    ads.WatchAndClose();
    // Two adverts at 5000 each: 500 + 5000 + 5000 = 10500. The second payment shows that the guard
    // against a double reward is lifted for a new advert.
    EXPECT_EQ(record.Bluemana, 10500);
    EXPECT_EQ(Saved("Bluemana"), 10500);
}

// ---- state 1's amount -----------------------------------------------------------------------------

struct LevelCase {
    const char* name;
    int level;
    int mana;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class AdvertManaByLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AdvertManaByLevel, IsTakenInSinglePrecisionAndStopsAtTheCurrencyCap) {
    EXPECT_EQ(admanager::ManaForLevel(GetParam().level), GetParam().mana);
}

// The amounts fit 2000 + 1500 * level, so level 2 gives 5000. At level 400001 each step rounds to
// a multiple of 64: 600001500 becomes 600001472, and adding 2000 gives 600003472, which becomes
// 600003456. Rounding the exact total just once would give 600003520, so the order of the steps
// matters. Level 666666 comes to 1000001000, above the cap, and the largest level goes far beyond
// an int, so the amount has to be capped before it is converted.
INSTANTIATE_TEST_SUITE_P(Levels, AdvertManaByLevel,
                         ::testing::Values(LevelCase{"Level0", 0, 2000}, LevelCase{"Level2", 2, 5000},
                                           // Exactly 600003500; a float holds the steps only to 64.
                                           LevelCase{"Level400001", 400001, 600003456},
                                           LevelCase{"Level666666PastTheCap", 666666, PlayerSys::kCurrencyCap},
                                           LevelCase{"LargestLevel", 2'147'483'647, PlayerSys::kCurrencyCap}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the "none" provider ----------------------------------------------------------------------------

TEST(AdvertNoProvider, EveryOfferSaysNoAdvertIsReadyAndEachAsksAgainAfterTheFailure) {
    TestEngine t;
    t.engine.KeepAlive(std::make_unique<PlayerSys>());
    t.engine.KeepAlive(std::make_unique<engine::NoRewardedVideoAd>());
    GameSettings settings;
    settings.adProvider = "none";
    admanager& adverts = admanager::Summon(t.engine, settings);
    ad_checker* checker = nullptr;
    t.engine.RegisterScene(2, [&checker](engine::Scene& scene) { checker = &CommonParts::Adverts(scene); });
    t.engine.OpenScene(2);
    t.Frame();
    EXPECT_TRUE(t.HasLine("advert load failed: no advert provider"));

    for (int tap = 1; tap <= 3; ++tap) {
        checker->GetMana();
        EXPECT_TRUE(checker->Ad_notready.IsShown());
        checker->Ad_notready.SetVisible(false);
        EXPECT_TRUE(adverts.called) << "tap " << tap << " asked again";
        t.Frame();
        EXPECT_FALSE(adverts.called) << "and that load failed too";
    }
    EXPECT_EQ(std::count(t.lines.begin(), t.lines.end(), std::string(admanager::kRequestLine)), 4);
    EXPECT_EQ(std::count(t.lines.begin(), t.lines.end(), std::string("call ADS")), 0);
}

}  // namespace
