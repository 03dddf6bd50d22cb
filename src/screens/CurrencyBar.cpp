/*
 * Finds the player record when the screen opens and copies its balances into the labels; without a
 * record they stay unchanged.
 */
#include "screens/CurrencyBar.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "records/PlayerSys.h"

void CurrencyBar::OnOpen() {
    player_ = GetEngine().Find<PlayerSys>();
    Refresh();
}

void CurrencyBar::Refresh() {
    if (!player_) return;
    bluemana_.SetText(std::to_string(player_->Bluemana));
    redmana_.SetText(std::to_string(player_->Redmana));
}
