#include "growth/PlayerAdapter.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "records/PlayerSys.h"
#include "records/Soul_system.h"

void PlayerAdapter::OnOpen() {
    soul = GetEngine().Find<Soul_system>();
    player = GetEngine().Find<PlayerSys>();
    if (!player) return;
    player->readStoryID = 0;
    ShowLook();
    ManaUpdate();
    玩家屬性();
}

void PlayerAdapter::玩家屬性() {
    if (!player) return;
    ui.name->SetText(player->name.empty() ? "?" : player->name);
    ui.Hp->SetText("HP " + std::to_string(player->Hp));
    ui.Mp->SetText("MP " + std::to_string(player->Mp));
    ui.耐力->SetText(std::to_string(player->Stamina));
    ui.反應->SetText(std::to_string(player->Speed));
    ui.熟練度->SetText(std::to_string(player->Power));
    ui.幸運->SetText(std::to_string(player->Luk));
}

void PlayerAdapter::ManaUpdate() {
    if (!player) return;
    ui.Bluemana->SetText(std::to_string(player->Bluemana));
    ui.Redmana->SetText(std::to_string(player->Redmana));
}

void PlayerAdapter::ManaUI() {
    if (player) ui.Bluemana->SetText(std::to_string(player->Bluemana));
}

void PlayerAdapter::UIset() {
    玩家屬性();
    ManaUpdate();
}

void PlayerAdapter::ShowLook() {
    if (OriginSp) OriginSp->SetSource(player->gender != 0 ? female : male);
}
