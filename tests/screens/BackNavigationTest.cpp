#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "navigation/DragMap.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"
#include "screens/AdvertCard.h"
#include "screens/BackNavigation.h"
#include "screens/GameContext.h"
#include "screens/HomeScreen.h"
#include "screens/Screens.h"
#include "screens/TowerCards.h"
#include "support/ShippedContent.h"
#include "support/TestEngine.h"

namespace {

using Rule = BackNavigation::Rule;

// One of the game's screens, built for real in an engine of its own, so the back table's ids can be
// looked up; its panels built only when first opened (a tower's card) are opened once.
class RealScreen {
public:
    // The records are kept first, as the title screen keeps them before any other screen opens.
    RealScreen() {
        t.engine.KeepAlive(std::make_unique<PlayerSys>());
        t.engine.KeepAlive(std::make_unique<Player_materials>(ShippedContent().SkillList()));
        t.engine.KeepAlive(std::make_unique<Soul_system>());
        Screens::RegisterAll(game);
    }
    // False when the game has no screen by that number.
    bool Open(int screen) {
        if (!t.engine.HasScene(screen)) return false;
        // The home screen's first line must differ from the line it starts on; the other draws may be the lowest.
        if (screen == HomeScreen::kNumber) t.random.PushInt(1);
        for (int i = 0; i < 100; ++i) t.random.PushLowest();
        t.engine.OpenScene(screen);
        t.Frame();
        if (auto* towers = t.engine.Find<TowerCards>()) towers->Open(DragMap::kGroundTower);
        return true;
    }
    bool Has(std::string_view id) { return t.engine.CurrentScene()->Root().Find(id) != nullptr; }

private:
    TestEngine t;
    GameContext game{t.engine, ShippedContent()};
};

// A renamed panel or close control would leave the back key doing nothing there, silently.
TEST(BackNavigationTable, EveryScreensLayersAndControlsExistAndEveryScreenHasItsOwnStep) {
    std::set<std::string_view> anyScreen;
    for (const Rule& rule : BackNavigation::Table()) {
        if (rule.screen != BackNavigation::kAnyScreen) continue;
        anyScreen.insert(rule.layer);
        anyScreen.insert(rule.controls.begin(), rule.controls.end());
    }
    // The advert's card lies in the overlay only while it plays: its ids are the card builder's.
    engine::Control layer("layer");
    AdvertCard::Build(layer);
    for (std::string_view id : {"ad/card", "ad/close"}) {
        EXPECT_NE(layer.Find(id), nullptr) << id;
        anyScreen.erase(id);
    }

    int screens = 0;
    for (int screen = 0;; ++screen) {
        RealScreen real;
        if (!real.Open(screen)) break;
        ++screens;
        SCOPED_TRACE("screen " + std::to_string(screen));
        int ownSteps = 0;
        for (const Rule& rule : BackNavigation::Table()) {
            if (rule.screen != screen) continue;
            EXPECT_EQ(ownSteps, 0) << rule.layer << " comes after the screen's own step and is never reached";
            if (rule.layer.empty()) ++ownSteps;
            else EXPECT_TRUE(real.Has(rule.layer)) << rule.layer;
            for (std::string_view id : rule.controls) EXPECT_TRUE(real.Has(id)) << id;
        }
        EXPECT_EQ(ownSteps, 1) << "the screen's own step, for back with nothing open";
        for (auto it = anyScreen.begin(); it != anyScreen.end();) it = real.Has(*it) ? anyScreen.erase(it) : std::next(it);
    }
    EXPECT_EQ(screens, 6) << "title, story, home, battle, crafting and skill book";
    std::string missing;
    for (std::string_view id : anyScreen) missing += std::string(id) + " ";
    EXPECT_EQ(missing, "") << "the layers every screen may have exist on some screen";
}

}  // namespace
