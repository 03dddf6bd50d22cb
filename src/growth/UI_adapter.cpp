#include "growth/UI_adapter.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "records/PlayerSys.h"
#include "time/GameCalendar.h"

void UI_adapter::Refresh() {
    const PlayerSys* player = GetEngine().Find<PlayerSys>();
    if (!player) return;
    if (T_bluemana) T_bluemana->SetText(engine::NumberText::Grouped(player->Bluemana));
    if (T_redmana) T_redmana->SetText(engine::NumberText::Grouped(player->Redmana));
    if (player->Timeline == GameCalendar::kFirstPeriod || !timeSet) return;
    if (auto label = GameCalendar::PeriodLabel(player->Timeline)) timeSet->SetText(std::string(*label));
}
