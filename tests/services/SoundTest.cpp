#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/PointerInput.h"
#include "engine/SilentAudioDevice.h"
#include "engine/WriterAudio.h"
#include "records/PlayerSys.h"
#include "services/MusicScores.h"
#include "services/SoundBank.h"
#include "services/SoundRecipes.h"
#include "services/Sfx_manager.h"
#include "services/audio_buttonController.h"
#include "services/audio_controller.h"
#include "services/quill_soundController.h"
#include "support/TestEngine.h"

namespace {

using Handle = engine::AudioDevice::Handle;

// Indexed by effect number, so the order matters: playSound(6) must start entry 6, 玩家攻擊. Moving an
// entry breaks the tests that look names up by number.
const char* const kEffectNames[] = {"bubble",     "buttonClick", "魔法剛開", "魔法進行",
                                    "魔法新魔法", "魔法舊魔法",  "玩家攻擊", "敵人攻擊"};

// ---- The synthesized clips ---------------------------------------------------

TEST(SoundBankClipsTest, EffectsAreAudibleUnclippedAndNamed) {
    for (int id = 0; id < SoundRecipes::kEffectCount; ++id) {
        const engine::AudioClip clip = SoundRecipes::Effect(id);
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.name, kEffectNames[id]);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_LT(clip.Seconds(), 2.0);
        // Compares by magnitude, so a clip whose largest swing is negative is measured too. The
        // result is dereferenced below, which is valid only because the assertion above has ruled
        // out an empty clip.
        const auto loudest = std::max_element(clip.samples.begin(), clip.samples.end(),
                                              [](auto a, auto b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 6000);   // clearly audible; their balance is SoundMixTest's
        // Counts from 32700, 67 below the 16-bit maximum, so a wave flattened just short of the
        // limit is caught as well.
        const auto atRails = std::count_if(clip.samples.begin(), clip.samples.end(),
                                           [](std::int16_t s) { return s >= 32700 || s <= -32700; });
        EXPECT_EQ(atRails, 0);
    }
    // One number past each end of 0 to 7: an unknown number has to give an empty clip.
    EXPECT_TRUE(SoundRecipes::Effect(8).samples.empty());
    EXPECT_TRUE(SoundRecipes::Effect(-1).samples.empty());
}

TEST(SoundBankClipsTest, EffectsAreDeterministicAndDistinct) {
    std::vector<engine::AudioClip> clips;
    for (int id = 0; id < SoundRecipes::kEffectCount; ++id) {
        clips.push_back(SoundRecipes::Effect(id));
        // Rendering the same number twice must give identical samples, so a recipe cannot depend
        // on the time or on random state that moves on between calls.
        EXPECT_EQ(clips.back().samples, SoundRecipes::Effect(id).samples) << clips.back().name;
    }
    // Starting b at a + 1 compares each pair once and no clip with itself; eight clips make 28
    // comparisons.
    for (std::size_t a = 0; a < clips.size(); ++a)
        for (std::size_t b = a + 1; b < clips.size(); ++b)
            EXPECT_NE(clips[a].samples, clips[b].samples) << clips[a].name << " / " << clips[b].name;
    EXPECT_EQ(SoundRecipes::Typing().samples, SoundRecipes::Typing().samples);
}

struct TrackCase {
    const char* name;
    MusicTrack track;
    // Allowed length of the loop in seconds, both ends included.
    double shortest, longest;
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

class MusicLoopTest : public ::testing::TestWithParam<TrackCase> {};

TEST_P(MusicLoopTest, LoopsSeamlesslyWithinItsLength) {
    const engine::AudioClip loop = MusicScores::Render(GetParam().track);
    EXPECT_GE(loop.Seconds(), GetParam().shortest);
    EXPECT_LE(loop.Seconds(), GetParam().longest);
    // Guards the code below: the mean divides by size - 1, and front() and back() need samples.
    ASSERT_GT(loop.samples.size(), 2u);
    // Where the loop starts over the wave goes on like anywhere else: no step larger than usual.
    double meanStep = 0;
    // Sums the absolute step between neighbouring samples. The division that follows turns it into
    // the track's own usual step, so the limit for the seam adapts to how loud and bright the
    // music is.
    for (std::size_t i = 1; i < loop.samples.size(); ++i) meanStep += std::abs(loop.samples[i] - loop.samples[i - 1]);
    meanStep /= static_cast<double>(loop.samples.size() - 1);
    EXPECT_GT(meanStep, 10.0);   // not silence
    // The step from the last sample to the first is what a listener hears when the loop restarts.
    // With a mean step of 50 it must stay under 200; a bigger jump would be heard as a click.
    EXPECT_LT(std::abs(loop.samples.back() - loop.samples.front()), 4 * meanStep);
    const auto atRails = std::count_if(loop.samples.begin(), loop.samples.end(),
                                       [](std::int16_t s) { return s >= 32700 || s <= -32700; });
    EXPECT_EQ(atRails, 0);
    EXPECT_EQ(loop.samples, MusicScores::Render(GetParam().track).samples);
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicLoopTest,
                         ::testing::Values(TrackCase{"Normal", MusicTrack::Normal, 16, 24},
                                           TrackCase{"Boss", MusicTrack::Boss, 10, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The screen components ---------------------------------------------------

// A run with the player record kept alive and a first empty screen already open,
// so the record has started and its switches can be set before a screen under test opens.
class SoundTest : public ::testing::Test {
protected:
    // KeepAlive takes ownership, so player is a borrowed pointer that stays good across screen
    // changes. The empty screen is opened here because setting a switch before the record has
    // started would be too early.
    SoundTest() {
        player = &te.engine.KeepAlive(std::make_unique<PlayerSys>());
        te.engine.RegisterScene(0, [](engine::Scene&) {});
        te.engine.OpenScene(0);
    }

    // Opens (again) screen 1, built by `build`.
    void Open(std::function<void(engine::Scene&)> build) {
        // Registering number 1 again gives it a new builder, so a test can open several different
        // screens in turn. Pointers taken from the earlier screen's components go stale, which is
        // why builders assign them afresh.
        te.engine.RegisterScene(1, std::move(build));
        te.engine.OpenScene(1);
    }

    // The button goes under the scene's root unless a parent is given. Its text starts as "?", so
    // a test can tell a caption nobody has set from one written by a controller.
    engine::Button& AddButton(engine::Scene& scene, const std::string& id, engine::Control* parent = nullptr) {
        return (parent ? *parent : scene.Root()).Make<engine::Button>(id, engine::Rect{0, 0, 200, 80}, "?");
    }

    // The switch as the save file holds it.
    int Saved(const char* key) const { return te.SavedInt(PlayerSys::kFileName, key); }

    Handle CurrentMusic() const { return te.audio.CurrentMusic(); }
    SoundBank& Bank() { return SoundBank::Of(te.engine); }

    TestEngine te;
    PlayerSys* player = nullptr;
};

TEST_F(SoundTest, BankMakesEachSoundOnceAndKeepsItForTheRun) {
    SoundBank& bank = Bank();
    EXPECT_EQ(&SoundBank::Of(te.engine), &bank);
    EXPECT_TRUE(te.audio.Clips().empty());   // nothing is made before it is asked for

    const Handle bubble = bank.Clip(0);
    // Asking for one effect makes the whole set of eight, and no music yet.
    EXPECT_EQ(te.audio.Clips().size(), 8u);
    EXPECT_EQ(bank.Clip(0), bubble);
    // A handle doubles as an index into Clips(). The cast is only valid for a real handle; -1
    // would turn into a huge index.
    for (int id = 0; id < SoundBank::kEffectCount; ++id)
        EXPECT_EQ(te.audio.Clips()[static_cast<std::size_t>(bank.Clip(id))].name, kEffectNames[id]);
    // Out-of-range numbers get the handle -1 and, as the count of clips further down shows, add
    // nothing to the device.
    EXPECT_EQ(bank.Clip(-1), -1);
    EXPECT_EQ(bank.Clip(8), -1);

    const Handle calm = bank.Music(MusicTrack::Normal);
    const Handle boss = bank.Music(MusicTrack::Boss);
    EXPECT_NE(calm, boss);
    EXPECT_EQ(bank.Music(MusicTrack::Normal), calm);
    // Eight effects and two tracks. The second request for the Normal track and the two bad
    // numbers have added none.
    EXPECT_EQ(te.audio.Clips().size(), 10u);

    Open([](engine::Scene&) {});
    EXPECT_EQ(&Bank(), &bank);   // survives the screen change
}

TEST_F(SoundTest, EffectsSwitchedOffPlayNothing) {
    Sfx_manager* sfx = nullptr;
    Open([&](engine::Scene& scene) { sfx = &scene.Add<Sfx_manager>(); });
    // Only 0 means on; a damaged file's odd value keeps the effects off.
    for (int value : {1, 2, -1}) {
        // The switch changes after the screen has opened, so playSound has to look at it on each
        // call instead of remembering it from the start.
        player->Sfx_on = value;
        for (int id = 0; id < 8; ++id) sfx->playSound(id);
    }
    EXPECT_TRUE(te.audio.Played().empty());
}

TEST_F(SoundTest, QuickEffectsOverlapInsteadOfCuttingEachOtherOff) {
    Sfx_manager* sfx = nullptr;
    Open([&](engine::Scene& scene) { sfx = &scene.Add<Sfx_manager>(); });
    ASSERT_EQ(player->Sfx_on, 0);
    EXPECT_EQ(sfx->ass, &te.audio);
    EXPECT_EQ(sfx->ps, player);
    sfx->playSound(6);
    sfx->playSound(7);
    sfx->playSound(6);
    // Three calls leave three entries in call order. The repeated 6 is started again, neither
    // merged with the first nor skipped because another effect is sounding.
    EXPECT_EQ(te.audio.Played(), (std::vector<Handle>{sfx->玩家攻擊, sfx->敵人攻擊, sfx->玩家攻擊}));
    EXPECT_FALSE(te.audio.MusicPlaying());   // effects never touch the music
}

// ---- The screen's tap sound ---------------------------------------------------

struct TapCase {
    const char* name;
    // Readies the button (on the screen, or in the overlay when `inOverlay`) before the finger comes.
    std::function<void(engine::Button&, PlayerSys&)> ready;
    // The overlay belongs to the engine and not to the screen, so this case shows that the
    // screen's tap sound also covers buttons outside its own scene.
    bool inOverlay;
    // Kept apart from acts because a button can work silently: SoundsByItself and
    // EffectsSwitchedOff both act without a click.
    bool clicks;
    bool acts;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class ButtonTapSound : public SoundTest, public ::testing::WithParamInterface<TapCase> {};

// One click for a tap that reaches a button, heard before the button's action; nothing otherwise.
TEST_P(ButtonTapSound, ClicksOnceBeforeTheActionOnlyForATapThatLands) {
    const TapCase& c = GetParam();
    Sfx_manager* sfx = nullptr;
    engine::Button* button = nullptr;
    Open([&](engine::Scene& scene) {
        sfx = &scene.Add<Sfx_manager>();
        if (!c.inOverlay) button = &AddButton(scene, "b");
    });
    te.Frame();
    // The overlay is not built by the scene's builder, so its button is made once the screen is
    // open.
    if (c.inOverlay) button = &te.engine.Overlay().Make<engine::Button>("b", engine::Rect{0, 0, 200, 80}, "?");
    std::vector<std::size_t> heardBeforeAction;
    // Notes how many sounds had started when the action ran. {1} means the click came first, {0}
    // means the button acted in silence, and an empty list means the action never ran.
    button->AddListener([&] { heardBeforeAction.push_back(te.audio.Played().size()); });
    // Runs after the listener is attached and before the pointer comes, so the case's change is in
    // force for the tap.
    c.ready(*button, *player);

    engine::PointerInput pointer(te.engine);
    pointer.TapOn(*button);

    const std::vector<Handle> click{sfx->buttonClick};
    EXPECT_EQ(te.audio.Played(), c.clicks ? click : std::vector<Handle>{});
    EXPECT_EQ(heardBeforeAction, c.acts ? std::vector<std::size_t>{c.clicks ? 1u : 0u} : std::vector<std::size_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Taps, ButtonTapSound,
    ::testing::Values(TapCase{"Usable", [](engine::Button&, PlayerSys&) {}, false, true, true},
                      TapCase{"InTheOverlay", [](engine::Button&, PlayerSys&) {}, true, true, true},
                      TapCase{"NotInteractable", [](engine::Button& b, PlayerSys&) { b.SetInteractable(false); }, false,
                              false, false},
                      TapCase{"Hidden", [](engine::Button& b, PlayerSys&) { b.SetVisible(false); }, false, false, false},
                      TapCase{"SoundsByItself", [](engine::Button& b, PlayerSys&) { b.tapSound = false; }, false, false,
                              true},
                      TapCase{"EffectsSwitchedOff", [](engine::Button&, PlayerSys& p) { p.Sfx_on = 1; }, false, false,
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, ADragOffAButtonMakesNoClick) {
    engine::Button* button = nullptr;
    Open([&](engine::Scene& scene) {
        scene.Add<Sfx_manager>();
        button = &AddButton(scene, "b");
    });
    te.Frame();
    engine::PointerInput pointer(te.engine);
    // The press lands in the middle of the 200 by 80 button; the release at y = 400 is far below
    // its edge, so the gesture does not count as a tap.
    pointer.Press({100, 40});
    pointer.Move({100, 400});
    pointer.Release({100, 400});
    EXPECT_TRUE(te.audio.Played().empty());
}

class SfxNumberTest : public SoundTest, public ::testing::WithParamInterface<int> {};

TEST_P(SfxNumberTest, EachNumberPlaysItsOwnClip) {
    Sfx_manager* sfx = nullptr;
    Open([&](engine::Scene& scene) { sfx = &scene.Add<Sfx_manager>(); });
    sfx->playSound(GetParam());
    // Must hold before the next line reads entry 0. It also rules out a number that starts more
    // than one clip.
    ASSERT_EQ(te.audio.Played().size(), 1u);
    EXPECT_EQ(te.audio.Clips()[static_cast<std::size_t>(te.audio.Played()[0])].name, kEffectNames[GetParam()]);
}

// Range leaves out its end, so this runs numbers 0 to 7, the valid indices of kEffectNames.
INSTANTIATE_TEST_SUITE_P(Effects, SfxNumberTest, ::testing::Range(0, 8),
                         [](const auto& info) { return "Effect" + std::to_string(info.param); });

class SfxOutOfRangeTest : public SoundTest, public ::testing::WithParamInterface<int> {};

TEST_P(SfxOutOfRangeTest, PlaysNothing) {
    Sfx_manager* sfx = nullptr;
    Open([&](engine::Scene& scene) { sfx = &scene.Add<Sfx_manager>(); });
    sfx->playSound(GetParam());
    EXPECT_TRUE(te.audio.Played().empty());
    EXPECT_EQ(sfx->ClipOf(GetParam()), -1);
}

INSTANTIATE_TEST_SUITE_P(Numbers, SfxOutOfRangeTest, ::testing::Values(-1, 8, 1000),
                         [](const auto& info) {
                             // GoogleTest does not accept a minus sign in a test name, so -1
                             // becomes Minus1 and 8 becomes Plus8.
                             return info.param < 0 ? "Minus" + std::to_string(-info.param)
                                                   : "Plus" + std::to_string(info.param);
                         });

TEST_F(SoundTest, ScreenMusicFollowsTheSwitchAndEndsWithTheScreen) {
    audio_controller* music = nullptr;
    Open([&](engine::Scene& scene) { music = &scene.Add<audio_controller>(normalscene, MusicTrack::Normal); });
    EXPECT_EQ(music->ps, player);
    // Opening the screen is enough to start the track when the switch is 0; no Frame is needed.
    EXPECT_EQ(CurrentMusic(), Bank().Music(MusicTrack::Normal));
    EXPECT_TRUE(music->as_.IsPlaying());

    // An empty screen has no player of its own, so the silence that follows comes from the old
    // screen's player going away.
    Open([](engine::Scene&) {});
    EXPECT_FALSE(te.audio.MusicPlaying());

    player->Bgm_on = 1;
    Open([&](engine::Scene& scene) { music = &scene.Add<audio_controller>(startscene, MusicTrack::Normal); });
    EXPECT_FALSE(te.audio.MusicPlaying());
    // The switch is still 1 here, and the track starts all the same: PlaymyMusic does not consult
    // it, so a caller that wants to respect the switch has to check it first.
    music->PlaymyMusic();
    EXPECT_TRUE(te.audio.MusicPlaying());
    music->StopmyMusic();
    EXPECT_FALSE(te.audio.MusicPlaying());
}

TEST_F(SoundTest, MusicSwitchedOffIsNotSynthesizedUntilItIsSwitchedOn) {
    player->Bgm_on = 1;
    audio_controller* music = nullptr;
    Open([&](engine::Scene& scene) { music = &scene.Add<audio_controller>(normalscene, MusicTrack::Normal); });
    te.Frame();
    // With the music off, neither the track nor the effects are made, which saves rendering a loop
    // that may never be heard.
    EXPECT_EQ(Bank().Synthesized(), 0);
    EXPECT_TRUE(te.audio.Clips().empty());

    music->PlaymyMusic();
    // Only the wanted track is rendered on demand, not the other one and not the eight effects.
    EXPECT_EQ(Bank().Synthesized(), 1);
    ASSERT_TRUE(te.audio.MusicPlaying());
    EXPECT_EQ(te.audio.Clips()[static_cast<std::size_t>(CurrentMusic())].samples,
              MusicScores::Render(MusicTrack::Normal).samples);
}

TEST_F(SoundTest, BattleActivatesOneOfTwoDisabledMusicPlayers) {
    audio_controller *calm = nullptr, *boss = nullptr;
    Open([&](engine::Scene& scene) {
        calm = &scene.Add<audio_controller>(battlescene, MusicTrack::Normal);
        boss = &scene.Add<audio_controller>(battlescene, MusicTrack::Boss);
        // Both are disabled inside the builder, before the opening can start them; left enabled,
        // they would start their music with the screen.
        calm->enabled = false;
        boss->enabled = false;
    });
    EXPECT_FALSE(te.audio.MusicPlaying());
    EXPECT_EQ(boss->ps, nullptr);   // a disabled player has not started

    // Activate both enables the player and starts its track at once, without waiting for a Frame.
    boss->Activate();
    EXPECT_TRUE(boss->enabled);
    EXPECT_EQ(CurrentMusic(), Bank().Music(MusicTrack::Boss));

    // The second half repeats the activation with the music switched off. Boss belongs to the
    // closed screen from the next Open on and is not used again.
    player->Bgm_on = 1;
    Open([&](engine::Scene& scene) {
        calm = &scene.Add<audio_controller>(battlescene, MusicTrack::Normal);
        calm->enabled = false;
    });
    calm->Activate();
    EXPECT_FALSE(te.audio.MusicPlaying());
}

struct CaptionCase {
    const char* name;
    // Chooses the switch under test and the kind of toggle: true for Bgm_on, false for Sfx_on.
    bool music;
    int value;
    // Names the action a tap offers, not the present state: value 0, which is on, reads 關閉 (turn
    // off).
    const char* caption;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class SoundCaptionTest : public SoundTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(SoundCaptionTest, CaptionTellsWhatATapWillDo) {
    const CaptionCase& c = GetParam();
    (c.music ? player->Bgm_on : player->Sfx_on) = c.value;
    engine::Button* button = nullptr;
    Open([&](engine::Scene& scene) {
        button = &AddButton(scene, "settings/toggle");
        scene.Add<audio_buttonController>(c.music, *button);
    });
    EXPECT_EQ(button->Text(), c.caption);
}

// The odd values 2 and -3 give the same caption as 1, since only 0 counts as on.
INSTANTIATE_TEST_SUITE_P(
    Switches, SoundCaptionTest,
    ::testing::Values(CaptionCase{"MusicOn", true, 0, "關閉BGM"},
                      CaptionCase{"MusicOff", true, 1, "打開BGM"},
                      CaptionCase{"MusicOddValue", true, 2, "打開BGM"},
                      CaptionCase{"EffectsOn", false, 0, "關閉SFX"},
                      CaptionCase{"EffectsOff", false, 1, "打開SFX"},
                      CaptionCase{"EffectsOddValue", false, -3, "打開SFX"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, NewPlayerButtonsOfferToSwitchBothOff) {
    engine::Button *musicButton = nullptr, *effectsButton = nullptr;
    Open([&](engine::Scene& scene) {
        musicButton = &AddButton(scene, "settings/bgm");
        effectsButton = &AddButton(scene, "settings/sfx");
        scene.Add<audio_buttonController>(true, *musicButton);
        scene.Add<audio_buttonController>(false, *effectsButton);
    });
    EXPECT_EQ(player->Bgm_on, 0);
    EXPECT_EQ(player->Sfx_on, 0);
    EXPECT_EQ(musicButton->Text(), "關閉BGM");
    EXPECT_EQ(effectsButton->Text(), "關閉SFX");
}

TEST_F(SoundTest, CaptionIsRefreshedEachTimeThePanelIsShown) {
    engine::Control* panel = nullptr;
    engine::Button* button = nullptr;
    audio_buttonController* toggle = nullptr;
    Open([&](engine::Scene& scene) {
        panel = &scene.Root().Make<engine::Control>("settings", engine::Rect{0, 0, 720, 400});
        // Hidden within the builder, so the toggle on the button inside is not enabled when the
        // screen opens and leaves the caption alone.
        panel->SetVisible(false);
        button = &AddButton(scene, "settings/bgm", panel);
        toggle = &scene.Add<audio_buttonController>(true, *button);
    });
    EXPECT_EQ(button->Text(), "?");   // hidden: not enabled yet
    EXPECT_EQ(toggle->ps, nullptr);

    panel->SetVisible(true);
    EXPECT_EQ(button->Text(), "關閉BGM");
    panel->SetVisible(false);
    // Changes the record behind the toggle's back while the panel is hidden. The caption has to be
    // read from the record again on showing; a remembered state would still offer 關閉BGM.
    player->Bgm_on = 1;
    panel->SetVisible(true);
    EXPECT_EQ(button->Text(), "打開BGM");
}

TEST_F(SoundTest, MusicToggleStopsAtOnceSavesAndLaterScreensStartSilent) {
    engine::Button* button = nullptr;
    // Kept as a variable so both openings build the same screen. It captures button by reference,
    // so button points to the newest one after each Open.
    auto screen = [&](engine::Scene& scene) {
        scene.Add<audio_controller>(normalscene, MusicTrack::Normal);
        button = &AddButton(scene, "settings/bgm");
        scene.Add<audio_buttonController>(true, *button);
    };
    Open(screen);
    ASSERT_TRUE(te.audio.MusicPlaying());

    button->Click();
    EXPECT_EQ(player->Bgm_on, 1);
    EXPECT_FALSE(te.audio.MusicPlaying());
    EXPECT_EQ(button->Text(), "打開BGM");
    // The file already holds the new value when Click returns, with no Frame or later save in
    // between.
    EXPECT_EQ(Saved("Bgm_on"), 1);

    Open(screen);
    EXPECT_FALSE(te.audio.MusicPlaying());
    EXPECT_EQ(button->Text(), "打開BGM");

    button->Click();
    EXPECT_EQ(player->Bgm_on, 0);
    // This screen opened silent, yet its player is still there, and switching the music back on
    // starts it without reopening the screen.
    EXPECT_EQ(CurrentMusic(), Bank().Music(MusicTrack::Normal));
    EXPECT_EQ(button->Text(), "關閉BGM");
    EXPECT_EQ(Saved("Bgm_on"), 0);
}

TEST_F(SoundTest, MusicToggleDrivesTheEnabledPlayerOfTheScreen) {
    engine::Button* button = nullptr;
    audio_controller* boss = nullptr;
    player->Bgm_on = 1;
    Open([&](engine::Scene& scene) {
        // The disabled player is added first on purpose: a toggle that took the first
        // audio_controller it met would start the calm track, and the check on the boss track
        // would fail.
        scene.Add<audio_controller>(battlescene, MusicTrack::Normal).enabled = false;
        boss = &scene.Add<audio_controller>(battlescene, MusicTrack::Boss);
        button = &AddButton(scene, "settings/bgm");
        scene.Add<audio_buttonController>(true, *button);
    });
    EXPECT_FALSE(te.audio.MusicPlaying());
    button->Click();
    EXPECT_EQ(CurrentMusic(), Bank().Music(MusicTrack::Boss));
    EXPECT_TRUE(boss->as_.IsPlaying());
}

TEST_F(SoundTest, OddMusicValueCountsAsOffAndTheToggleTurnsItOff) {
    // 7 is neither on nor the normal off value. The first tap turns it into 1, so the music stays
    // silent, and it takes another tap, from 1 to 0, to switch it on.
    player->Bgm_on = 7;
    engine::Button* button = nullptr;
    Open([&](engine::Scene& scene) {
        scene.Add<audio_controller>(normalscene, MusicTrack::Normal);
        button = &AddButton(scene, "settings/bgm");
        scene.Add<audio_buttonController>(true, *button);
    });
    EXPECT_FALSE(te.audio.MusicPlaying());
    button->Click();   // only 1 turns into "on"
    EXPECT_EQ(player->Bgm_on, 1);
    EXPECT_FALSE(te.audio.MusicPlaying());
}

TEST_F(SoundTest, EffectsToggleSilencesEffectsAndTypingAndSaves) {
    engine::Button* button = nullptr;
    engine::WriterAudio* writer = nullptr;
    Sfx_manager* sfx = nullptr;
    Open([&](engine::Scene& scene) {
        writer = &scene.Add<engine::WriterAudio>(Bank().Typing());
        scene.Add<quill_soundController>(*writer);
        sfx = &scene.Add<Sfx_manager>();
        button = &AddButton(scene, "settings/sfx");
        scene.Add<audio_buttonController>(false, *button);
    });
    EXPECT_TRUE(writer->Enabled());

    button->Click();
    EXPECT_EQ(player->Sfx_on, 1);
    EXPECT_FALSE(writer->Enabled());
    EXPECT_EQ(button->Text(), "打開SFX");
    EXPECT_EQ(Saved("Sfx_on"), 1);
    writer->Type();
    sfx->playSound(0);
    EXPECT_TRUE(te.audio.Played().empty());

    button->Click();
    EXPECT_EQ(player->Sfx_on, 0);
    EXPECT_TRUE(writer->Enabled());
    EXPECT_EQ(button->Text(), "關閉SFX");
    EXPECT_EQ(Saved("Sfx_on"), 0);
    writer->Type();
    sfx->playSound(0);
    EXPECT_EQ(te.audio.Played(), (std::vector<Handle>{Bank().Typing(), sfx->bubble}));
}

TEST_F(SoundTest, StoryTypingFollowsTheEffectsSwitchWhenTheScreenOpens) {
    engine::WriterAudio* writer = nullptr;
    quill_soundController* quill = nullptr;
    auto story = [&](engine::Scene& scene) {
        writer = &scene.Add<engine::WriterAudio>(Bank().Typing());
        quill = &scene.Add<quill_soundController>(*writer);
    };
    player->Sfx_on = 1;
    Open(story);
    EXPECT_EQ(&quill->wa, writer);
    EXPECT_FALSE(writer->Enabled());

    // Any value but 1 lets the typing sound, though the effects stay off for all but 0.
    player->Sfx_on = 2;
    quill->CheckAudio();
    EXPECT_TRUE(writer->Enabled());
}

TEST_F(SoundTest, EffectsToggleWorksOnAScreenWithoutStoryWriter) {
    engine::Button* button = nullptr;
    Open([&](engine::Scene& scene) {
        button = &AddButton(scene, "settings/sfx");
        scene.Add<audio_buttonController>(false, *button);
    });
    // There is no WriterAudio and no quill_soundController here, so the toggle must cope with
    // finding neither and still change the switch.
    button->Click();
    EXPECT_EQ(player->Sfx_on, 1);
    player->Sfx_on = 5;
    button->Click();   // anything but 1 becomes 1
    EXPECT_EQ(player->Sfx_on, 1);
    EXPECT_EQ(Saved("Sfx_on"), 1);
}

TEST_F(SoundTest, ToggleOfAClosedScreenDoesNothing) {
    engine::Button* button = nullptr;
    // The test owns this button instead of the scene, so it stays alive when the screen and its
    // toggle are gone.
    auto keep = std::make_unique<engine::Button>("settings/bgm", engine::Rect{0, 0, 200, 80}, "?");
    button = keep.get();
    Open([&](engine::Scene& scene) { scene.Add<audio_buttonController>(true, *button); });
    Open([](engine::Scene&) {});   // the toggle went with its screen; the button outlived it
    // The listener the toggle left on the button must not reach the destroyed toggle. A live one
    // would have turned Bgm_on from 0 to 1.
    button->Click();
    EXPECT_EQ(player->Bgm_on, 0);
}

// ---- A device that opens in the background -------------------------------------

// The window's audio device, as the sound components see it while it opens after the first frame.
class OpeningDevice : public engine::SilentAudioDevice {
public:
    bool WantsSamples() const override { return wants; }
    bool Opening() const override { return opening; }
    // Separate from opening, because the end of the opening does not tell whether sound came of
    // it: false in both fields is a device that failed.
    bool wants = true;
    bool opening = true;
};

// A screen with a music player and the effects on such a device; music and effects switched on.
class OpeningDeviceTest : public ::testing::Test {
protected:
    // The record keeps its starting values, so both switches are on. The first frame runs while
    // the device is still opening, which puts the music player in its waiting state before a test
    // begins.
    OpeningDeviceTest() {
        engine.KeepAlive(std::make_unique<PlayerSys>());
        engine.RegisterScene(0, [this](engine::Scene& scene) {
            music = &scene.Add<audio_controller>(startscene, MusicTrack::Normal);
            sfx = &scene.Add<Sfx_manager>();
        });
        engine.OpenScene(0);
        engine.Frame(1.0f / 60);
    }
    // The opening ends, heard or not, and a frame passes.
    void Opened(bool heard) {
        // Both fields are set before the frame, so the waiting player sees the finished outcome in
        // a single look.
        device.opening = false;
        device.wants = heard;
        engine.Frame(1.0f / 60);
    }
    // Call it only after MusicPlaying() has been asserted, since the current handle is used as an
    // index without a check.
    const engine::AudioClip& Music() const { return device.Clips()[static_cast<std::size_t>(device.CurrentMusic())]; }

    TestEngine te;
    OpeningDevice device;
    // Declared after te and device because it is built from references to them. Members are
    // destroyed in reverse order, so the engine goes before the device and the services it uses.
    engine::Engine engine{engine::Services{te.log, te.data, te.random, te.clock, device, VORN_SOURCE_CONTENT_DIR}};
    audio_controller* music = nullptr;
    Sfx_manager* sfx = nullptr;
};

TEST_F(OpeningDeviceTest, MusicWaitsForTheDeviceAndAClickBeforeItIsDropped) {
    EXPECT_FALSE(device.MusicPlaying());
    EXPECT_FALSE(music->Resting()) << "it looks for the device every frame while it waits";
    sfx->playSound(Sfx_manager::kButtonClick);
    // The click is dropped, not queued: after the opening, the list holds only the second click. A
    // late click would no longer belong to the tap that caused it.
    EXPECT_TRUE(device.Played().empty());
    // The device says it wants samples all along, so being open is a condition of its own for
    // making any.
    EXPECT_EQ(SoundBank::Of(engine).Synthesized(), 0);

    Opened(true);
    ASSERT_TRUE(device.MusicPlaying());
    EXPECT_TRUE(music->Resting()) << "a player that has started its music needs no frames";
    EXPECT_EQ(Music().name, "music_normal");
    EXPECT_FALSE(Music().samples.empty());
    sfx->playSound(Sfx_manager::kButtonClick);
    // The music has started too but is not listed, so Played() can be compared with the effects
    // alone.
    EXPECT_EQ(device.Played(), std::vector<Handle>{sfx->buttonClick});
}

TEST_F(OpeningDeviceTest, ADeviceThatFailedToOpenGetsNoSamples) {
    Opened(false);
    ASSERT_TRUE(device.MusicPlaying());   // the game's music state goes on, unheard
    // The clip exists under a valid handle but holds no samples, so the game can go on tracking
    // its music without the cost of rendering it.
    EXPECT_TRUE(Music().samples.empty());
    sfx->playSound(Sfx_manager::kButtonClick);
    // Once the opening is over, effects are started even on a failed device; only while it is
    // opening are they dropped.
    EXPECT_EQ(device.Played(), std::vector<Handle>{sfx->buttonClick});
    EXPECT_EQ(SoundBank::Of(engine).Synthesized(), 0);
}

}  // namespace
