#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "content/GameSettings.h"
#include "engine/Button.h"
#include "engine/FontLocator.h"
#include "engine/Json.h"
#include "engine/Label.h"
#include "engine/LocalRewardedVideoAd.h"
#include "engine/PointerInput.h"
#include "navigation/DragMap.h"
#include "records/PlayerSys.h"
#include "screens/AdvertCard.h"
#include "screens/PanelChecks.h"
#include "screens/TowerCards.h"
#include "services/admanager.h"
#include "support/BattleScreenHost.h"
#include "support/ScriptedAdService.h"
#include "time/SkyTower_timesetting.h"
#include "time/goudnTower_timesetting.h"

namespace {

constexpr int kWatch = engine::LocalRewardedVideoAd::kWatchSeconds;

// Counts whole lines that match exactly, so a repeated request shows up as 2.
long Lines(const TestEngine& t, const std::string& line) { return std::count(t.lines.begin(), t.lines.end(), line); }

// ---- the result panel's offer, with the game's own advert ----------------------------------------

// The real battle screen with the local provider and its card, after an ordinary exploration
// that gathered 150 mana: the result panel is open and its advert has loaded.
class ResultAdvert : public ::testing::Test {
protected:
    ResultAdvert() {
        // The advert service and its manager are set up before the screen opens. The last step
        // runs the clock for the loading time, so each test starts with an advert ready to play.
        host.tester.engine.KeepAlive(AdvertCard::Service(GameSettings{}));
        adverts = &admanager::Summon(host.tester.engine, GameSettings{});
        host.Open(3, 3);
        host.ps->Bluemana = 500;
        host.manager->manaCounting = 150;
        host.manager->EndTravelEarly();
        host.tester.Run(engine::LocalRewardedVideoAd::kLoadSeconds);
    }

    engine::Control* Overlay(const char* id) { return host.tester.engine.Overlay().Find(id); }
    void Tap(engine::Control& control) { host.pointer.TapOn(control); }
    void Tap(const char* id) { Tap(host.Control(id)); }
    int SavedBlue() {
        const auto object = engine::Json::Parse(host.tester.ReadFile(PlayerSys::kFileName));
        // Reads the balance from the saved file rather than from memory, so the tests also prove
        // that a payment was written. Text that does not parse gives -1.
        return object ? engine::Json::ReadInt(*object, "Bluemana") : -1;
    }

    BattleScreenHost host;
    admanager* adverts = nullptr;
};

TEST_F(ResultAdvert, ClosingTheCardBeforeTheCountdownEndsPaysNothingAndAsksForTheNextAdvert) {
    ASSERT_TRUE(host.Shown("battle/ad"));
    const int blue = host.ps->Bluemana;
    // With a doubled amount of 0, paying and not paying would look the same and the checks below
    // would prove nothing.
    ASSERT_GT(adverts->doublebluemana, 0);
    Tap("battle/ad");
    ASSERT_NE(Overlay("ad/card"), nullptr);
    EXPECT_EQ(Overlay("ad/countdown")->Text(), AdvertCard::Countdown(kWatch));
    host.tester.Run(kWatch - 1);
    EXPECT_EQ(Overlay("ad/countdown")->Text(), AdvertCard::Countdown(1));

    Tap(*Overlay("ad/close"));
    // Runs a full watch time after closing, so a countdown that went on behind the closed card
    // would be caught paying.
    host.tester.Run(kWatch);
    EXPECT_EQ(Overlay("ad/card"), nullptr);
    EXPECT_EQ(host.ps->Bluemana, blue);
    EXPECT_EQ(SavedBlue(), blue);
    EXPECT_FALSE(host.Shown("ad/mana"));
    EXPECT_EQ(Lines(host.tester, "call ADS"), 0);
    EXPECT_EQ(Lines(host.tester, admanager::kRequestLine), 2) << "the closed advert's successor is asked for";
    EXPECT_TRUE(host.Shown("battle/ad")) << "the offer stays for another try";
}

TEST_F(ResultAdvert, AWatchedAdvertPaysTheDoubledManaOnceAndItsNoticeLeadsHome) {
    const int blue = host.ps->Bluemana;
    const int doubled = adverts->doublebluemana;
    Tap("battle/ad");
    // Goes slightly past the end of the countdown. The reward is due at that moment, already in
    // memory and in the file, before the card is closed.
    host.tester.Run(kWatch + 0.1);
    EXPECT_EQ(Overlay("ad/countdown")->Text(), AdvertCard::Countdown(0));
    EXPECT_EQ(host.ps->Bluemana, blue + doubled);
    EXPECT_EQ(SavedBlue(), blue + doubled);
    EXPECT_EQ(host.Control("ad/mana_text").Text(), "得到了\n<color=#97CBFF>" + std::to_string(doubled) + "瑪娜</color>。");

    Tap(*Overlay("ad/close"));
    host.tester.Frame();
    EXPECT_TRUE(host.Shown("ad/mana")) << "the notice waits under the advert until it is closed";
    Tap("ad/mana_ok");
    host.tester.Run(2);
    EXPECT_EQ(host.tester.engine.CurrentScene()->Number(), 2);
    // Closing the card and leaving through the notice must not pay a second time.
    EXPECT_EQ(host.ps->Bluemana, blue + doubled);
}

// ---- the tower cards' refill offers --------------------------------------------------------------

struct TowerOfferCase {
    const char* name;
    int icon;
    bool element;
    // The adstate the manager must hold once the advert plays; it differs for each pair of tower
    // and stage, so a mixed-up refill is noticed.
    int state;
};

void PrintTo(const TowerOfferCase& c, std::ostream* os) { *os << c.name; }

class TowerAdvertOffer : public ::testing::TestWithParam<TowerOfferCase> {};

TEST_P(TowerAdvertOffer, PlaysTheRefillOfItsTowerAndStage) {
    const TowerOfferCase& c = GetParam();
    BattleScreenHost host;
    auto& ads = host.tester.engine.KeepAlive(std::make_unique<ScriptedAdService>());
    admanager& adverts = admanager::Summon(host.tester.engine, GameSettings{});
    host.Open(7, 3);
    host.tester.engine.Find<TowerCards>()->Open(c.icon);
    // The two timers are different classes, so one branch is cast to their shared base to give the
    // conditional a single type.
    TowerAttemptTimer* timer = c.icon == DragMap::kSkyTower
                                   ? static_cast<TowerAttemptTimer*>(host.tester.engine.Find<SkyTower_timesetting>())
                                   : host.tester.engine.Find<goudnTower_timesetting>();
    ASSERT_NE(timer, nullptr);
    // The offer and the 0/1 count checked below belong to the stage clicked here.
    timer->ButtonClick_(c.element);
    const std::string offer = c.element ? "tower/ad_element" : "tower/ad_cube";
    const std::string count = c.element ? "tower/element_count" : "tower/cube_count";
    ASSERT_TRUE(host.Shown(offer));

    // Tapped before the load finishes on purpose: the player must get the notice and nothing may
    // play.
    host.pointer.TapOn(host.Control(offer));
    EXPECT_TRUE(host.Shown("ad/notready")) << "the advert asked for at the start has not loaded yet";
    // The card was built when its tower opened, after the notice: shown, the notice lies over it.
    EXPECT_EQ(engine::PointerInput::HitTest(host.tester.engine.CurrentScene()->Root(), {360, 480}),
              &host.Control("ad/notready"));
    EXPECT_EQ(ads.shows, 0);
    host.pointer.TapOn(host.Control("ad/notready_ok"));
    EXPECT_FALSE(host.Shown("ad/notready"));

    ads.FinishLoad();
    host.pointer.TapOn(host.Control(offer));
    EXPECT_EQ(adverts.adstate, c.state);
    ASSERT_EQ(ads.shows, 1);
    // Starting the advert gives nothing yet; the count goes from 0/1 to 1/1 only after it has been
    // watched and closed.
    EXPECT_NE(host.Control(count).Text().find("(0/1)"), std::string::npos);
    ads.WatchAndClose();
    EXPECT_NE(host.Control(count).Text().find("(1/1)"), std::string::npos) << host.Control(count).Text();
    EXPECT_FALSE(host.Shown(offer));
}

INSTANTIATE_TEST_SUITE_P(Stages, TowerAdvertOffer,
                         ::testing::Values(TowerOfferCase{"SkyElement", DragMap::kSkyTower, true, 4},
                                           TowerOfferCase{"SkyCrystal", DragMap::kSkyTower, false, 5},
                                           TowerOfferCase{"GroundElement", DragMap::kGroundTower, true, 6},
                                           TowerOfferCase{"GroundCrystal", DragMap::kGroundTower, false, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the card's layout ----------------------------------------------------------------------------

TEST(AdvertCardLayout, FillsTheScreenWithEveryPartInsideAndEveryTextFitting) {
    // Text widths depend on the font, so without it the fitting checks would have nothing to
    // measure.
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    TestEngine t;
    engine::Control layer("overlay", {0, 0, 720, 1280});
    const engine::LocalRewardedVideoAd::Card card = AdvertCard::Build(layer);
    EXPECT_TRUE(card.card->onTap) << "the card swallows taps meant for the screen under it";
    EXPECT_EQ(card.card->ScreenRect().w * card.card->ScreenRect().h, 720.0f * 1280);
    std::vector<engine::Rect> parts;
    for (const char* id : {"ad/tag", "ad/close", "ad/promo", "ad/countdown", "ad/progress", "ad/hint"}) {
        parts.push_back(layer.Find(id)->ScreenRect());
        EXPECT_TRUE(PanelChecks::Inside(parts.back(), {0, 0, 720, 1280})) << id;
    }
    // Starting j after i compares each pair once: six parts make 15 pairs.
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(PanelChecks::Overlap(parts[i], parts[j])) << i << " " << j;

    engine::TextRenderer renderer(t.log);
    // The countdown text changes while the card is open, so its first and last wording must both
    // fit, at normal and double scale.
    for (int left : {kWatch, 0}) {
        card.countdown->SetText(AdvertCard::Countdown(left));
        for (float scale : {1.0f, 2.0f}) PanelChecks::ExpectFits(renderer, *card.countdown, scale);
    }
    for (const char* id : {"ad/tag", "ad/promo_name", "ad/promo_line", "ad/hint"})
        PanelChecks::ExpectFits(renderer, *layer.FindAs<engine::Label>(id), 1.0f);
    PanelChecks::ExpectFits(renderer, card.close->Caption(), 1.0f);
}

// The time bird is the last chapters' secret: the house promotion, seen from the first days on, keeps it.
TEST(AdvertCardLayout, ThePromotionKeepsTheStorysSecret) {
    TestEngine t;
    engine::Control layer("overlay", {0, 0, 720, 1280});
    AdvertCard::Build(layer);
    EXPECT_EQ(layer.FindAs<engine::Label>("ad/promo_line")->Text().find("時之鳥"), std::string::npos);
}

}  // namespace
