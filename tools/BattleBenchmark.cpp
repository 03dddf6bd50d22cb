// Whole explorations and single hits of the battle rules, headless on the
// virtual clock: how many explorations a second the rules can play through,
// what one hit's damage resolution costs, and what the real battle screen with
// its world map costs to open, to play from the map's buttons and to draw.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/BattleManager.h"
#include "battle/BattleView.h"
#include "battle/Player_battleScene.h"
#include "battle/TestDialogueTips.h"
#include "content/ContentLoader.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/PointerInput.h"
#include "engine/RandomGenerator.h"
#include "engine/ScrollBar.h"
#include "engine/SilentAudioDevice.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"
#include "screens/BattleScreen.h"
#include "screens/GameContext.h"

namespace {

constexpr int kBattleScreen = 3;
constexpr float kFrame = 1.0f / 60;

const GameContent& Content() {
    static const GameContent content = [] {
        auto loaded = ContentLoader::Load(VORN_SOURCE_CONTENT_DIR);
        if (!loaded.content) std::abort();
        return *loaded.content;
    }();
    return content;
}

// A headless game on a scratch data folder with the three records and a battle
// screen built from plain controls, as the battle screen lays them out. It owns
// the engine and its services; each Open builds a fresh screen, as every
// exploration does.
class BenchGame {
public:
    // `realScreen`: the game's own battle screen, world map included, instead of the plain controls.
    explicit BenchGame(bool realScreen = false)
        : folder_(std::filesystem::temp_directory_path() / ("vorn-bench-" + std::to_string(::getpid()) + "-" +
                                                            std::to_string(counter_++))),
          data_((std::filesystem::create_directories(folder_), folder_.string())),
          random_(20260102),
          engine_(engine::Services{log_, data_, random_, clock_, audio_, VORN_SOURCE_CONTENT_DIR}) {
        clock_.Set(*engine::LocalClock::ParseIso("2026-01-02T10:00:00"));
        player = &engine_.KeepAlive(std::make_unique<PlayerSys>());
        engine_.KeepAlive(std::make_unique<Player_materials>(Content().SkillList()));
        engine_.KeepAlive(std::make_unique<Soul_system>());
        if (realScreen)
            engine_.RegisterScene(kBattleScreen, [this](engine::Scene& scene) {
                BattleScreen::Build(scene, context_);
                manager = scene.Find<BattleManager>();
            });
        else
            engine_.RegisterScene(kBattleScreen, [this](engine::Scene& scene) { Build(scene); });
    }
    ~BenchGame() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // A fresh battle screen, past its two-second set-up pass, for a fresh character.
    BattleManager& Open() {
        engine_.OpenScene(kBattleScreen);
        player->Hp = 90;
        player->Mp = 70;
        player->Stamina = player->Speed = player->Power = player->Luk = 12;
        player->Gevent = 1;
        player->Timeline = 0;  // every run is early in the loop, where the map offers the regions
        manager->P_bc->SetStatus();
        Run(2.1);
        return *manager;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) engine_.Frame(kFrame);
    }
    void Frame() { engine_.Frame(kFrame); }
    // Where the player's record is saved.
    std::string RecordPath() const { return data_.PathOf(PlayerSys::kFileName); }
    // Taps a control of the current screen as the player's finger would.
    void Tap(const char* id) {
        if (engine::Control* control = engine_.CurrentScene()->Root().Find(id)) pointer_.TapOn(*control);
    }

    PlayerSys* player = nullptr;
    BattleManager* manager = nullptr;
    engine::Engine& Game() { return engine_; }

private:
    void Build(engine::Scene& scene) {
        auto& combatant = scene.Add<Player_battleScene>();
        auto& tips = scene.Add<TestDialogueTips>();
        manager = &scene.Add<BattleManager>(Content());
        BattleManager& m = *manager;
        const BattleView view = BattleView::BindPlain(scene);
        m.SetView(view);
        tips.SetView(view);
        combatant.SetView(view);
    }

    static inline std::atomic<int> counter_{0};
    std::filesystem::path folder_;
    engine::Log log_;
    engine::DataFolder data_;
    engine::RandomGenerator random_;
    engine::LocalClock clock_;
    engine::SilentAudioDevice audio_;
    engine::Engine engine_;
    GameContext context_{engine_, Content()};
    engine::PointerInput pointer_{engine_};
};

// Plays a started exploration to its end, attacking whenever the attack is offered.
long PlayOut(BenchGame& game, BattleManager& m, long& won) {
    long frames = 0;
    for (long guard = 0; guard < 2'000'000; ++guard) {
        if (m.view.playerActionButton[0]->Interactable()) m.AttackButtonClicked(0);
        game.Frame();
        ++frames;
        if (m.end_game_state && m.RunningSequences() == 0) break;
    }
    won += m.playerCurrentHp > 0;
    return frames;
}

// One exploration of the first snow-mountain template, attacking whenever the attack is offered.
void BM_Exploration(benchmark::State& state) {
    BenchGame game;
    long frames = 0, won = 0;
    for (auto _ : state) {
        BattleManager& m = game.Open();
        m.SetStateIID(0);
        m.SetEnemiesSet(0);
        frames += PlayOut(game, m, won);
    }
    state.counters["explorations/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
    state.counters["frames/exploration"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["won"] = static_cast<double>(won) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Exploration)->Unit(benchmark::kMillisecond)->UseRealTime();  // the saves are part of it

// The battle screen as the game builds it for every exploration: the map's pieces, its story check, the panel.
void BM_OpenBattleScreen(benchmark::State& state) {
    BenchGame game(true);
    for (auto _ : state) {
        game.Open();
        benchmark::DoNotOptimize(game.manager);
    }
}
BENCHMARK(BM_OpenBattleScreen)->Unit(benchmark::kMillisecond);

// The same exploration as BM_Exploration, started from the map: the snow mountain's icon, then its first template.
void BM_ExplorationFromTheMap(benchmark::State& state) {
    BenchGame game(true);
    long frames = 0, won = 0;
    for (auto _ : state) {
        BattleManager& m = game.Open();
        game.Tap("map/place-0");
        game.Tap("map/explore-0");
        frames += PlayOut(game, m, won);
    }
    state.counters["explorations/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
    state.counters["frames/exploration"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["won"] = static_cast<double>(won) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ExplorationFromTheMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 720x1280 picture in memory on SDL's software renderer, drawn by one painter kept between frames as the
// window's is, so its cached textures carry over from frame to frame.
class SoftwareFrames {
public:
    explicit SoftwareFrames(engine::Log& log)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
        if (renderer_) painter_ = std::make_unique<engine::Painter>(renderer_, VORN_SOURCE_CONTENT_DIR, log);
    }
    ~SoftwareFrames() {
        painter_.reset();  // its textures belong to the renderer
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftwareFrames(const SoftwareFrames&) = delete;
    SoftwareFrames& operator=(const SoftwareFrames&) = delete;
    bool Ready() const { return painter_ != nullptr; }

    // The first frames: the first builds the textures the next ones reuse, the second the snapshot of what
    // stayed the same, so a timed frame costs what a frame of a screen waiting for the player costs.
    void FirstFrame(const std::vector<engine::Control*>& layers) {
        Draw(layers);
        Draw(layers);
    }
    // Kept out of line so that callgrind counts the timed frames' instructions by this name alone
    // (--toggle-collect='*SoftwareFrames::TimedFrame*', with --benchmark_min_time=1e-9 for one iteration).
    [[gnu::noinline]] void TimedFrame(const std::vector<engine::Control*>& layers) { Draw(layers); }

private:
    void Draw(const std::vector<engine::Control*>& layers) {
        painter_->Clear();
        for (engine::Control* layer : layers) painter_->Draw(*layer);
        SDL_RenderPresent(renderer_);
    }

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<engine::Painter> painter_;
};

// One drawn frame of the battle screen during an exploration, waiting for the player's tap.
void BM_DrawBattleFrame(benchmark::State& state) {
    BenchGame game(true);
    game.player->Gevent = 1;  // past the opening story, so the battle waits for the player alone
    game.Open();
    game.Tap("map/place-0");
    game.Tap("map/explore-0");
    game.Run(4);
    engine::Engine& engine = game.Game();
    SoftwareFrames frames(engine.GetLog());
    if (!frames.Ready()) return state.SkipWithError("no software renderer");
    const std::vector<engine::Control*> layers{&engine.CurrentScene()->Root(), &engine.Overlay()};
    frames.FirstFrame(layers);
    for (auto _ : state) frames.TimedFrame(layers);
}
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMicrosecond);

// The yardstick of a drawn frame: 50 one-line labels whose textures are cached, in two columns.
void BM_DrawLabelsFrame(benchmark::State& state) {
    engine::Log log;
    SoftwareFrames frames(log);
    if (!frames.Ready()) return state.SkipWithError("no software renderer");
    engine::Control root("labels", engine::Rect{0, 0, 720, 1280});
    for (int i = 0; i < 50; ++i) {
        const engine::Rect at{20.0f + static_cast<float>(i % 2) * 360, 20.0f + static_cast<float>(i / 2) * 50, 340, 48};
        auto& label = root.Make<engine::Label>("label", at, "標籤 " + std::to_string(i) + " 魔力彈", 36);
        label.shadow = false;
    }
    const std::vector<engine::Control*> layers{&root};
    frames.FirstFrame(layers);
    for (auto _ : state) frames.TimedFrame(layers);
}
BENCHMARK(BM_DrawLabelsFrame)->Unit(benchmark::kMicrosecond);

// One hit with the whole output: the log line, the floating number and the total.
void BM_EnemyHpReduce(benchmark::State& state) {
    BenchGame game;
    BattleManager& m = game.Open();
    EnemyCreate foe = Content().enemySets[0].templates[0];
    foe.enemyHp = 100'000'000;
    m.enemy.Soul = &foe;
    m.SetEnemy();
    int hits = 0;
    for (auto _ : state) {
        m.EnemyHpReduce(1000, magicState::火, "火焰矢");
        if (++hits % 64 == 0) {
            // Let the floating numbers play out and expire, as they would between strikes.
            state.PauseTiming();
            game.Run(1.0);
            m.enemyCurrentHp = m.enemy.currentHp = foe.enemyHp;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(m.damageCounting);
}
BENCHMARK(BM_EnemyHpReduce);

// One save of the player's record, as the game makes it after every change: atomic and durable, with the
// backup kept. VORN_BENCH_RECORD names a file that gets a copy of the bytes saved, so a bare write of the
// same bytes can be measured beside it.
void BM_RecordSave(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) game.player->Savestate();
    if (const char* copy = std::getenv("VORN_BENCH_RECORD")) {
        std::error_code ec;
        std::filesystem::copy_file(game.RecordPath(), copy, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) state.SkipWithError(("cannot copy the record to " + std::string(copy)).c_str());
    }
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
