#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Button.h"
#include "engine/FontLocator.h"
#include "services/TitleTestScene.h"
#include "support/BattleScreenHost.h"
#include "support/HomeScreenHost.h"
#include "support/ScreenPixels.h"

namespace {

using engine::Color;
using engine::Rect;

Rect Inset(Rect r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

Rect Intersection(Rect a, Rect b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.x + a.w, b.x + b.w) - x), std::max(0.0f, std::min(a.y + a.h, b.y + b.h) - y)};
}

// ---- the battle's action buttons: usable, unusable and held ----

// The battle panel shown with two slot buttons alike in all but their state: "skill1" usable,
// "skill2" not (both read "未裝備").
class ActionButtonLook : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
        host.Open(1, 3);
        host.Control("battle/panel").SetVisible(true);
        host.Control("battle/camp").SetVisible(false);
        usable().SetInteractable(true);
        ASSERT_FALSE(unusable().Interactable());
    }
    engine::Button& usable() { return host.As<engine::Button>("battle/skill1"); }
    engine::Button& unusable() { return host.As<engine::Button>("battle/skill2"); }
    std::string Png(const char* name) { return (host.tester.folder / name).string(); }

    // A point of the body beside the centred caption, and one on the edge.
    static engine::Point Body(const engine::Button& b) {
        const Rect r = b.ScreenRect();
        return {r.x + 10, r.y + r.h / 2};
    }
    static engine::Point Edge(const engine::Button& b) {
        const Rect r = b.ScreenRect();
        return {r.x + 1, r.y + r.h / 2};
    }
    static Color At(const ScreenPixels& shot, engine::Point p) {
        return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The caption's box: the middle of the button, clear of its edge.
    static Rect CaptionBox(const engine::Button& b) { return Inset(b.ScreenRect(), 12); }

    BattleScreenHost host;
};

TEST_F(ActionButtonLook, AUsableButtonIsToldFromAnUnusableOneAtAGlance) {
    ScreenPixels shot(host.tester.engine.CurrentScene()->Root(), Png("states.png"), host.tester.log);
    ASSERT_TRUE(shot.Ok());
    const Color onBody = At(shot, Body(usable())), offBody = At(shot, Body(unusable()));
    const Color onInk = shot.Brightest(CaptionBox(usable())), offInk = shot.Brightest(CaptionBox(unusable()));

    EXPECT_GT(ScreenPixels::Luminance(onBody), ScreenPixels::Luminance(offBody)) << "the usable body is the brighter";
    EXPECT_GE(ScreenPixels::Contrast(onBody, offBody), 1.5) << "bodies too alike";
    EXPECT_GE(ScreenPixels::Contrast(onInk, onBody), 7.0) << "the usable caption is white on its body";
    EXPECT_GE(ScreenPixels::Contrast(offInk, offBody), 3.0) << "the unusable caption stays readable";
    EXPECT_GE(ScreenPixels::Contrast(onInk, offInk), 2.0) << "the unusable caption is clearly dimmer";
    // A light edge over the usable body (the body once covered it); none on the unusable one.
    EXPECT_GE(ScreenPixels::Contrast(At(shot, Edge(usable())), onBody), 2.0);
    EXPECT_LT(ScreenPixels::Contrast(At(shot, Edge(unusable())), offBody), 1.15);
}

TEST_F(ActionButtonLook, AHeldButtonSinksInAndDarkens) {
    ScreenPixels released(host.tester.engine.CurrentScene()->Root(), Png("released.png"), host.tester.log);
    // Held as the pointer layer holds it: pressed, not yet let go.
    host.pointer.PressOn(usable(), usable().ScreenRect().Center());
    ASSERT_TRUE(usable().pressed);
    ScreenPixels held(host.tester.engine.CurrentScene()->Root(), Png("held.png"), host.tester.log);
    ASSERT_TRUE(released.Ok() && held.Ok());

    const Color up = At(released, Body(usable())), down = At(held, Body(usable()));
    EXPECT_LT(ScreenPixels::Luminance(down), ScreenPixels::Luminance(up) * 0.8) << "darker while held";
    // The edge moved in: where it lay, the held button shows what lies around it.
    EXPECT_GE(ScreenPixels::Contrast(At(released, Edge(usable())), At(held, Edge(usable()))), 1.5);
    EXPECT_EQ(released.Differences(held, unusable().ScreenRect()), 0) << "only the held button changes";

    host.pointer.ReleaseOn(usable(), {0, 0});
    ScreenPixels again(host.tester.engine.CurrentScene()->Root(), Png("again.png"), host.tester.log);
    EXPECT_EQ(released.Differences(again, usable().ScreenRect()), 0) << "let go, it looks as before";
}

// ---- cards over other content are opaque ----

// Nothing under `card` shows through it: hiding `under` changes none of the card's pixels, though
// (the check's own check) it does change the picture there while the card is away.
void ExpectHides(engine::Control& root, engine::Control& card, engine::Control& under, const std::string& folder,
                 engine::Log& log) {
    // Clear of the edge and of the rounded corners, where the screen rightly shows around the card.
    const Rect inside = Intersection(Inset(card.ScreenRect(), card.cornerRadius * 0.3f + 3), under.ScreenRect());
    ASSERT_GT(inside.w * inside.h, 0) << card.Id() << " does not lie over " << under.Id();
    ScreenPixels shown(root, folder + "/shown.png", log);
    under.SetVisible(false);
    ScreenPixels gone(root, folder + "/gone.png", log);
    ASSERT_TRUE(shown.Ok() && gone.Ok());
    EXPECT_EQ(shown.Differences(gone, inside), 0) << under.Id() << " shows through " << card.Id();

    under.SetVisible(true);
    card.SetVisible(false);
    ScreenPixels bare(root, folder + "/bare.png", log);
    under.SetVisible(false);
    ScreenPixels empty(root, folder + "/empty.png", log);
    EXPECT_GT(bare.Differences(empty, inside), 50) << "nothing of " << under.Id() << " lies under " << card.Id();
    under.SetVisible(true);
    card.SetVisible(true);
}

TEST(CardOpacity, TheTitlesSettingsCardHidesTheTaglineUnderIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    TitleTestScene title;
    title.Open(TitleTestScene::AllAddresses());
    title.Tap("title/settings");
    ASSERT_TRUE(title.Shown("title/settings_card"));
    ExpectHides(title.t.engine.CurrentScene()->Root(), title.Find("title/settings_card"), title.Find("title/tagline"),
                title.t.folder.string(), title.t.log);
}

struct PanelCase {
    const char* name;
    const char* opener;   // the button that opens it
    const char* card;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class HomePanelOpacity : public ::testing::TestWithParam<PanelCase> {};

TEST_P(HomePanelOpacity, HidesTheHubUnderIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    HomeScreenHost home;
    home.Open();
    home.HoldSpeech();
    home.Tap(GetParam().opener);
    ASSERT_TRUE(home.Shown(GetParam().card));
    ExpectHides(home.tester.engine.CurrentScene()->Root(), home.Control(GetParam().card), home.Control("home/hub"),
                home.tester.folder.string(), home.tester.log);
}

INSTANTIATE_TEST_SUITE_P(Panels, HomePanelOpacity,
                         ::testing::Values(PanelCase{"Training", "home/training", "train/panel"},
                                           PanelCase{"Souls", "home/souls", "soul/panel"},
                                           PanelCase{"SkipToApril", "home/jumptime", "home/jumptime_dialog_card"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
