#include "support/BattleScreenHost.h"

#include <stdexcept>

#include "battle/BattleManager.h"
#include "navigation/ClickIconSprite.h"
#include "navigation/DragMap.h"
#include "navigation/UiAnimation.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"
#include "screens/BattleScreen.h"
#include "screens/GameContext.h"
#include "support/ShippedContent.h"

const GameContent& BattleScreenHost::Content() { return ShippedContent(); }

BattleScreenHost::BattleScreenHost() {
    engine::Engine& engine = tester.engine;
    ps = &engine.KeepAlive(std::make_unique<PlayerSys>());
    engine.KeepAlive(std::make_unique<Player_materials>(Content().SkillList()));
    engine.KeepAlive(std::make_unique<Soul_system>());
    // Held on the heap at a fixed address, because the scene builder captures a raw pointer to it.
    context_ = std::make_unique<GameContext>(GameContext{engine, Content()});
    engine.RegisterScene(BattleScreen::kNumber, [game = context_.get()](engine::Scene& s) { BattleScreen::Build(s, *game); });
    tester.Frame();  // the records open
}

// Defined here, where GameContext is complete, as its unique_ptr needs for deletion.
BattleScreenHost::~BattleScreenHost() = default;

void BattleScreenHost::Open(int gevent, int timeline) {
    // Progress is set first, so the screen is built with it.
    ps->Gevent = gevent;
    ps->Timeline = timeline;
    tester.engine.OpenScene(BattleScreen::kNumber);
    tester.Frame();
    map = tester.engine.Find<DragMap>();
    ui = tester.engine.Find<UiAnimation>();
    manager = tester.engine.Find<BattleManager>();
}

engine::Control& BattleScreenHost::Control(const std::string& id) { return tester.Find(id); }

ClickIconSprite& BattleScreenHost::Icon(int iconid) {
    for (ClickIconSprite* icon : tester.engine.CurrentScene()->FindAll<ClickIconSprite>())
        if (icon->iconid == iconid) return *icon;
    throw std::runtime_error("no icon " + std::to_string(iconid));
}
