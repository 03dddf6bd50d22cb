#pragma once
#include <array>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleView.h"
#include "battle/Player_battleScene.h"
#include "battle/TestDialogueTips.h"
#include "content/EnemyCreate.h"
#include "content/GameContent.h"
#include "engine/Animator.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollBar.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"
#include "support/TestEngine.h"

// A headless battle screen for the rule tests: a small content set, the three
// records kept alive, and a screen holding the controller, the player
// combatant, the log and the plain controls the rules write to. The set-up pass
// has run when it is built. It owns the content and the enemy template fought.
class BattleTestScene {
public:
    // Skills of the test content.
    static constexpr int kNormalAttack = 1000;
    static constexpr int kFireArrow = 1010;      // active, fire
    static constexpr int kElementless = 1100;    // passive, no-element bonus
    static constexpr int kAfflictionA = 1119;    // passive, +50 % on an afflicted enemy
    static constexpr int kAfflictionB = 1128;    // passive, +50 % on an afflicted enemy
    static constexpr int kSplitCombo = 1140;     // passive, the normal attack strikes twice
    static constexpr int kPowerPerStrike = 10;   // the normal attack's power

    BattleTestScene();

    // Puts the controller in a battle against `foe` at once, as the start sequence leaves it,
    // but with the turn order at rest (so nothing starts by itself).
    void Face(const EnemyCreate& foe);
    // A player whose turn comes back at once after every action and never the enemy's.
    void PlayerAlwaysFaster();
    void Equip(int slot, int skillId);
    const MagicMaterial* Skill(int id) const { return content.FindSkill(id); }

    // The battle log's lines, oldest first.
    std::vector<std::string> Log() const;
    // How many log lines contain `part`.
    int LogCount(const std::string& part) const;
    // Runs one turn-order step and tells which side got the move ('P', 'E', or '?' when unclear),
    // by the first line each turn logs; the turn itself is stopped at once.
    char NextTurn();

    TestEngine tester;
    GameContent content;
    EnemyCreate foe;
    PlayerSys* ps = nullptr;
    Player_materials* pmat = nullptr;
    Soul_system* soul = nullptr;
    BattleManager* manager = nullptr;
    Player_battleScene* player = nullptr;
    TestDialogueTips* tips = nullptr;
    engine::Control* logBox = nullptr;
    engine::Control* damageLayer = nullptr;
    engine::Control* playerDamageLayer = nullptr;
    std::array<engine::Control*, 4> offers{};
    engine::Animator* resultAnimator = nullptr;  // opens no panel: a test gives it the states it watches
};
