#include "screens/OfflinePanel.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "growth/TimerStat.h"
#include "screens/CommonParts.h"
#include "screens/ScreenStyle.h"
#include "services/ad_checker.h"

namespace {

constexpr float kPad = 28;
constexpr float kTitleBand = 80;
constexpr float kButtonHeight = 84, kDropHeight = 60, kGap = 14;

}  // namespace

OfflinePanel::Handles OfflinePanel::Build(engine::Scene& scene, engine::Control& parent, engine::Rect area) {
    const engine::Rect whole{0, 0, parent.Frame().w, parent.Frame().h};
    auto& shade = parent.Make<engine::Control>("offline/panel", whole);
    shade.fill = ScreenStyle::kShade;
    shade.onTap = [] {};  // the shade swallows taps meant for the screen below
    auto& card = ScreenStyle::Card(shade, "offline/card", area);
    auto& title = ScreenStyle::Text(card, "offline/title", {kPad, 12, area.w - 2 * kPad, 60}, "歡迎回來",
                                    ScreenStyle::kTitleSize - 6, engine::Align::Center);
    title.color = ScreenStyle::kGold;

    const float inner = area.w - 2 * kPad;
    const float dropTop = area.h - kPad - kDropHeight;
    const float buttonsTop = dropTop - kGap - kButtonHeight;
    auto& text = ScreenStyle::Text(card, "offline/text", {kPad, kTitleBand, inner, buttonsTop - kGap - kTitleBand},
                                   "", ScreenStyle::kBodySize - 2);
    text.verticalAlign = engine::Align::Start;

    const float half = (inner - kGap) / 2;
    auto& claim = ScreenStyle::SecondaryButton(card, "offline/claim", {kPad, buttonsTop, half, kButtonHeight},
                                               "直接領取 30%");
    auto& full = ScreenStyle::PrimaryButton(card, "offline/double",
                                            {kPad + half + kGap, buttonsTop, half, kButtonHeight}, "看廣告領取全部");
    full.border = ScreenStyle::kGold;
    auto& drop = ScreenStyle::SecondaryButton(card, "offline/drop",
                                              {(area.w - 240) / 2, dropTop, 240, kDropHeight}, "放棄收益");
    drop.Caption().SetFontSize(ScreenStyle::kSmallSize + 2);
    drop.Caption().color = ScreenStyle::kMuted;

    TimerStat& timer = scene.Add<TimerStat>(TimerStatView::Bind(shade));
    claim.AddListener([&timer] { timer.getNormalReward(); });
    full.AddListener([&ads = CommonParts::Adverts(scene)] { ads.ADgetdouble_state(); });
    drop.AddListener([&timer, &shade] {
        timer.ResetTime();
        shade.SetVisible(false);
    });

    shade.SetVisible(false);
    return {shade, timer};
}
