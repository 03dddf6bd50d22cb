#include "battle/BattleTestScene.h"

#include <memory>

#include "screens/BattleAnimations.h"

namespace {

// The last two parameters matter to passives only, so the normal and active skills leave them at
// their defaults.
MagicMaterial MakeSkill(int id, std::string name, magicSlot kind, magicState element, float cost, float power,
                        PlusStage passive = PlusStage::皆非, float percent = 0) {
    MagicMaterial skill;
    skill.magicId = id;
    skill.Magicname = std::move(name);
    skill.slotState = kind;
    skill.mState = element;
    skill.DesMana = cost;
    skill.Power = power;
    skill.PassiveStage = passive;
    skill.plusPercent = percent;
    return skill;
}

// Two of the passives share the same stage and the same 50 percent, so a test can equip a pair
// with one effect. The enemy sets stay empty because the opponent comes from Face.
GameContent TestContent() {
    GameContent content;
    content.skills = {
        MakeSkill(1000, "魔力彈", magicSlot::普攻, magicState::無, 1, BattleTestScene::kPowerPerStrike),
        MakeSkill(1010, "火焰矢", magicSlot::主動, magicState::火, 10, 20),
        MakeSkill(1100, "無之加護", magicSlot::被動, magicState::無, 0, 0, PlusStage::無屬性加成, 20),
        MakeSkill(1119, "趁虛而入", magicSlot::被動, magicState::無, 0, 0, PlusStage::敵人有異常時攻擊加成, 50),
        MakeSkill(1128, "落井下石", magicSlot::被動, magicState::無, 0, 0, PlusStage::敵人有異常時攻擊加成, 50),
        MakeSkill(1140, "分裂連擊", magicSlot::被動, magicState::無, 0, 0, PlusStage::分裂連擊, 1),
    };
    for (int id = 0; id < GameContent::kEnemySets; ++id) content.enemySets.push_back({id, "set", {}});
    return content;
}

}  // namespace

BattleTestScene::BattleTestScene() : content(TestContent()) {
    foe.enemyName = "測試史萊姆";
    foe.myState = enemyState::水;
    foe.enemyHp = 1'000'000;
    foe.enemySpeed = 10;
    foe.enemyAttack = 10;
    foe.manaDrop = 100;
    foe.HardId = 1;
    foe.一般攻擊的名字 = "撞擊";
    foe.特殊攻擊的名字 = "猛撞";

    engine::Engine& engine = tester.engine;
    ps = &engine.KeepAlive(std::make_unique<PlayerSys>());
    pmat = &engine.KeepAlive(std::make_unique<Player_materials>(content.SkillList()));
    soul = &engine.KeepAlive(std::make_unique<Soul_system>());
    engine.RegisterScene(3, [this](engine::Scene& scene) {
        engine::Control& root = scene.Root();
        player = &scene.Add<Player_battleScene>();
        tips = &scene.Add<TestDialogueTips>();
        manager = &scene.Add<BattleManager>(content);
        BattleManager& m = *manager;


        m.nullpic = "art/none.svg";
        BattleView::BuildPlain(root);
        damageLayer = root.Find(BattleView::Id::damageLayer);
        playerDamageLayer = root.Find(BattleView::Id::playerDamageLayer);
        // The screen's own animations on the enemy and on a flash; the result panel's waits for a test's states.
        auto& enemyMotion = scene.Add<engine::Animator>(root.Find(BattleView::Id::enemyImage));
        BattleAnimations::Enemy(enemyMotion);
        auto& hurtMotion = scene.Add<engine::Animator>(&root.Make<engine::Control>("hurt_flash", engine::Rect{}));
        BattleAnimations::PlayerHurt(hurtMotion);
        resultAnimator = &scene.Add<engine::Animator>(nullptr);
        const BattleView view = BattleView::Bind(root, {enemyMotion, hurtMotion, *resultAnimator});
        m.SetView(view);
        tips->SetView(view);
        player->SetView(view);
        logBox = view.target;
        offers = m.view.ad_obj_four;
    });
    engine.OpenScene(3);
    tester.Run(2.1);  // past the set-up pass
}

// The enemy is copied first, so a caller may pass a temporary: the manager then points at the
// fixture's copy. Soul has to be set before SetEnemy, and the speed is taken from the manager's
// enemy after it.
void BattleTestScene::Face(const EnemyCreate& enemy) {
    foe = enemy;
    manager->enemy.Soul = &foe;
    manager->SetEnemy();
    manager->boss_run = foe.myState == enemyState::BOSS;
    manager->espeed = manager->enemy.speed;
    manager->countTime = false;
}

// Call this after Face, which sets the enemy's speed again and would undo the value of 1 given
// here.
void BattleTestScene::PlayerAlwaysFaster() {
    manager->pspeed = 1'000'000;
    manager->espeed = 1;
    manager->getFirstSpeed = true;
    manager->playerSpeedHigher = true;
    manager->speedRecord = 1e9f;
}

// An id of 0 empties the slot. The slot number is not checked, so it has to be a valid index.
void BattleTestScene::Equip(int slot, int skillId) {
    manager->magicSlot[static_cast<std::size_t>(slot)] = skillId ? Skill(skillId) : nullptr;
}

std::vector<std::string> BattleTestScene::Log() const {
    std::vector<std::string> texts;
    for (const auto& line : logBox->Children()) texts.push_back(line->Text());
    return texts;
}

// Counts lines, not occurrences: a line that holds the part twice adds 1. An empty part matches
// every line.
int BattleTestScene::LogCount(const std::string& part) const {
    int count = 0;
    for (const std::string& text : Log()) count += text.find(part) != std::string::npos;
    return count;
}

// Old lines are cleared first, so the answer rests only on what this call to detectSpeed logs. The
// sequences are then stopped, so that the chosen turn does not play on into the next call. P is
// the player and E the enemy; a question mark means that neither line was logged, or both were.
char BattleTestScene::NextTurn() {
    tester.lines.clear();
    manager->detectSpeed();
    manager->StopAllSequences();
    const bool player = tester.HasLine("玩家的回合。");
    const bool enemy = tester.HasLine("敵人的回合。");
    if (player == enemy) return '?';
    return player ? 'P' : 'E';
}
