#include "records/PlayerSys.h"
PlayerSys::PlayerSys() = default;
void PlayerSys::OnOpen() {}
void PlayerSys::LoadState() {}
void PlayerSys::Savestate() {}
void PlayerSys::PlayerStateControlLimit() {}
engine::JsonObject PlayerSys::ToJson() const { return {}; }
void PlayerSys::FromJson(const engine::JsonObject&) {}
void PlayerSys::SetStartingValues() {}
