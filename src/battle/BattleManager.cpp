#include "battle/BattleManager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

#include "battle/BattleText.h"
#include "battle/Damage_float.h"
#include "battle/HitDamage.h"
#include "battle/Player_battleScene.h"
#include "battle/TestDialogueTips.h"
#include "content/GameContent.h"
#include "engine/Animator.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Saturating.h"
#include "services/AdvertPayouts.h"
#include "services/Sfx_manager.h"
#include "services/admanager.h"
#include "services/audio_controller.h"

namespace {


// The display names of the 35 loot materials, by index; three R4 names are stored with a leading space.
const std::array<const char*, BattleManager::kMaterialCount> kMaterialNames{
    "火元素R1", "火元素R2",  "火元素R3", "火元素R4",   "火元素R5", "水元素R1",   "水元素R2",
    "水元素R3", "水元素R4",  "水元素R5", "風元素R1",   "風元素R2", "風元素R3",   " 風元素R4",
    "風元素R5", "土元素R1",  "土元素R2", "土元素R3",   "土元素R4", "土元素R5",   "光元素R1",
    "光元素R2", "光元素R3",  " 光元素R4", "光元素R5",  "暗元素R1", "暗元素R2",   "暗元素R3",
    " 暗元素R4", "暗元素R5", "脆弱結晶R1", "結晶塊R2", "大塊結晶體R3", "堅韌結晶R4", "彩虹結晶R5"};

// The element blocks of the loot table, in their order.
constexpr std::array<std::string_view, 6> kLootElements{"火", "水", "風", "土", "光", "暗"};
// Indices 0 to 29 are six element blocks of five rarities, and the crystals follow from 30 to 34.
// Index 7 is block 1, rarity 3: 水元素R3.
constexpr int kFirstCrystal = 30;

// Ordinary loot by difficulty: below the threshold the lower rarity (or crystal), else the higher.
struct LootBand {
    int hardId;
    // In kElementLoot low and high are rarities from 1 to 5; in kCrystalLoot they are indices into
    // the material names.
    int low;
    int high;
    // With a threshold of 8, rolls 0 to 7 give low and a roll from 8 up gives high.
    int threshold;
};
constexpr std::array<LootBand, 4> kElementLoot{{{1, 1, 2, 8}, {2, 2, 3, 8}, {3, 3, 4, 8}, {4, 4, 5, 9}}};
constexpr std::array<LootBand, 4> kCrystalLoot{{{1, 30, 31, 9}, {2, 31, 32, 8}, {3, 32, 33, 8}, {4, 33, 34, 9}}};

// Null means the difficulty has no ordinary loot, as for the ids 9 to 12 that BossStoryStep knows.
const LootBand* FindBand(const std::array<LootBand, 4>& table, int hardId) {
    for (const LootBand& band : table)
        if (band.hardId == hardId) return &band;
    return nullptr;
}

// The position of `battle` among ascending upper bounds; a negative battle
// number or one past the last bound falls into the last band.
int BandOf(int battle, std::initializer_list<int> upperBounds) {
    int index = 0;
    if (battle >= 0)
        for (int bound : upperBounds) {
            // Bounds are inclusive. With {2, 5, 9, 14}, battle 2 gives 0, battle 3 gives 1, battle
            // 14 gives 3 and battle 15 gives 4.
            if (battle <= bound) return index;
            ++index;
        }
    return static_cast<int>(upperBounds.size());
}

constexpr int kSplitComboSkill = 1140;
// Keepers are told apart by name, and the name decides growth, defence and loot, so renaming one
// in the content without changing the constant alters all three.
bool IsSeniorKeeper(const std::string& name) {
    return name == EnemyCreate::kSeniorElementKeeper || name == EnemyCreate::kSeniorCrystalKeeper;
}

// The index must be 0 to 34; nothing checks it here.
std::string SetNameOf(int index) { return kMaterialNames[static_cast<std::size_t>(index)]; }

// A part of the battle screen the controller cannot run without, or a std::logic_error naming it.
template <class T>
T& RequiredPart(T* part, const char* name) {
    if (!part) throw std::logic_error(std::string("BattleManager: the screen has no ") + name);
    return *part;
}

// A maximum of 0, before the values are set, gives an empty bar instead of a division by zero.
float Fraction(float current, float maximum) { return maximum > 0 ? current / maximum : 0; }

}  // namespace

BattleManager::BattleManager(const GameContent& content) {
    const std::array<std::vector<EnemyCreate>*, GameContent::kEnemySets> sets{
        &enemiesSet雪山, &enemiesSet冥界洞窟, &enemiesSet深林, &enemiesSet平原, &enemiesSet沙漠,
        &enemiesSet沼澤, &enemiesSet河岸,     &boss,           &enemiesSet_元素, &enemiesSet_結晶};
    // The templates are copied in the order of the array above, which must match the order of the
    // content's sets. StartBattle later points enemy.Soul into these copies, so the vectors must
    // not be changed during a run.
    for (std::size_t i = 0; i < sets.size() && i < content.enemySets.size(); ++i)
        *sets[i] = content.enemySets[i].templates;
    M1000 = content.FindSkill(1000);
    M1001 = content.FindSkill(1001);
    M1002 = content.FindSkill(1002);
    normal_atk = M1000;  // the screen's default before the inventory is read
    for (std::size_t i = 0; i < 素材集合name.size(); ++i) 素材集合name[i] = kMaterialNames[i];
}

BattleManager::~BattleManager() {
    // The box of time speeds up the whole engine, not only this screen: every way out (the camp's
    // home control, the result panel, any other screen switch) must leave the next screen at normal speed.
    if (Attached()) GetEngine().Time().timeScale = 1;
}

// Index 7 becomes 1207 and index 31 becomes 1301.
int BattleManager::MaterialId(int index) { return index < kFirstCrystal ? 1200 + index : 1300 + index - kFirstCrystal; }

// ---------------------------------------------------------------- small helpers

void BattleManager::BattleLog(const std::string& text) {
    battleTips->SpawnTips(text);
}

void BattleManager::Trace(const std::string& text) { GetEngine().GetLog().Write(text); }

void BattleManager::PlayEnemy(const char* state) {
    view.enemy_anim->Play(state);
}

void BattleManager::ShowStageLine() {
    view.battleText->SetText("關卡資訊 :(" + std::to_string(CurrentBattle) + "/" + std::to_string(MaxbattleSc) + ")");
}

// HP is held twice, and both copies are read: enemyCurrentHp by the turn and end checks,
// enemy.currentHp by the strike and the immediate next turn. Setting them here keeps them equal.
// Nothing is clamped or drawn; renewBattleState does that.
void BattleManager::SetEnemyHp(float hp) {
    enemyCurrentHp = hp;
    enemy.currentHp = hp;
}

void BattleManager::RefreshEnemyHp() {
    if (Unwatched()) return;
    // Once the foe has fallen no one stands there until the next comes: the bar shows no count, not "0 / 110".
    view.enemyHptext->SetText(enemyCurrentHp > 0 ? BattleText::Thousands(enemyCurrentHp) + " / " +
                                                       BattleText::Thousands(enemyMaxHp)
                                                 : std::string());
    view.enemyHpSlider->SetValue(Fraction(enemyCurrentHp, enemyMaxHp));
}

std::string BattleManager::PlayerHpText() const {
    std::string text = BattleText::Grouped(playerCurrentHp) + " / " + BattleText::Grouped(playerMaxHp);
    if (shieldValue > 0) text += "(" + engine::NumberText::Grouped(BattleText::Shortest(shieldValue)) + ")";
    return text;
}

bool BattleManager::Unwatched() const { return GetEngine().Unobserved(); }

void BattleManager::RefreshPlayerBars() {
    if (Unwatched()) return;
    view.playerHptext->SetText(PlayerHpText());
    view.playerMptext->SetText(BattleText::Grouped(PlayerCurrentMp) + " / " + BattleText::Grouped(PlayerMaxMp));
    view.playerHpSlider->SetValue(Fraction(playerCurrentHp, playerMaxHp));
    view.playerMpSlider->SetValue(Fraction(PlayerCurrentMp, PlayerMaxMp));
}

// ---------------------------------------------------------------- screen start

void BattleManager::OnOpen() {
    // Every rule below writes to the view: a screen that never handed it over must not open.
    if (!view.battleScene) throw std::logic_error("BattleManager: the screen opened without its view");
    engine::Engine& e = GetEngine();
    P_bc = &RequiredPart(e.Find<Player_battleScene>(), "Player_battleScene");
    pmat = e.Find<Player_materials>();
    ps = e.Find<PlayerSys>();
    battleTips = &RequiredPart(e.Find<TestDialogueTips>(), "TestDialogueTips");
    sfx = e.Find<Sfx_manager>();
    SetNormal_attack();
    for (engine::Control* offer : view.ad_obj_four) offer->SetVisible(false);
    SetSkill();
    Bind("checkSlotPassive", [this] { checkSlotPassive(); });
    Invoke("checkSlotPassive", 2);
    AdvertPayouts& payouts = AdvertPayouts::Summon(e);
    payouts.SetResultOfferKind([](engine::Engine& engine) {
        const BattleManager* battle = engine.Find<BattleManager>();
        return battle && battle->boss_run ? kBossCrystalsAdvert : 0;
    });
    payouts.Set(kBossCrystalsAdvert, [](engine::Engine& engine) {
        if (BattleManager* battle = engine.Find<BattleManager>()) battle->PayRedCrystalsAgain();
    });
    // The captions need the normal attack and the slots chosen just above.
    P_bc->Setbut(normal_atk);
}

void BattleManager::SetNormal_attack() {
    if (!pmat) return;
    const std::array<std::pair<const MagicMaterial*, const char*>, 3> choices{
        {{M1002, "最基礎的魔法攻擊"}, {M1001, "2的魔法攻擊"}, {M1000, "Top的魔法攻擊"}}};
    // These ids must stay in the same order as choices. The first one held with a count of exactly
    // 1 wins; if none is, normal_atk keeps the constructor's default.
    const std::array<int, 3> ids{1002, 1001, 1000};
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (pmat->M(ids[i]) == 1) {
            if (choices[i].first) normal_atk = choices[i].first;
            Trace(choices[i].second);
            return;
        }
}

void BattleManager::SetSkill() {
    if (!pmat) return;
    magicSlot = {pmat->magic_A, pmat->magic_B, pmat->magic_C};
    P_bc->SlotA = magicSlot[0];
    P_bc->SlotB = magicSlot[1];
    P_bc->SlotC = magicSlot[2];
}

void BattleManager::checkSlotPassive() {
    Trace("檢查被動");
    // Needs both P_bc and ps. The base values go in first, then the passives run, and
    // FirstSetPlayer comes last because it reads plusHp and plusMp: a bonus added after it would
    // not count.
    P_bc->MaxHp = static_cast<float>(ps->Hp);
    P_bc->MaxMp = static_cast<float>(ps->Mp);
    for (int i = 0; i < 3; ++i) {
        const MagicMaterial* skill = magicSlot[static_cast<std::size_t>(i)];
        if (skill && skill->slotState == magicSlot::被動) CheckPassive(skill->magicId, i);
    }
    FirstSetPlayer();
}

void BattleManager::FirstSetPlayer() {
    Trace("PlayerHP：" + BattleText::Shortest(P_bc->MaxHp) + "，PlusHp" + BattleText::Shortest(P_bc->plusHp));
    // The limit applies to base and bonus together, and the player starts with full HP.
    playerMaxHp = std::min(P_bc->MaxHp + P_bc->plusHp, static_cast<float>(kPlayerLimit));
    playerCurrentHp = playerMaxHp;
    Trace("PlayerHP：" + BattleText::Shortest(P_bc->MaxMp) + "，PlusMp" + BattleText::Shortest(P_bc->plusMp));
    PlayerMaxMp = std::min(P_bc->MaxMp + P_bc->plusMp, static_cast<float>(kPlayerLimit));
    PlayerCurrentMp = PlayerMaxMp;
    RefreshPlayerBars();
}

// ---------------------------------------------------------------- stages

void BattleManager::SetEnemiesSet(int id) {
    view.battleScene->SetVisible(true);
    battleTips = GetEngine().Find<TestDialogueTips>();
    const std::array<const std::vector<EnemyCreate>*, 7> regions{
        &enemiesSet雪山, &enemiesSet冥界洞窟, &enemiesSet深林, &enemiesSet平原,
        &enemiesSet沙漠, &enemiesSet沼澤,     &enemiesSet河岸};
    if (id >= 0 && id <= 6) {
        enemies = regions[static_cast<std::size_t>(id)];
        MaxbattleSc = 5;
    } else if (id == 7) {
        enemies = &boss;
        MaxbattleSc = 1;
        if (ps && ps->Gevent <= 6) view.endTravel_but->SetVisible(false);
    } else if (id == 8 || id == 9) {
        enemies = id == 8 ? &enemiesSet_元素 : &enemiesSet_結晶;
        MaxbattleSc = 99;
        Special_stage = true;
    }
    StartSequence(StartBattle());
}

void BattleManager::SetEnemy() {
    const EnemyCreate& t = *enemy.Soul;
    const int c = CurrentBattle;
    const auto fc = static_cast<float>(c);
    battleTips->EnemyNameState(t.enemyName + (Special_stage ? " #" + std::to_string(c) : ""));

    float speedBonus = 0, attackBonus = 0, hpBonus = 0;
    if (Special_stage && IsSeniorKeeper(t.enemyName)) {
        Trace("高階班");
        const float divisor = c <= 49 ? 10.0f : 1.0f;
        speedBonus = t.enemySpeed * fc / divisor;
        attackBonus = t.enemyAttack * fc / divisor;
        hpBonus = t.enemyHp * fc / divisor;
    } else if (Special_stage) {
        Trace("初階班");
        if (c <= 49) {
            speedBonus = t.enemySpeed * fc / 10 + static_cast<float>(30 * c);
            attackBonus = t.enemyAttack * fc / 10 + static_cast<float>(50 * c);
            hpBonus = t.enemyHp * fc / 10 + static_cast<float>(500 * c);
        } else {
            speedBonus = t.enemySpeed * fc + static_cast<float>(300 * c);
            attackBonus = t.enemyAttack * fc + static_cast<float>(500 * c);
            hpBonus = t.enemyHp * fc + static_cast<float>(30000 * static_cast<std::int64_t>(c));
        }
    }
    const auto limit = static_cast<float>(kEnemyLimit);
    enemy.speed = std::min(t.enemySpeed + speedBonus, limit);
    enemyBattleSpeed = enemy.speed;
    enemy.attack = std::min(t.enemyAttack + attackBonus, limit);
    view.enemyImage->SetSource(t.enemyPic);
    enemyMaxHp = std::min(t.enemyHp + hpBonus, limit);
    enemy.MaxHp = enemyMaxHp;
    SetEnemyHp(enemyMaxHp);
    RefreshEnemyHp();
    enemy.Estate = t.myState;
}

void BattleManager::PlayBossBGM(bool bosstime) {
    audio_controller* music = bosstime ? Boss_BGM : Normal_BGM;
    if (music) music->Activate();
}

void BattleManager::ResetStage() {
    battleTips->EnemyNameState("");
}

// ---------------------------------------------------------------- the loop

engine::Sequence BattleManager::StartBattle() {
    // Once the run is ending no battle starts: the set-up below would clear the end's guard and
    // let a new enemy fight a fallen player behind the result panel.
    if (end_game_state) co_return;
    Trace("StartBattle開始。");
    ShowStageLine();
    playerButtonSet(false);
    battleTips->EnemyNameState("...探索中");
    co_await Beat(1);
    BattleLog("<color=#1AFD9C>遭遇敵人</color>。");
    // Safe form: an exploration needs a set and an existing template; without one the run does not begin.
    if (!enemies || Theinsideid < 0 || Theinsideid >= static_cast<int>(enemies->size())) {
        Trace("StartBattle: no enemy template " + std::to_string(Theinsideid));
        co_return;
    }
    enemy.Soul = &(*enemies)[static_cast<std::size_t>(Theinsideid)];
    co_await Beat(1);
    SetEnemy();
    boss_run = enemy.Soul->myState == enemyState::BOSS;
    espeed = enemy.speed;
    pspeed = P_bc->反應施法速度;
    getFirstSpeed = false;
    quietTurns = 0;
    end_game_state = false;
    countTime = true;
}

void BattleManager::Update() {
    // The flag can stay up while an enemy lies beaten; the HP test holds the turn back until
    // SetEnemy fills the HP again. It is lowered before the call so that one raise gives one turn.
    if (countTime && enemyCurrentHp > 0) {
        countTime = false;
        detectSpeed();
    }
}

void BattleManager::detectSpeed() {
    if (EndIfStalled()) return;
    auto playerActs = [this] {
        CheckMultipleHit();
        CheckDefenderanger();
        countTime = false;
        StartSequence(PlayerTurn());
    };
    // Wind speed lifts the player's speed in the turn order while it lasts.
    const float playerSpeed = pspeed * pspeedrate;
    if (!getFirstSpeed) {
        playerSpeedHigher = playerSpeed >= espeed;
        if (playerSpeedHigher) speedRecord = playerSpeed;
        getFirstSpeed = true;
    }
    if (playerSpeedHigher) {
        if (speedRecord >= espeed) {
            speedRecord -= espeed;
            playerActs();
        } else {
            if (enemyCurrentHp > 0) StartSequence(EnemyTurn());
            speedRecord = playerSpeed;
        }
    } else if (speedRecord >= playerSpeed) {
        speedRecord -= playerSpeed;
        StartSequence(EnemyTurn());
    } else {
        playerActs();
        speedRecord = espeed;
    }
}

bool BattleManager::EndIfStalled() {
    // HP only: a shield worn down while the HP holds is no way to an end either.
    if (enemyCurrentHp < quietEnemyHp || playerCurrentHp < quietPlayerHp) quietTurns = 0;
    quietEnemyHp = enemyCurrentHp;
    quietPlayerHp = playerCurrentHp;
    if (quietTurns < kQuietTurnLimit) {
        ++quietTurns;
        return false;
    }
    BattleLog("雙方僵持不下，探索結束。");
    EndTravelEarly();
    return true;
}

engine::Sequence BattleManager::PlayerTurn() {
    Trace("玩家的回合。");
    ShowStageLine();
    PlayerFirstTurnAbnormal();
    PAbnormalTextCheck();
    BattleLog("<color=yellow>你</color>展開了行動。");
    if (P_bc->呼吸困難 > 0) {
        co_await Beat(0.25);
        BattleLog("呼吸困難，無法行動。");
        co_await Beat(1);
        countTime = true;
        co_return;
    }
    playerButtonSet(true);
}

void BattleManager::playerButtonSet(bool isOn) {
    auto set = [this](std::size_t index, bool on) { view.playerActionButton[index]->SetInteractable(on); };
    // Overspeed offers the normal attack alone; switching the buttons off still switches it off,
    // or the player could strike again in the middle of a strike or of the enemy's turn.
    if (P_bc->超速 > 0) {
        set(0, isOn);
        for (std::size_t k = 1; k < 4; ++k) set(k, false);
        return;
    }
    set(0, isOn);
    for (std::size_t k = 1; k < 4; ++k) {
        const MagicMaterial* skill = magicSlot[k - 1];
        bool on = isOn && skill && skill->slotState != magicSlot::被動;
        if (on && skill->slotState == magicSlot::主動)
            on = PlayerCurrentMp > skill->DesMana + PlayerMaxMp * skill->DesManaPercent / 100;
        set(k, on);
    }
}

void BattleManager::AttackButtonClicked(int buttonID) {
    if (buttonID != 0 || !normal_atk) return;
    for (const MagicMaterial* skill : magicSlot) {
        if (!skill) continue;
        MultipleHit = skill->magicId == kSplitComboSkill ? 2 : 1;
        Trace("玩家multipleHit 恢復");
    }
    StartSequence(normalAttack(1, static_cast<int>(normal_atk->Power), normal_atk->Magicname, magicState::無));
    // Topped up below one strike's cost, not only at 0: MP between 0 and 1 could never strike again.
    if (PlayerCurrentMp < 1) {
        // The 2 percent is taken from P_bc->MaxMp, the base without plusMp: a base of 500 gives
        // back 10.
        PlayerCurrentMp += P_bc->MaxMp * 2 / 100;
        BattleLog("魔力不足，休息恢復了<color=#46A3FF> 2%(" + BattleText::Shortest(PlayerCurrentMp) + ")</color>MP。");
    }
    // One count of overspeed is used up by each click, however many strikes follow from it.
    if (P_bc->超速 >= 1) P_bc->超速 -= 1;
}

void BattleManager::ClickButtonActiveSkill(int slotID) {
    // Buttons count the skill slots from 1 to 3, while magicSlot counts them from 0 to 2.
    switch (slotID) {
        case 1: CallSlot1ActiveSkill(); break;
        case 2: CallSlot2ActiveSkill(); break;
        case 3: CallSlot3ActiveSkill(); break;
        default: break;
    }
}

void BattleManager::CallSlotActiveSkill(int slot) {
    // An empty slot does nothing, and the turn stays with the player.
    if (const MagicMaterial* skill = magicSlot[static_cast<std::size_t>(slot)]) CheckSkill(skill->magicId, slot);
}

engine::Sequence BattleManager::normalAttack(int desmana, int power, std::string skillname, magicState state) {
    playerButtonSet(false);
    if (MultipleHit >= 1 && PlayerCurrentMp >= static_cast<float>(desmana)) {
        Trace("發動攻擊。");
        MultipleHit -= 1;
        PlayerCurrentMp -= static_cast<float>(desmana);
        co_await Beat(0.2);
        if (enemy.currentHp >= 1) PlayEnemy("Enemy_hurt");
        const double r = GetEngine().GetRandom().Range(0.85f, 0.9f);
        const auto damage = static_cast<float>(std::trunc(double{P_bc->熟練度魔法威力} * 0.5 * r * power));
        co_await Beat(0.2);
        EnemyHpReduce(damage, state, skillname);
        StartSequence(normalAttack(desmana, power, skillname, state));
        PassiveRandomAbnormal();
    } else {
        if (MultipleHit >= 1) {
            BattleLog("魔力不足，攻擊結束。");
            // The attack is over, so no strike is left: a fallen enemy is still beaten.
            MultipleHit = 0;
        }
        RecoverHpandMp();
        co_await Beat(0.2);
        countTime = true;
    }
    PAbnormalTextCheck();
    renewBattleState();
}

void BattleManager::renewBattleState() {
    Trace("觸發RenewBattleState");
    if (playerCurrentHp <= 0) {
        // Stopping must come before BeginEndGame, or it would stop the ending it has just started.
        StopAllSequences();
        countTime = false;
        playerCurrentHp = 0;
        BeginEndGame();
    }
    // With strikes left the defeat is not counted yet: a first strike of two that kills leaves
    // MultipleHit at 1, and the victory waits for the last one.
    if (enemyCurrentHp <= 0 && MultipleHit == 0) {
        if (boss_run) {
            BeginEndGame();
        } else if (!enemyrefinding && !end_game_state) {
            // A player who fell in this same refresh has already begun the end: no next enemy then.
            if (CurrentBattle < MaxbattleSc) {
                // Raised before the loot is rolled, so Drop素材判定 sees the coming battle's number:
                // beating battle 2 rolls with 3.
                CurrentBattle += 1;
                StartSequence(refindEnemy());
                // Stays set through refindEnemy's waits, because further refreshes can find the
                // same enemy still at 0 HP and would otherwise start a second search.
                enemyrefinding = true;
            } else {
                BeginEndGame();
            }
        }
        // Overkill leaves negative HP, which must not reach the text and the bar.
        SetEnemyHp(0);
    }
    RefreshEnemyHp();
    RefreshPlayerBars();
    // Picks up a speed changed during the action before the next turn order is worked out.
    espeed = enemy.speed;
    PlayerAbnormalEndTurnCheck();
    AbnormalTextCheck();
    // Safe form: the immediate turn-order step takes the per-frame step's guard, so an
    // action that has not yet handed the turn over never starts a second turn.
    if (enemy.currentHp > 0 && countTime) {
        countTime = false;
        detectSpeed();
    }
}

// ---------------------------------------------------------------- damage

void BattleManager::CheckMultipleHit() {
    MultipleHit = 1;
    Trace("檢查MultipleHit");
}

void BattleManager::CheckDefenderanger() {
    if (!defenderAngry) return;
    // Any shield doubles the strikes; without one the count goes back to 1.
    MultipleHit = P_bc->護盾小 > 0 || P_bc->護盾中 > 0 || P_bc->護盾大 > 0 ? 2 : 1;
}

float BattleManager::ElementFactor(magicState attack, enemyState enemy) { return HitDamage::ElementFactor(attack, enemy); }

void BattleManager::EnemyHpReduce(float Playerdmg, magicState state, const std::string& skillname) {
    HitDamage::Input in;
    in.power = Playerdmg;
    in.element = state;
    for (std::size_t i = 0; i < in.slots.size(); ++i) in.slots[i] = {magicSlot[i], MagicPlusSlot[i], MagicPlustSlotPercent[i]};
    in.overheat = P_bc->過熱;
    in.lightEnergy = P_bc->光能;
    in.lightSpirit = P_bc->光靈;
    in.plunder = P_bc->搶奪;
    in.playerHp = playerCurrentHp;
    in.playerMaxHp = playerMaxHp;
    const EnemyCreate& t = *enemy.Soul;
    in.defence = t.defend;
    in.seniorKeeper = Special_stage && IsSeniorKeeper(t.enemyName);
    in.currentBattle = CurrentBattle;
    in.enemyHp = enemyCurrentHp;
    ShowHit(HitDamage::Resolve(in, enemy), skillname);
}

void BattleManager::ShowHit(const HitDamage::Outcome& hit, const std::string& skillname) {
    for (const std::string& line : hit.trace) Trace(line);
    playerCurrentHp = hit.playerHp;
    if (hit.plunderedFrom) BattleLog("搶奪了<color=#53FF53>5%(" + BattleText::Whole(*hit.plunderedFrom) + ")</color>生命。");
    SetEnemyHp(hit.enemyHp);

    if (sfx) sfx->playSound(6);
    BattleLog("<color=yellow>" + skillname + "</color>對敵人造成了<color=#FF8F59>" + BattleText::Thousands(hit.dealt) +
              "</color>" + hit.strength + "傷害");
    SpawnDamageFloat(BattleText::Thousands(hit.damage));
    damageCounting += hit.damage;

    if (enemyCurrentHp <= 0 && boss_run) {
        const int step = BossStoryStep(enemy.Soul->HardId);
        if (step >= 0) ps->Gevent = step;
    }
}

void BattleManager::SpawnDamageFloat(const std::string& text) {
    // A floating number is only for the eye: an unobserved engine (the balance simulator) has none.
    if (GetEngine().Unobserved()) return;
    engine::Scene* scene = GetEngine().CurrentScene();
    if (scene) Damage_float::Spawn(*scene, *view.damageLayer, text).Anim().SetSpeed(battlePace);
}

void BattleManager::SpawnPlayerDamageFloat(float taken) {
    if (GetEngine().Unobserved()) return;
    engine::Scene* scene = GetEngine().CurrentScene();
    if (scene)
        Damage_float::Spawn(*scene, *view.playerDamageLayer, "-" + BattleText::Thousands(taken), Damage_float::kPlayerHit)
            .Anim().SetSpeed(battlePace);
}

void BattleManager::SetBattlePace(float pace) {
    battlePace = pace > 0 ? pace : 1;
    // The speed switch is built, and sets its pace, before the screen hands the view over; SetView
    // plays the animations at the pace kept here.
    if (!view.enemy_anim) return;
    for (engine::Animator* animator : {view.enemy_anim, view.hurt_anim}) animator->SetSpeed(battlePace);
}

void BattleManager::SetView(const BattleView& bound) {
    view = bound;
    SetBattlePace(battlePace);
}

bool BattleManager::FinalBossFell() const {
    // Soul is tested because no template is chosen until StartBattle has passed its first wait.
    return boss_run && enemyCurrentHp <= 0 && enemy.Soul && BossStoryStep(enemy.Soul->HardId) == kFinalStoryStep;
}

int BattleManager::BossStoryStep(int hardId) {
    switch (hardId) {
        case 9: return 2;
        case 10: return 4;
        case 11: return 6;
        case 12: return 7;
        // Marks a boss without a story step; callers must test for it before storing, or Gevent
        // would become -1.
        default: return -1;
    }
}

// ---------------------------------------------------------------- victory and loot

int BattleManager::ElementBlock(enemyState element) {
    // Comparing names keeps the block order independent of the numeric order of enemyState. A
    // state outside the six gives -1, and with it no element loot.
    const std::string_view name = enemyStateName(element);
    for (std::size_t i = 0; i < kLootElements.size(); ++i)
        if (kLootElements[i] == name) return static_cast<int>(i);
    return -1;
}

void BattleManager::Grant(int index, const std::string& name) {
    // The inventory gets the material at once, while the tally below only feeds the result text.
    // Leaving early therefore loses no loot.
    if (pmat) pmat->getMat(MaterialId(index));
    素材集合[static_cast<std::size_t>(index)] += 1;
    // Holds just the latest name: when a keeper's drop is followed by an ordinary one, the log
    // shows the second, though both are counted.
    getObj = name;
}

// Block 2 with rarity 3 gives 5 * 2 + 3 - 1 = 12, which is 風元素R3.
void BattleManager::GrantElement(int block, int rarity, const std::string& name) { Grant(5 * block + rarity - 1, name); }

void BattleManager::Drop素材判定() {
    engine::Random& random = GetEngine().GetRandom();
    const EnemyCreate& t = *enemy.Soul;
    const int c = CurrentBattle;
    const int coin = random.Range(0, 2);

    if (t.enemyName == EnemyCreate::kSeniorCrystalKeeper) {
        // Battle 6 lies in the third band, so the index is 30 + 2 = 32.
        const int index = kFirstCrystal + BandOf(c, {2, 5, 9, 14});
        Grant(index, SetNameOf(index));
    } else if (t.enemyName == EnemyCreate::kSeniorElementKeeper) {
        const int block = random.Range(0, 6);
        const int rarity = 1 + BandOf(c, {2, 5, 9, 14});
        GrantElement(block, rarity, SetNameOf(5 * block + rarity - 1));
    } else if (t.enemyName == EnemyCreate::kJuniorCrystalKeeper) {
        // Junior keepers have three bands, so they reach only the third rarity, from battle 50 on.
        const int index = kFirstCrystal + BandOf(c, {19, 49});
        Grant(index, SetNameOf(index));
    } else if (t.enemyName == EnemyCreate::kJuniorElementKeeper) {
        const int block = random.Range(0, 6);
        const int rarity = 1 + BandOf(c, {19, 49});
        GrantElement(block, rarity, SetNameOf(5 * block + rarity - 1));
    }

    // A keeper's drop does not end the method: this ordinary roll follows and adds a second
    // material if the difficulty has a band.
    const int m = random.Range(0, 10);
    if (coin == 0) {
        const LootBand* band = FindBand(kElementLoot, t.HardId);
        const int block = ElementBlock(t.myState);
        // The coin has already chosen an element, so a missing band or block means no ordinary
        // loot, not a crystal instead.
        if (!band || block < 0) return;
        // Difficulty 2 with a roll of 8 gives rarity 3; a roll of 7 gives rarity 2.
        const int rarity = m < band->threshold ? band->low : band->high;
        GrantElement(block, rarity, std::string(enemyStateName(t.myState)) + "元素R" + std::to_string(rarity));
    } else if (const LootBand* band = FindBand(kCrystalLoot, t.HardId)) {
        const int index = m < band->threshold ? band->low : band->high;
        Grant(index, SetNameOf(index));
    }
}

float BattleManager::RollMana() {
    // A manaDrop of 100 gives between 90 and 130.
    const float drop = enemy.Soul->manaDrop;
    return GetEngine().GetRandom().Range(drop * 0.9f, drop * 1.3f);
}

engine::Sequence BattleManager::refindEnemy() {
    const float mana = RollMana();
    fallenMana = static_cast<std::int64_t>(mana);
    if (Special_stage || GetEngine().GetRandom().Range(0, 10) >= 5) Drop素材判定();
    else getObj.clear();
    PlayEnemy("Enemy_die");
    ResetStage();
    co_await Beat(0.7);
    view.enemyImage->SetSource(nullpic);
    BattleLog("敵人被打倒了。");
    co_await Beat(0.3);
    if (Special_stage) BattleLog("獲得 <color=yellow> " + getObj + " </color>");
    else BattleLog("獲得 <color=yellow> " + getObj + " </color><color=#2894FF>瑪娜 " + BattleText::Whole(mana) + " </color>");
    co_await Beat(1);
    enemy.ClearAbnormalState();
    StartSequence(StartBattle());
    PlayEnemy("Enemy_idle");
    enemyrefinding = false;
    CountFallenMana();
}

// The exchange leaves 0 behind, so calling this again adds nothing twice.
void BattleManager::CountFallenMana() { AddCapped(manaCounting, std::exchange(fallenMana, 0)); }

engine::Sequence BattleManager::enemyDrop() {
    const float mana = RollMana();
    if (GetEngine().GetRandom().Range(0, 10) < 5) getObj.clear();
    else Drop素材判定();
    PlayEnemy("Enemy_die");
    co_await Beat(0.5);
    view.enemyImage->SetSource(nullpic);
    BattleLog("敵人被打倒了。");
    BattleLog("獲得 <color=yellow> " + getObj + " </color><color=#2894FF>瑪娜 " + BattleText::Whole(mana) + " </color>");
    co_await Beat(0.5);
    AddCapped(manaCounting, static_cast<std::int64_t>(mana));
}

void BattleManager::BeginEndGame() {
    // Several refreshes can ask for the end; only the first gets through. The flag also keeps
    // StartBattle from bringing another enemy.
    if (end_game_state) return;
    end_game_state = true;
    StartSequence(endGame());
}

void BattleManager::ShowAdOffers(int count) {
    for (int i = 0; i < count; ++i)
        if (engine::Control* offer = view.ad_obj_four[static_cast<std::size_t>(i)]) offer->SetVisible(true);
}

engine::Sequence BattleManager::endGame() {
    GetEngine().Time().timeScale = 1;
    if (CurrentBattle == MaxbattleSc) StartSequence(enemyDrop());
    co_await Beat(1);
    BattleLog(playerCurrentHp <= 0 ? "受了重傷，探索結束。" : "探索結束。");
    countTime = false;
    co_await Beat(2);
    if (boss_run) {
        Trace("進入算分");
        ShowAdOffers(ps->Gevent != 0 ? 4 : 3);
        const bool capped = !(damageCounting < 10'000'000.0f);
        redmana_Counting = capped ? kRedmanaLimit : static_cast<int>(damageCounting);
        view.endgameText->SetText("準備重置\n<color=#FF1493>紅晶</color>計數為\n<color=#FF1493>" +
                                  std::to_string(redmana_Counting) + "</color>" +
                                  (capped ? "<color=yellow> (MAX)</color>" : ""));
        RedmanaBack();
        view.go_but->SetVisible(true);
        view.normal_but->SetVisible(false);
        if (ps->Gevent == 0) ps->Timeline = 15;
        if (enemyCurrentHp <= 0) {
            const int step = BossStoryStep(enemy.Soul->HardId);
            if (step >= 0) ps->Gevent = step;
        }
        // A lost run leaves the story stage as it was: the marker keeps the chapter due until it has ended.
        if (StoryFollowsBossRun(*ps)) ps->PendingStory = 1;
        view.Redmana_returnText->SetText("看廣告得雙倍紅晶");
        // A felled boss, its crystals and the chapter now due are progress that a crash on the result
        // card must not take back; the advert's reward and the chapter's end save again on top of it.
        ps->Savestate();
    } else {
        EndTravel();
    }
    view.end_battle_anim->SetTrigger("show");
}

bool BattleManager::StoryFollowsBossRun(const PlayerSys& player) const {
    // The last cycle already stands at story stage 7, so the ending's chapter would never play
    // if only a stage below 7 led to the story screen: the run that fells the final boss does too.
    return player.Gevent < kFinalStoryStep || FinalBossFell();
}

void BattleManager::PayRedCrystalsAgain() {
    if (!ps) return;
    AddCapped(ps->Redmana, redmana_Counting, PlayerSys::kCurrencyCap);
    ps->Savestate();
    if (leaveAfterBossRun) leaveAfterBossRun(StoryFollowsBossRun(*ps));
}

void BattleManager::RedmanaBack() {
    redmana_Counting = std::min(redmana_Counting, kRedmanaLimit);
    AddCapped(ps->Redmana, redmana_Counting, PlayerSys::kCurrencyCap);
}

void BattleManager::結算收穫() {
    // Appends to 獎勵 in the form "火元素R1(2) ", so it has to run once per run; a second call would
    // list everything again.
    for (std::size_t i = 0; i < 素材集合.size(); ++i)
        if (素材集合[i] > 0) 獎勵 += 素材集合name[i] + "(" + BattleText::Whole(素材集合[i]) + ") ";
}

void BattleManager::EndTravelEarly() {
    // Settling while the battle ran on would let its own end settle the run a second time.
    if (end_game_state) return;
    end_game_state = true;
    StopAllSequences();
    // Its loot is already in the inventory; stopping its next-enemy sequence must not drop its mana.
    CountFallenMana();
    countTime = false;
    playerButtonSet(false);
    GetEngine().Time().timeScale = 1;
    view.endTravel_but->SetVisible(false);
    EndTravel();
    view.end_battle_anim->SetTrigger("show");
}

void BattleManager::EndTravel() {
    ShowAdOffers(4);
    const float luck = std::min(static_cast<float>(ps->Luk + 1) / 50 / 100, 10000.0f);
    const auto bonus = static_cast<std::int64_t>(std::trunc(luck * static_cast<float>(manaCounting)));
    const std::int64_t earned = std::int64_t{manaCounting} + bonus;
    AddCapped(ps->Bluemana, earned, PlayerSys::kCurrencyCap);
    ps->Timeline = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{ps->Timeline} + 1, 15));
    結算收穫();
    if (Special_stage) {
        view.ad_obj->SetVisible(false);
        view.endgameText->SetText("探索結束。\n\n<color=yellow>《獲得素材》</color>\n" + 獎勵);
    } else {
        using engine::NumberText;
        view.endgameText->SetText("探索結束。\n<color=#2894FF>瑪娜：" + NumberText::Grouped(manaCounting) + "</color>(" +
                             NumberText::Grouped(bonus) + ")\n(看廣告得)<color=#2894FF>瑪娜：" +
                             NumberText::Grouped(2 * std::int64_t{manaCounting}) + "</color>(" +
                             NumberText::Grouped(2 * bonus) +
                             ")\n\n<color=yellow>《獲得素材》</color>\n" + 獎勵);
    }
    // What the result panel's advert pays after an ordinary run: twice the run's mana with its bonus.
    if (admanager* adverts = GetEngine().Find<admanager>())
        adverts->doublebluemana = Saturating::Clamp(2 * earned, 0, PlayerSys::kCurrencyCap);
    ps->Savestate();
}
