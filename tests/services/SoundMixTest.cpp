#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/PointerInput.h"
#include "engine/RandomGenerator.h"
#include "engine/ScriptRunner.h"
#include "engine/SilentAudioDevice.h"
#include "records/PlayerSys.h"
#include "screens/GameContext.h"
#include "screens/Screens.h"
#include "screens/TitleScreen.h"
#include "services/MusicScores.h"
#include "services/SoundBank.h"
#include "services/SoundRecipes.h"
#include "support/SaveFixtures.h"
#include "support/ShippedContent.h"
#include "support/TestEngine.h"

namespace {

constexpr double kFullScale = 32768.0;

// How loud a sound meets the ear in a mix: the RMS of its loudest 25 ms, in dB of full scale.
// A sample peak says little (a dense thud and a thin click can share one); this tracks loudness.
double LoudestLevelDb(const engine::AudioClip& clip) {
    constexpr std::size_t kWindow = engine::AudioClip::kSampleRate / 40;
    double window = 0, loudest = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double x = clip.samples[i] / kFullScale;
        window += x * x;
        if (i >= kWindow) {
            const double y = clip.samples[i - kWindow] / kFullScale;
            window -= y * y;
        }
        loudest = std::max(loudest, window);
    }
    return 10 * std::log10(std::max(loudest / kWindow, 1e-12));
}

enum Sound { kBubble, kClick, kMagicOpening, kMagicInProgress, kNewMagic, kOldMagic, kPlayerHit, kEnemyHit,
             kTyping, kCalmMusic, kBossMusic };

engine::AudioClip Make(Sound sound) {
    if (sound == kTyping) return SoundRecipes::Typing();
    if (sound == kCalmMusic) return MusicScores::Render(MusicTrack::Normal);
    if (sound == kBossMusic) return MusicScores::Render(MusicTrack::Boss);
    return SoundRecipes::Effect(sound);
}

// The level of `louder` above `quieter` must fall within [least, most] dB.
struct LevelCase {
    const char* name;
    Sound louder, quieter;
    double least, most;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class SoundLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SoundLevelTest, SitsAtItsPlaceInTheMix) {
    const LevelCase& c = GetParam();
    const engine::AudioClip louder = Make(c.louder), quieter = Make(c.quieter);
    const double difference = LoudestLevelDb(louder) - LoudestLevelDb(quieter);
    EXPECT_GE(difference, c.least) << louder.name << " over " << quieter.name;
    EXPECT_LE(difference, c.most) << louder.name << " over " << quieter.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SoundLevelTest,
    ::testing::Values(
        // Hits are clearly heard over a tap, but only a few dB: neither a blast nor lost.
        LevelCase{"EnemyHitOverClick", kEnemyHit, kClick, 2, 6},
        LevelCase{"PlayerHitOverClick", kPlayerHit, kClick, 2, 6},
        LevelCase{"HitsMatch", kEnemyHit, kPlayerHit, -1.5, 1.5},
        // The typing tick repeats for every character, so it stays under the click.
        LevelCase{"ClickOverTyping", kClick, kTyping, 3, 9},
        LevelCase{"BubbleNearClick", kBubble, kClick, 0, 4},
        // The music lies under the effects, even at its loudest moment.
        LevelCase{"HitOverCalmMusic", kEnemyHit, kCalmMusic, 6, 12},
        LevelCase{"HitOverBossMusic", kEnemyHit, kBossMusic, 5, 11},
        LevelCase{"ClickOverCalmMusic", kClick, kCalmMusic, 1, 7},
        LevelCase{"BossMusicNearCalmMusic", kBossMusic, kCalmMusic, -1, 3},
        // The crafting room's draw sounds carry the moment but stay under a hit.
        LevelCase{"HitOverMagicOpening", kEnemyHit, kMagicOpening, 0, 4},
        LevelCase{"HitOverMagicInProgress", kEnemyHit, kMagicInProgress, 0, 4},
        LevelCase{"NewMagicOverOldMagic", kNewMagic, kOldMagic, 0, 4},
        LevelCase{"HitOverNewMagic", kEnemyHit, kNewMagic, -1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A whole battle, listened to -------------------------------------------

// Listens to the silent device every frame as the real device would play it: one frame's
// real time of mixed output, counting the samples at full scale.
class MixListener : public engine::Component {
public:
    explicit MixListener(engine::SilentAudioDevice& audio) : audio_(audio) {}

    void Update() override {
        due_ += GetEngine().Time().unscaledDeltaTime * engine::AudioClip::kSampleRate;
        const auto frames = static_cast<std::size_t>(due_);
        due_ -= static_cast<double>(frames);
        buffer_.resize(frames);
        audio_.Mix(buffer_.data(), frames);
        for (std::int16_t s : buffer_) {
            clipped += std::abs(static_cast<int>(s)) >= 32767 ? 1 : 0;
            energy += (s / kFullScale) * (s / kFullScale);
        }
        heard += frames;
    }

    std::uint64_t clipped = 0;
    std::uint64_t heard = 0;
    double energy = 0;

private:
    engine::SilentAudioDevice& audio_;
    double due_ = 0;
    std::vector<std::int16_t> buffer_;
};

// The whole game on the shipped content, headless, with seeded dice and the script commands a
// player's taps become, and a listener on its sound from the first frame. Unless `heard`, its device
// is a muted run's, which wants no samples.
class ListenedGame {
public:
    explicit ListenedGame(std::uint32_t seed, bool heard = true)
        : audio(heard), folder_(TestEngine::FreshFolder()), data_(folder_.string()), random_(seed) {
        std::ofstream(data_.PathOf(PlayerSys::kFileName)) << SaveFixtures::Text("player/fresh-character.json");
        clock_.Set(*engine::LocalClock::ParseIso("2026-01-02T10:00:00"));
        listener = &engine_.KeepAlive(std::make_unique<MixListener>(audio));
        Screens::RegisterAll(game_);
        engine_.OpenScene(TitleScreen::kNumber);
        engine_.Frame(engine::ScriptRunner::kFrame);
    }
    ~ListenedGame() {
        engine_.Quit();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Runs script lines; false at the first that fails.
    bool Play(const std::string& script) {
        std::istringstream lines(script);
        std::ostringstream out;
        for (std::string line; std::getline(lines, line);)
            if (runner_.Run(line, out)) return false;
        return true;
    }
    bool Shown(const char* id) {
        const engine::Control* control = engine_.CurrentScene()->Root().Find(id);
        return control && control->IsShown();
    }
    // Attacks whenever the attack is offered, until the result panel offers its way on.
    bool FightToTheResult() {
        for (int look = 0; look < 2000; ++look) {
            if (Shown("battle/normal_but") || Shown("battle/go_but")) return true;
            if (!Play("tap battle/attack")) runner_.Wait(0.25);
        }
        return false;
    }
    int Synthesized() { return SoundBank::Of(engine_).Synthesized(); }
    // The names of the clips started, in order.
    std::vector<std::string> StartedNames() const {
        std::vector<std::string> names;
        for (engine::AudioDevice::Handle h : audio.Played()) names.push_back(audio.Clips()[static_cast<std::size_t>(h)].name);
        return names;
    }
    // How many times the clip named `name` was started.
    long Started(const std::string& name) const {
        return std::count_if(audio.Played().begin(), audio.Played().end(), [&](engine::AudioDevice::Handle h) {
            return audio.Clips()[static_cast<std::size_t>(h)].name == name;
        });
    }

    engine::SilentAudioDevice audio;
    MixListener* listener = nullptr;

private:
    std::filesystem::path folder_;
    engine::Log log_;
    engine::DataFolder data_;
    engine::RandomGenerator random_;
    engine::LocalClock clock_;
    engine::Engine engine_{engine::Services{log_, data_, random_, clock_, audio, VORN_SOURCE_CONTENT_DIR}};
    GameContext game_{engine_, ShippedContent()};
    engine::PointerInput pointer_{engine_};
    engine::ScriptRunner runner_{engine_, pointer_, nullptr};
};

// Each seed deals the turns differently, and so the hits' overlaps.
class BattleMixTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(BattleMixTest, AWholeExplorationNeverReachesFullScale) {
    ListenedGame game(GetParam());
    ASSERT_TRUE(game.Play("tap title/enter\nwait 2\ntap home/explore\nwait 2\ntap map/place-0\ntap map/explore-0"));
    ASSERT_TRUE(game.FightToTheResult());
    ASSERT_TRUE(game.Play("wait 1"));

    // The run was heard: music under it all, both sides' hits, the taps on the way.
    EXPECT_GT(game.Started("玩家攻擊"), 2);
    EXPECT_GT(game.Started("敵人攻擊"), 2);
    EXPECT_GT(game.Started("buttonClick"), 0);
    EXPECT_TRUE(game.audio.MusicPlaying());
    const MixListener& heard = *game.listener;
    ASSERT_GT(heard.heard, 20u * engine::AudioClip::kSampleRate);
    EXPECT_GT(10 * std::log10(heard.energy / static_cast<double>(heard.heard)), -40) << "far from silence";

    EXPECT_EQ(heard.clipped, 0u);
    // The headroom, not the limiter, keeps the sum clear: a battle never even reaches the limiter's knee.
    const engine::AudioMixer::Meter& meter = game.audio.Metering();
    EXPECT_EQ(meter.frames, heard.heard);
    EXPECT_LT(meter.loudestSum, engine::AudioMixer::kKnee);
    EXPECT_EQ(meter.limited, 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BattleMixTest, ::testing::Values(20260102u, 7u, 31337u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// A muted run synthesizes no sound at all, yet the game starts the same sounds and music by name as
// a run that is heard, so muting changes nothing but what reaches the speakers.
TEST(MutedGameTest, SynthesizesNothingAndStartsTheSameSounds) {
    const char* const route = "tap title/enter\nwait 2\ntap home/explore\nwait 2\ntap map/place-0\ntap map/explore-0";
    ListenedGame heard(7u), muted(7u, false);
    for (ListenedGame* game : {&heard, &muted}) {
        ASSERT_TRUE(game->Play(route));
        ASSERT_TRUE(game->FightToTheResult());
    }
    EXPECT_EQ(muted.Synthesized(), 0);
    for (const engine::AudioClip& clip : muted.audio.Clips()) EXPECT_TRUE(clip.samples.empty()) << clip.name;
    EXPECT_GT(heard.Synthesized(), 0);
    EXPECT_EQ(muted.StartedNames(), heard.StartedNames());
    EXPECT_GT(muted.Started("buttonClick"), 0);
    ASSERT_TRUE(muted.audio.MusicPlaying());
    EXPECT_EQ(muted.audio.Clips()[static_cast<std::size_t>(muted.audio.CurrentMusic())].name,
              heard.audio.Clips()[static_cast<std::size_t>(heard.audio.CurrentMusic())].name);
}

}  // namespace
