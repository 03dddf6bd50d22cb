#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleView.h"
#include "battle/Enemy_battleScene.h"
#include "battle/HitDamage.h"
#include "content/EnemyCreate.h"
#include "content/MagicMaterial.h"
#include "content/magicState.h"
#include "engine/Component.h"

class GameContent;
class PlayerSys;
class Player_materials;
class Player_battleScene;
class Sfx_manager;
class TestDialogueTips;
class audio_controller;

// The battle controller of the battle screen. It starts an exploration from an
// enemy set, sets up each enemy, decides by accumulated speed who acts next,
// runs the player's turn, casts the active skills and runs every strike,
// resolves the damage of each hit, keeps the enemy's abnormal states and the
// player's buffs and shields, runs the enemy's turn, refreshes the battle after
// every action, brings the next enemy or ends the run, and settles the run into
// the player record. It owns the enemy combatant, its copies of the ten enemy
// sets and all its waiting sequences; the screen hands it the bound view of the
// controls it drives (SetView), and the records are found when the screen opens.
//
// Its definitions are split by subject: BattleManager.cpp (stages, loop,
// damage, loot and settlement), BattleManagerSkills.cpp (active skills),
// BattleManagerStates.cpp (abnormal states, buffs, shields, status texts),
// BattleManagerEnemyTurn.cpp and BattleManagerPassives.cpp.
//
// The screen binds: the exploration entries to SetStateIID then SetEnemiesSet,
// the attack button to AttackButtonClicked(0), the slot buttons to
// ClickButtonActiveSkill(1..3); floating damage numbers go into view.damageLayer.
class BattleManager : public engine::Component {
public:
    static constexpr int kMaterialCount = 35;
    static constexpr int kEnemyLimit = 100'000'000;   // HP, attack and speed ceiling of any enemy
    static constexpr int kPlayerLimit = 9'999'999;    // battle HP and MP ceiling
    static constexpr int kRedmanaLimit = 9'999'999;   // red crystals of one boss run
    static constexpr int kFinalStoryStep = 7;         // the story stage the final boss gives
    static constexpr int kBossCrystalsAdvert = 2;     // the advert bonus state of a boss run's result

    // The enemy's twelve abnormal states by the index the infliction takes (Enemy_battleScene's order).
    struct Abnormal {
        enum : int { 呼吸困難, 拘束, 灼燒, 流血, 凍傷, 潮濕, 緩速, 污染, 割傷, 聖蝕, 弱化, 沉睡 };
    };
    static constexpr std::array<const char*, Enemy_battleScene::kStateCount> kStateNames{
        "呼吸困難", "拘束", "灼燒", "流血", "凍傷", "潮濕", "緩速", "污染", "割傷", "聖蝕", "弱化", "沉睡"};
    static constexpr int kFirstSkill = 1003;  // the active skills CheckSkill resolves
    static constexpr int kLastSkill = 1057;

    explicit BattleManager(const GameContent& content);
    // The screen closes: the game runs at normal speed again, however the player left.
    ~BattleManager() override;

    // ---- records and helpers (found when the screen opens, P_bc and battleTips required; `enemy` is owned) ----
    PlayerSys* ps = nullptr;
    Player_materials* pmat = nullptr;
    Player_battleScene* P_bc = nullptr;
    Enemy_battleScene enemy;
    TestDialogueTips* battleTips = nullptr;
    Sfx_manager* sfx = nullptr;

    // ---- enemy sets, by set id 0..9 ----
    std::vector<EnemyCreate> enemiesSet雪山;
    std::vector<EnemyCreate> enemiesSet冥界洞窟;
    std::vector<EnemyCreate> enemiesSet深林;
    std::vector<EnemyCreate> enemiesSet平原;
    std::vector<EnemyCreate> enemiesSet沙漠;
    std::vector<EnemyCreate> enemiesSet沼澤;
    std::vector<EnemyCreate> enemiesSet河岸;
    std::vector<EnemyCreate> boss;
    std::vector<EnemyCreate> enemiesSet_元素;
    std::vector<EnemyCreate> enemiesSet_結晶;
    const std::vector<EnemyCreate>* enemies = nullptr;  // the set of the running exploration

    // ---- run state ----
    int MaxbattleSc = 5;
    int CurrentBattle = 1;  // the first battle of a run shows as 1/5
    int Theinsideid = 0;
    bool boss_run = false;
    bool Special_stage = false;
    bool enemyrefinding = false;
    bool end_game_state = false;

    // ---- enemy side ----
    float enemyMaxHp = 0;
    float enemyCurrentHp = 0;
    float espeed = 0;

    // ---- player side ----
    float playerMaxHp = 0;
    float playerCurrentHp = 0;
    float PlayerMaxMp = 0;
    float PlayerCurrentMp = 0;
    float pspeed = 0;

    // ---- turn order ----
    float speedRecord = 0;  // never reset between enemies
    bool getFirstSpeed = false;
    bool playerSpeedHigher = false;
    bool countTime = false;

    // ---- a battle neither side can win ----
    // After this many turns in a row in which neither side lost HP the run ends as 結束探索 ends it:
    // a hit of one point that a float of many millions cannot show, against a player no hit can hurt,
    // would otherwise go on for ever.
    static constexpr int kQuietTurnLimit = 100;
    int quietTurns = 0;  // turns handed out since either side last lost HP, in this battle
    float quietEnemyHp = 0, quietPlayerHp = 0;  // both sides' HP when the last turn was handed out

    // ---- actions ----
    std::array<const MagicMaterial*, 3> magicSlot{};
    const MagicMaterial* normal_atk = nullptr;
    const MagicMaterial* M1000 = nullptr;
    const MagicMaterial* M1001 = nullptr;
    const MagicMaterial* M1002 = nullptr;
    int MultipleHit = 1;

    // ---- rule state of skills, states and passives ----
    std::array<magicState, 3> MagicPlusSlot{magicState::無, magicState::無, magicState::無};
    std::array<int, 3> MagicPlustSlotPercent{};
    bool defenderAngry = false;
    int enemyMultipleHit = 1;
    float shieldsmallvalue = 0;  // points of each shield size while it is up
    float shieldmidvalue = 0;
    float shieldbigvalue = 0;
    float shieldValue = 0;       // shield points left; enemy hits wear them down
    float pspeedrate = 1;        // the player's speed factor in the turn order (wind speed)
    float enemyBattleSpeed = 0;  // the enemy's speed as set up for this battle, before any slowing
    float damageCounting = 0;

    // ---- settlement ----
    int manaCounting = 0;
    int redmana_Counting = 0;
    std::string getObj;
    std::array<float, kMaterialCount> 素材集合{};
    std::array<std::string, kMaterialCount> 素材集合name;
    std::string 獎勵;

    // ---- screen ----
    BattleView view{};  // all null until SetView, all live after it
    std::string nullpic;  // the empty enemy picture
    audio_controller* Boss_BGM = nullptr;
    audio_controller* Normal_BGM = nullptr;
    // How many times faster than their own length the battle's waits and animations run: the player's
    // speed choice, beside the engine's time scale (which the box of time doubles) rather than in it, so
    // the rest of the screen keeps its pace. Only how long things take changes, never what happens.
    float battlePace = 1;
    // Leaves the battle screen after a boss run's advert was paid: to the story screen when
    // `storyFollows`, else home. Given by whoever builds the screen; nothing happens when none was.
    std::function<void(bool storyFollows)> leaveAfterBossRun;

    // Screen start: finds the records, chooses the normal attack, fills the slots, labels the buttons.
    void OnOpen() override;
    // The per-frame step: one turn-order step on the frame after an action armed it.
    void Update() override;
    bool Resting() const override { return !(countTime && enemyCurrentHp > 0); }

    // A wait of the battle: `seconds` of its own length at the battle's pace.
    engine::Wait Beat(double seconds) const { return {seconds / battlePace}; }
    // Sets the battle's pace and plays its animations at it.
    void SetBattlePace(float pace);
    // Takes the bound view of the screen's controls and plays its animations at the battle's pace; the
    // screen calls it once it has built every control, before it opens.
    void SetView(const BattleView& bound);

    // ---- stages ----
    void SetStateIID(int iid) { Theinsideid = iid; }
    void SetEnemiesSet(int id);
    void SetEnemy();
    void PlayBossBGM(bool bosstime);
    void ResetStage();

    // ---- loop ----
    void SetNormal_attack();
    void SetSkill();
    engine::Sequence StartBattle();
    void detectSpeed();
    engine::Sequence PlayerTurn();
    void playerButtonSet(bool isOn);
    void AttackButtonClicked(int buttonID);
    void ClickButtonActiveSkill(int slotID);
    void CallSlot1ActiveSkill() { CallSlotActiveSkill(0); }
    void CallSlot2ActiveSkill() { CallSlotActiveSkill(1); }
    void CallSlot3ActiveSkill() { CallSlotActiveSkill(2); }
    void CheckSkill(int skillid, int slotid);
    // Whether a press of slot `slot` (0..2) would cast its active skill now: the skill, its cost and
    // its own conditions, as CheckSkill asks them. A question only: nothing changes.
    bool SlotReady(int slot) const;
    engine::Sequence normalAttack(int desmana, int power, std::string skillname, magicState state);
    void renewBattleState();
    engine::Sequence EnemyTurn();

    // ---- set-up pass ----
    void checkSlotPassive();
    void FirstSetPlayer();

    // ---- damage ----
    // One hit on the enemy: HitDamage resolves it from the battle's state, ShowHit shows what happened.
    void EnemyHpReduce(float Playerdmg, magicState state, const std::string& skillname);
    void CheckMultipleHit();
    void CheckDefenderanger();

    // ---- abnormal states and shields ----
    // Adds `round` turns to enemy state `count` (index 0..11) and logs it; the caller checks the counter.
    void 異常賦予判定(int count, int round);
    // Adds `round` + 1 turns to enemy state number `Anumber` (1..12), silently; for the screen.
    void 賦予異常狀態(int Anumber, int round);
    // One more turn of breathless and burning, shown on the enemy name line; for the screen.
    void enemyGetAbnormalState();
    // Raises shield size 0, 1 or 2 for `round` turns and refills the shield points.
    void RenewSheld(int shieldSize, int round);
    // The player status text; also trims the shield points to the sizes still up and rewrites the HP text.
    void PAbnormalTextCheck();
    // Wind speed's factor on the player's speed.
    void PlayerAbnormalEndTurnCheck();
    // The enemy status text.
    void AbnormalTextCheck();
    // Start of the enemy's turn: whether it can act; holy erosion counts down.
    void CheckEnemyStateFirst();
    // End of the enemy's turn: burning, bleeding and frostbite cost it a tenth of its HP once.
    void EnemyEndTurnAbnormal();
    // End of the enemy's turn: the turn-bound states count down and slowing sets its speed.
    void CheckEnemyState();
    // Start of the player's turn: the player's buffs count down.
    void PlayerFirstTurnAbnormal();

    // ---- victory, loot, end of exploration ----
    void Drop素材判定();
    engine::Sequence refindEnemy();
    engine::Sequence enemyDrop();
    engine::Sequence endGame();
    void RedmanaBack();
    void EndTravel();
    // The end-exploration control: ends the run once, settles what it gathered and opens the result.
    void EndTravelEarly();
    // This run felled the final boss (the last story stage): its chapter, the ending, follows.
    bool FinalBossFell() const;
    // After a boss run the story screen comes next while chapters remain (a story stage below
    // the last) and after the run that fells the final boss (its chapter is the ending).
    bool StoryFollowsBossRun(const PlayerSys& player) const;
    // The result panel's advert after a boss run: the red crystals again, saved, then on to the story
    // or home through leaveAfterBossRun.
    void PayRedCrystalsAgain();
    // The run's material list, appended to 獎勵.
    void 結算收穫();

    // The material id of loot index `index` (0..34).
    static int MaterialId(int index);
    // The plain element matchup of an attack on an enemy: 0.75 weak, 1.5 strong, else 1. The extras a
    // hit may add (a consumed state, an equipped 1010) are not in it.
    static float ElementFactor(magicState attack, enemyState enemy);

private:
    void CallSlotActiveSkill(int slot);
    // The "關卡資訊" line with the current battle of the run.
    void ShowStageLine();
    void BattleLog(const std::string& text);
    void Trace(const std::string& text);
    void PlayEnemy(const char* state);
    // One more of loot index `index` into the inventory and the run's tally.
    void Grant(int index, const std::string& name);
    void GrantElement(int block, int rarity, const std::string& name);
    // The block 0..5 of an enemy element in the loot table, or -1 (none, BOSS).
    static int ElementBlock(enemyState element);
    // The mana one defeated enemy leaves, drawn in its spread.
    float RollMana();
    // Adds the fallen enemy's mana that the next-enemy sequence holds to the run's tally, once.
    void CountFallenMana();
    void BeginEndGame();
    void ShowAdOffers(int count);
    // Shows a resolved hit: the log lines, the HP of both sides, the sound, the floating number, the
    // run's damage tally and a felled story boss's step.
    void ShowHit(const HitDamage::Outcome& hit, const std::string& skillname);
    // The enemy's hit through the shield or the player's stamina.
    void DamagePlayer(float damage, float fallback);
    // Who moves after the enemy's turn: the turn order, or the player at once under overspeed.
    void EnemyHandOver();
    // Counts the turn about to be handed out, or, once kQuietTurnLimit turns have passed with neither
    // side losing HP, says so in the log and ends the run; true when it ended it.
    bool EndIfStalled();

    // ---- active skills ----
    struct SkillCast;
    struct SkillRow;
    // The row of skill `id`, or nullptr outside 1003..1057.
    static const SkillRow* FindSkillRow(int id);
    bool CanCast(int skillid, float cost) const;
    // The MP one press of `skill` costs: its flat cost and its share of the record's maximum MP.
    float CastCost(const MagicMaterial& skill) const;
    // Starts the strikes with the cast's per-hit cost and power, once.
    void Strike(SkillCast& cast);
    // `hits` strikes sharing the cast's cost.
    void SplitHits(SkillCast& cast, int hits);
    // Inflicts state `index` for `turns` while its counter is below `below`, else tells it is already on.
    void InflictBelow(int index, int below, int turns);
    // Hits from a series of rolls against falling thresholds, stopping at the first miss.
    int ComboHits(std::initializer_list<int> thresholds);
    void ComboLine(int hits);
    int Roll(int count);
    // Active enemy states among 拘束..沉睡 (breathless does not count).
    int ActiveStateCount() const;
    // Takes down every shield the player has; the sum of `bonuses` (small, medium, large) of those taken.
    float ConsumeShields(const std::array<float, 3>& bonuses);
    void SetBuff(int Player_battleScene::*buff, int turns, const char* line);
    void PowerLine(float power, const std::string& detail);
    std::string PlayerHpText() const;
    // The story step a defeated story boss gives (Gevent), or -1 for any other difficulty.
    static int BossStoryStep(int hardId);
    void SpawnDamageFloat(const std::string& text);
    // A floating number over the player's strip for points the player's HP lost.
    void SpawnPlayerDamageFloat(float taken);
    // Moves the enemy's live HP and its combatant's own copy together.
    void SetEnemyHp(float hp);
    void RefreshEnemyHp();
    void RefreshPlayerBars();
    // Nothing watches the battle (an unobserved engine: the balance simulator): the meters and the battle
    // log are for no one, and their texts are not made.
    bool Unwatched() const;
    // The mana of the enemy whose next-enemy sequence is running: rolled at its fall, counted
    // when the next battle starts, or by an early end that stops the sequence before then.
    std::int64_t fallenMana = 0;
    // --- passives (begin)
public:
    // Hit points and mana restored after every player action, from the recovery passives.
    float recoverHp = 0;
    float recoverMp = 0;
    // Percent chance per hit and per infliction passive that the enemy gets a random state.
    int 異常賦予機率 = 0;

    // Applies the passive equipped in slot `slotid` at set-up; `skillid` only goes to the log.
    void CheckPassive(int skillid, int slotid);
    // After every player hit: each infliction passive may give the enemy one random state for one turn.
    void PassiveRandomAbnormal();
    // Adds recovery amounts given in percent of the battle maximum HP and MP.
    void Passive恢復Set(float hp, float mp);
    // At the end of every player action: restores HP and MP by the recovery amounts, then writes the line.
    void RecoverHpandMp();
    // The battle-log line with the recovery amounts.
    void recov();
    // --- passives (end)
};
