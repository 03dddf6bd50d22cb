#include "BalanceSimulator.h"

#include <array>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "content/GameContent.h"
#include "engine/Button.h"
#include "engine/PointerInput.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"
#include "screens/BattleScreen.h"

namespace {

// A player sits a moment on the screen before choosing where to go: past the set-up pass.
constexpr double kSettleSeconds = 2.5;
constexpr int kBossSet = 7;
constexpr int kElementTowerSet = 8, kCrystalTowerSet = 9;

bool Pressable(const engine::Button* button) { return button && button->IsShown() && button->Interactable(); }

}  // namespace

BalanceSimulator::BalanceSimulator(const GameContent& content, const std::string& contentDir, SimCharacter character,
                                   std::uint32_t seed)
    // The folder's name is one that exists, so the data folder creates nothing on the disk.
    : content_(content),
      character_(std::move(character)),
      folder_(std::filesystem::temp_directory_path().string()),
      memoryCalls_(folder_),
      data_(folder_, memoryCalls_),
      random_(seed) {
    clock_.Set(*engine::LocalClock::ParseIso("2026-01-02T10:00:00"));
    engine_ = std::make_unique<engine::Engine>(
        engine::Services{log_, data_, random_, clock_, audio_, contentDir});
    context_ = std::make_unique<GameContext>(GameContext{*engine_, content_});
    ps_ = &engine_->KeepAlive(std::make_unique<PlayerSys>());
    pmat_ = &engine_->KeepAlive(std::make_unique<Player_materials>(content_.SkillList()));
    soul_ = &engine_->KeepAlive(std::make_unique<Soul_system>());
    const GameContext* game = context_.get();
    engine_->RegisterScene(BattleScreen::kNumber, [game](engine::Scene& s) { BattleScreen::Build(s, *game); });
    engine_->SetUnobserved(true);  // no one looks: animations that only move pictures may sleep
    engine_->Frame(kFrame);  // the records open (and write their first files)
    // Every run sets the records from the character in memory, and nothing reads their files again.
    data_.DiscardWrites();
}

BalanceSimulator::~BalanceSimulator() = default;

void BalanceSimulator::Frames(double seconds) {
    const double end = engine_->Time().time + seconds - 1e-9;
    auto more = [end](const engine::GameTime& time) { return time.time < end; };
    while (more(engine_->Time())) {
        engine_->Frame(kFrame);
        engine_->IdleFrames(kFrame, more);
    }
}

BalanceSimulator::Run BalanceSimulator::Explore(int set, int templateIndex, double maxSeconds) {
    character_.Apply(*ps_, *pmat_, *soul_, random_);
    engine_->Time().timeScale = 1;
    engine_->OpenScene(BattleScreen::kNumber);
    engine_->Frame(kFrame);
    BattleManager* manager = engine_->Find<BattleManager>();
    Run run;
    if (!manager) return run;
    Frames(kSettleSeconds);
    if (auto refused = Start(*manager, set, templateIndex)) {
        run.refused = *refused;
        return run;
    }

    const double started = engine_->Time().unscaledTime;
    const double deadline = started + maxSeconds;
    auto beforeDeadline = [deadline](const engine::GameTime& time) { return time.unscaledTime < deadline; };
    while (!Finished(*manager)) {
        if (!beforeDeadline(engine_->Time())) {
            run.stalemate = true;
            break;
        }
        engine_->Frame(kFrame);
        // Frames in which nothing runs leave the turn as it is: pass them until one has work.
        if (PlayTurn(*manager)) ++run.turns;
        else if (!Finished(*manager)) engine_->IdleFrames(kFrame, beforeDeadline);
    }
    const bool cleared = manager->enemyCurrentHp <= 0 && manager->CurrentBattle == manager->MaxbattleSc;
    run.won = !run.stalemate && manager->playerCurrentHp > 0 && cleared;
    run.battlesWon = manager->CurrentBattle - 1 + (cleared ? 1 : 0);
    run.mana = manager->manaCounting;
    run.damage = manager->damageCounting;
    run.hpLeft = manager->playerCurrentHp;
    run.hpMax = manager->playerMaxHp;
    run.seconds = engine_->Time().unscaledTime - started;
    return run;
}

std::optional<std::string> BalanceSimulator::Start(BattleManager& manager, int set, int templateIndex) {
    // The towers' panels are not on the screen yet: a tower run is started the way they will start it.
    if (set == kElementTowerSet || set == kCrystalTowerSet) {
        manager.SetStateIID(templateIndex);
        manager.SetEnemiesSet(set);
        return std::nullopt;
    }
    const std::vector<std::string> taps =
        set == kBossSet ? std::vector<std::string>{"map/boss-" + std::to_string(templateIndex + 1)}
                        : std::vector<std::string>{"map/place-" + std::to_string(set),
                                                   "map/explore-" + std::to_string(templateIndex)};
    // A tap finds its control by position, and animations move controls: they must be where a player sees them.
    engine_->SetUnobserved(false);
    struct Unseen {
        engine::Engine& engine;
        ~Unseen() { engine.SetUnobserved(true); }
    } unseen{*engine_};
    engine::PointerInput pointer(*engine_);
    for (const std::string& id : taps) {
        engine::Control* control = engine_->CurrentScene()->Root().Find(id);
        if (!control || !control->IsShown() || !control->Interactable())
            return "the world map does not offer set " + std::to_string(set) + " template " +
                   std::to_string(templateIndex) + " to this character (Gevent " + std::to_string(ps_->Gevent) +
                   ", Timeline " + std::to_string(ps_->Timeline) + "): " + id + " is not there to tap";
        pointer.TapOn(*control);
    }
    return std::nullopt;
}

bool BalanceSimulator::Finished(const BattleManager& manager) const {
    // The end sequence (and the last enemy's loot beside it) has run its course.
    return manager.end_game_state && manager.RunningSequences() == 0;
}

bool BalanceSimulator::PlayTurn(BattleManager& manager) {
    // The turn waits for a button only when nothing of the controller is still running.
    if (manager.end_game_state || manager.RunningSequences() != 0) return false;
    std::array<engine::Button*, 4>& buttons = manager.view.playerActionButton;
    engine::Button* choice = nullptr;
    float strongest = -1;
    for (std::size_t k = 1; k < buttons.size(); ++k) {
        const MagicMaterial* skill = manager.magicSlot[k - 1];
        if (!skill || !Pressable(buttons[k]) || skill->Power <= strongest) continue;
        strongest = skill->Power;
        choice = buttons[k];
    }
    if (!choice && Pressable(buttons[0])) choice = buttons[0];
    if (!choice) return false;
    choice->Click();
    return true;
}
