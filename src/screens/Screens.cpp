/*
 * Connects screen numbers to the functions that build them. Registering only stores the builders;
 * the engine calls one with the scene to fill, and the builder passes on the shared game context.
 */
#include "screens/Screens.h"

#include <memory>

#include "engine/Engine.h"
#include "screens/BackNavigation.h"
#include "screens/BattleScreen.h"
#include "screens/CraftingScreen.h"
#include "screens/GameContext.h"
#include "screens/HomeScreen.h"
#include "screens/SkillBookScreen.h"
#include "screens/StoryScreen.h"
#include "screens/TitleScreen.h"

// The lambdas copy the pointer, so they stay valid after this function returns, as long as the
// context itself lives.
void Screens::RegisterAll(const GameContext& context) {
    // The context outlives the engine's builders: main owns both for the whole run.
    const GameContext* game = &context;
    auto& engine = context.engine;
    engine.RegisterScene(TitleScreen::kNumber, [game](engine::Scene& s) { TitleScreen::Build(s, *game); });
    engine.RegisterScene(StoryScreen::kNumber, [game](engine::Scene& s) { StoryScreen::Build(s, *game); });
    engine.RegisterScene(HomeScreen::kNumber, [game](engine::Scene& s) { HomeScreen::Build(s, *game); });
    engine.RegisterScene(BattleScreen::kNumber, [game](engine::Scene& s) { BattleScreen::Build(s, *game); });
    engine.RegisterScene(SkillBookScreen::kNumber, [game](engine::Scene& s) { SkillBookScreen::Build(s, *game); });
    engine.RegisterScene(CraftingScreen::kNumber, [game](engine::Scene& s) { CraftingScreen::Build(s, *game); });
    // The check keeps a single BackNavigation even if registration runs twice; the engine takes
    // ownership of it, so it belongs to no one screen.
    if (!engine.Find<BackNavigation>()) engine.KeepAlive(std::make_unique<BackNavigation>());
}
