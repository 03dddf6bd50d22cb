#include "growth/UI_adapter.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/ViewBinding.h"
#include "records/PlayerSys.h"
#include "time/GameCalendar.h"

UI_adapterView UI_adapterView::Bind(engine::Control& root) {
    return {engine::BoundControl<engine::Label>(root, "status/bluemana"),
            engine::BoundControl<engine::Label>(root, "status/redmana"), root.FindAs<engine::Label>("status/time")};
}

void UI_adapter::Refresh() {
    const PlayerSys* player = GetEngine().Find<PlayerSys>();
    if (!player) return;
    view.T_bluemana.SetText(engine::NumberText::Grouped(player->Bluemana));
    view.T_redmana.SetText(engine::NumberText::Grouped(player->Redmana));
    if (player->Timeline == GameCalendar::kFirstPeriod || !view.timeSet) return;
    if (auto label = GameCalendar::PeriodLabel(player->Timeline)) view.timeSet->SetText(std::string(*label));
}
