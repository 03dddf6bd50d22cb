#include "screens/CurrencyBar.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "records/PlayerSys.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr float kGap = 12;

// One chip: the currency's icon, its name and the amount, right-aligned.
engine::Label& Chip(engine::Control& parent, const std::string& id, engine::Rect rect, const char* icon,
                    const char* caption) {
    auto& chip = ScreenStyle::Card(parent, id + "_chip", rect);
    chip.cornerRadius = rect.h / 2;
    const float side = rect.h - 20;
    chip.Make<engine::Image>(id + "_icon", engine::Rect{12, 10, side, side}, icon);
    ScreenStyle::Text(chip, id + "_caption", {side + 20, 0, 64, rect.h}, caption, ScreenStyle::kSmallSize - 2)
        .color = ScreenStyle::kMuted;
    auto& amount = ScreenStyle::Text(chip, id, {side + 76, 0, rect.w - side - 94, rect.h}, "",
                                     ScreenStyle::kSmallSize + 2, engine::Align::End);
    amount.wrap = false;
    return amount;
}

}  // namespace

CurrencyBar& CurrencyBar::Build(engine::Scene& scene, engine::Control& parent, engine::Rect area,
                                const std::string& prefix) {
    const float width = (area.w - kGap) / 2;
    auto& blue = Chip(parent, prefix + "/bluemana", {area.x, area.y, width, area.h}, "art/ui/icon_bluemana.svg", "瑪娜");
    auto& red = Chip(parent, prefix + "/redmana", {area.x + width + kGap, area.y, width, area.h},
                     "art/ui/icon_redmana.svg", "紅晶");
    return scene.Add<CurrencyBar>(blue, red);
}

void CurrencyBar::OnOpen() {
    const PlayerSys* player = GetEngine().Find<PlayerSys>();
    bluemana_.SetText(player ? std::to_string(player->Bluemana) : "0");
    redmana_.SetText(player ? std::to_string(player->Redmana) : "0");
}
