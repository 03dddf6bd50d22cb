#include "screens/HomeBadges.h"

#include "crafting/CompoundManager.h"
#include "engine/Control.h"
#include "engine/ViewBinding.h"
#include "growth/TrainningSystem.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"

namespace {

void Show(engine::Control& badge, bool shown) {
    if (badge.Visible() != shown) badge.SetVisible(shown);
}

}  // namespace

HomeBadges::View HomeBadges::View::Bind(engine::Control& root) {
    const engine::ViewBinding bind(root, "HomeBadges");
    return {root.Find("home/crafting_badge"), root.Find("home/book_badge"), bind.Get<engine::Control>("home/training_badge")};
}

HomeBadges::Due HomeBadges::DueOf(const Player_materials& inventory, const PlayerSys& player) {
    return {CompoundManager::DrawPossible(inventory), !inventory.newSkills.empty(),
            TrainningSystem::LevelAffordable(player)};
}

void HomeBadges::Update() {
    const Due due = DueOf(inventory_, player_);
    if (view_.crafting) Show(*view_.crafting, due.crafting);
    if (view_.book) Show(*view_.book, due.book);
    Show(view_.training, due.training);
}
