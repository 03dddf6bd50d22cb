#pragma once
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/Control.h"
#include "engine/PointerInput.h"
#include "support/TestEngine.h"

class BattleManager;
class ClickIconSprite;
class DragMap;
class PlayerSys;
class UiAnimation;
struct GameContext;

// The real battle screen, world map included, on the shipped content in a
// headless test engine, with the three records kept alive. Open sets the
// story progress and opens the screen; the map's components and controls are
// then at hand. It owns the engine and a pointer layer on it.
class BattleScreenHost {
public:
    BattleScreenHost();
    ~BattleScreenHost();

    void Open(int gevent, int timeline);
    static const GameContent& Content();

    engine::Control& Control(const std::string& id);
    template <class T>
    T& As(const std::string& id) {
        return tester.FindAs<T>(id);
    }
    bool Shown(const std::string& id) { return Control(id).IsShown(); }
    ClickIconSprite& Icon(int iconid);

    TestEngine tester;
    engine::PointerInput pointer{tester.engine};
    PlayerSys* ps = nullptr;
    DragMap* map = nullptr;
    UiAnimation* ui = nullptr;
    BattleManager* manager = nullptr;

private:
    std::unique_ptr<GameContext> context_;
};
