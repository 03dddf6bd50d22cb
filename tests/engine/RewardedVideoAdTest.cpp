/*
 * Plays a rewarded advert through loading, showing, countdown and closing on a test engine, and
 * checks which events it raises and when. The LocalAdvert fixture opens a screen and hooks up the
 * handlers; LoadAndShow then brings a card up, t.Run moves time on, and the tests read the
 * engine's overlay and the recorded events. The card sits in the overlay and not in a scene, which
 * is why it can outlive a screen switch. The last test puts the provider that has no adverts
 * through the same calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/LocalRewardedVideoAd.h"
#include "engine/NoRewardedVideoAd.h"
#include "engine/PointerInput.h"
#include "support/TestEngine.h"

namespace {

using engine::LocalRewardedVideoAd;

constexpr double kLoad = LocalRewardedVideoAd::kLoadSeconds;
// Waits are derived from this constant, but the countdown test spells out "5" down to "0", so it
// holds only while this is 5.
constexpr int kWatch = LocalRewardedVideoAd::kWatchSeconds;

// A plain card: the whole screen, its countdown showing the bare seconds, a close button and a bar.
LocalRewardedVideoAd::Card PlainCard(engine::Control& layer) {
    auto& card = layer.Make<engine::Control>("ad/card", engine::Rect{0, 0, 720, 1280});
    // Does nothing with the tap, yet a tap on the card must not reach the button beneath it.
    card.onTap = [] {};
    auto& countdown = card.Make<engine::Label>("ad/countdown", engine::Rect{0, 1000, 720, 60});
    auto& close = card.Make<engine::Button>("ad/close", engine::Rect{520, 40, 160, 80}, "x");
    auto& progress = card.Make<engine::Bar>("ad/progress", engine::Rect{60, 1080, 600, 20});
    // These are addresses of controls made inside the layer, so they hold only while the card
    // stays there.
    return {&card, &countdown, &close, &progress};
}

// Two screens, each with a button under where the card lies, and the local provider kept
// across them, its three events recorded.
class LocalAdvert : public ::testing::Test {
protected:
    LocalAdvert() {
        // Both screens add to the same underTaps, so a test can switch screens and keep one count.
        for (int screen : {0, 1})
            t.engine.RegisterScene(screen, [this](engine::Scene& scene) {
                scene.Root()
                    .Make<engine::Button>("s/under", engine::Rect{100, 900, 300, 200}, "under")
                    .AddListener([this] { ++underTaps; });
            });
        t.engine.OpenScene(0);
        ad.AddRewardedHandler([this](const engine::AdReward&) { events.push_back("rewarded"); });
        ad.AddClosedHandler([this] { events.push_back("closed"); });
        ad.AddFailedToLoadHandler([this](const std::string& why) { events.push_back("failed " + why); });
        t.Frame();
    }

    // A control that is missing and one that is hidden both give null. It looks in the overlay
    // alone, so a scene's controls are not found.
    engine::Control* Shown(const char* id) {
        engine::Control* control = t.engine.Overlay().Find(id);
        return control && control->IsShown() ? control : nullptr;
    }
    // Falls back to a readable word, so a missing card shows up as a failed comparison and not as
    // a null dereference.
    std::string Countdown() { return Shown("ad/countdown") ? Shown("ad/countdown")->Text() : "(no card)"; }
    // A failed ASSERT here leaves this helper only; the calling test still goes on to its next
    // line.
    void LoadAndShow() {
        ad.LoadAd(engine::AdRequest::Default(), "unit");
        t.Run(kLoad + 0.05);
        ASSERT_TRUE(ad.IsLoaded());
        ad.Show();
    }
    // Needs a visible card, since the result of Shown is dereferenced unchecked.
    void TapClose() { pointer.TapOn(*Shown("ad/close")); }

    TestEngine t;
    // The engine owns the advert and the fixture keeps a reference, so t has to be declared first.
    LocalRewardedVideoAd& ad = t.engine.KeepAlive(
        std::make_unique<LocalRewardedVideoAd>(&PlainCard, [](int left) { return std::to_string(left); }));
    engine::PointerInput pointer{t.engine};
    std::vector<std::string> events;
    int underTaps = 0;
};

TEST_F(LocalAdvert, LoadingTakesItsMomentAndAskingAgainLoadsNoSecondAdvert) {
    ad.LoadAd(engine::AdRequest::Default(), "unit");
    ad.LoadAd(engine::AdRequest::Default(), "unit");
    t.Run(kLoad - 0.1);
    EXPECT_FALSE(ad.IsLoaded());
    ad.Show();
    EXPECT_EQ(Shown("ad/card"), nullptr) << "nothing loaded, nothing shown";

    // Brings the total to 0.1 seconds past the loading time.
    t.Run(0.2);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_NE(Shown("ad/card"), nullptr);
    // Showing uses up the loaded advert. Had the second ask been queued, an advert would be loaded
    // or loading here.
    EXPECT_FALSE(ad.IsLoaded()) << "the two asks loaded one advert";
    EXPECT_FALSE(ad.Loading());
    EXPECT_EQ(events, std::vector<std::string>{});
}

TEST_F(LocalAdvert, TheCountdownRunsOutThenTheRewardIsEarnedOnceAndTheCardWaitsForItsClose) {
    LoadAndShow();
    EXPECT_EQ(Countdown(), "5");
    std::vector<std::string> seen;
    // Samples after seconds 1 to 4, which gives four readings and stops one second short of the
    // reward.
    for (int second = 1; second < kWatch; ++second) {
        t.Run(1);
        seen.push_back(Countdown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_EQ(events, std::vector<std::string>{}) << "nothing is earned before the end";
    // Four of five seconds is 0.8 of the way, so 0.7 leaves some slack.
    EXPECT_GT(t.engine.Overlay().FindAs<engine::Bar>("ad/progress")->Value(), 0.7f);

    t.Run(1);
    EXPECT_EQ(Countdown(), "0");
    EXPECT_EQ(events, std::vector<std::string>{"rewarded"});
    t.Run(30);
    EXPECT_EQ(events, std::vector<std::string>{"rewarded"}) << "once per advert, however long it stays";
    ASSERT_NE(Shown("ad/card"), nullptr);
    EXPECT_FLOAT_EQ(t.engine.Overlay().FindAs<engine::Bar>("ad/progress")->Value(), 1);

    TapClose();
    // The event and the hiding are expected straight after the tap; removal from the layer is
    // checked only after another frame.
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_EQ(Shown("ad/card"), nullptr);
    t.Frame();
    EXPECT_TRUE(t.engine.Overlay().Children().empty()) << "the closed card leaves the layer";
}

TEST_F(LocalAdvert, ClosingBeforeTheEndEarnsNothing) {
    LoadAndShow();
    t.Run(kWatch - 0.1);
    TapClose();
    // Long enough for the reward to arrive if the countdown kept running behind the closed card.
    t.Run(kWatch);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});

    // The next advert counts from its own start, not from the closed one's.
    LoadAndShow();
    // At 4.5 seconds nothing is due yet, though time carried over from the first card would have
    // passed 5. The next 0.6 makes 5.1.
    t.Run(kWatch - 0.5);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    t.Run(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "rewarded"}));
}

TEST_F(LocalAdvert, TheCardCoversTheScreenAndOutlivesAScreenSwitch) {
    LoadAndShow();
    // The point lies inside the under button (x 100 to 400, y 900 to 1100) and well below the
    // card's close button.
    pointer.Press({250, 1000});
    pointer.Release({250, 1000});
    EXPECT_EQ(underTaps, 0) << "the card takes the tap meant for the button under it";

    t.engine.OpenScene(1);
    t.Frame();
    ASSERT_NE(Shown("ad/card"), nullptr);
    t.Run(kWatch);
    EXPECT_EQ(events, std::vector<std::string>{"rewarded"});
    TapClose();
    t.Frame();
    pointer.Press({250, 1000});
    pointer.Release({250, 1000});
    EXPECT_EQ(underTaps, 1) << "with the card gone the screen takes taps again";
}

TEST(NoAdvertProvider, NeverLoadsAndReportsEachFailedLoadAtTheNextFrame) {
    TestEngine t;
    auto& ad = t.engine.KeepAlive(std::make_unique<engine::NoRewardedVideoAd>());
    std::vector<std::string> failures;
    ad.AddFailedToLoadHandler([&failures](const std::string& why) { failures.push_back(why); });
    t.Frame();

    ad.LoadAd(engine::AdRequest::Default(), "unit");
    EXPECT_TRUE(failures.empty()) << "never from inside the call";
    t.Frame();
    EXPECT_EQ(failures, std::vector<std::string>{"no advert provider"});
    // Two loads must give two failures in all: the many frames in ten seconds may not repeat a
    // report.
    ad.LoadAd(engine::AdRequest::Default(), "unit");
    t.Run(10);
    EXPECT_EQ(failures.size(), 2u);
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_TRUE(t.engine.Overlay().Children().empty());
}

}  // namespace
