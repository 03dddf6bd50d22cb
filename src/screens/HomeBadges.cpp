#include "screens/HomeBadges.h"

#include "crafting/CompoundManager.h"
#include "engine/Control.h"
#include "engine/Engine.h"
#include "growth/TrainningSystem.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"

namespace {

void Show(engine::Control* badge, bool shown) {
    if (badge && badge->Visible() != shown) badge->SetVisible(shown);
}

}  // namespace

HomeBadges::Due HomeBadges::DueOf(const Player_materials* inventory, const PlayerSys* player) {
    return {inventory && CompoundManager::DrawPossible(*inventory), inventory && !inventory->newSkills.empty(),
            player && TrainningSystem::LevelAffordable(*player)};
}

void HomeBadges::OnOpen() {
    inventory_ = GetEngine().Find<Player_materials>();
    player_ = GetEngine().Find<PlayerSys>();
    Update();
}

void HomeBadges::Update() {
    const Due due = DueOf(inventory_, player_);
    Show(crafting, due.crafting);
    Show(book, due.book);
    Show(training, due.training);
}
