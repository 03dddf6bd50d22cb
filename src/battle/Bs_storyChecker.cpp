/*
 * Plays the opening block through executeBlock when the player record found has Gevent 0, or logs
 * the block's name when no runner is set; EndTravel forwards to the battle manager, if one exists.
 */
#include "battle/Bs_storyChecker.h"

#include "battle/BattleManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "records/PlayerSys.h"

void Bs_storyChecker::OnOpen() {
    const PlayerSys* player = GetEngine().Find<PlayerSys>();
    if (!player || player->Gevent != 0) return;
    if (executeBlock) executeBlock(kOpeningBlock);
    else GetEngine().GetLog().Write(std::string("story block ") + kOpeningBlock);
}

void Bs_storyChecker::EndTravel() {
    if (BattleManager* battle = GetEngine().Find<BattleManager>()) battle->EndTravelEarly();
}
