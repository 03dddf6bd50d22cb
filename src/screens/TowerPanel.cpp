#include "screens/TowerPanel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/EnemyCreate.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "screens/ScreenStyle.h"
#include "time/SkyTower_timesetting.h"
#include "time/goudnTower_timesetting.h"

namespace {

constexpr float kPad = 16, kGap = 12;
constexpr float kTitleBand = 68;
constexpr float kInfoHeight = 66;  // two lines of small type
constexpr float kButtonWidth = 264, kButtonHeight = 88, kOfferHeight = 40;
constexpr engine::Color kRowFill = engine::Color::Rgb(0x121A2E, 235);

// One stage as the card shows it.
struct StageView {
    bool element;
    const char* id;  // "tower/element": the button; the other controls add a suffix
    int set;
    const char* name;
    const char* loot;
};

// The order here is the order of the rows from top to bottom. The element flag picks the keeper,
// the timer fields and the value passed to the advert callback.
constexpr StageView kStageViews[] = {
    {true, "tower/element", TowerPanel::kElementSet, "元素混戰", "每場掉落元素素材"},
    {false, "tower/cube", TowerPanel::kCrystalSet, "結晶掠奪", "每場掉落結晶"},
};

const char* KeeperOf(TowerPanel::Tower which, bool element) {
    if (which == TowerPanel::Tower::Sky)
        return element ? EnemyCreate::kSeniorElementKeeper : EnemyCreate::kSeniorCrystalKeeper;
    return element ? EnemyCreate::kJuniorElementKeeper : EnemyCreate::kJuniorCrystalKeeper;
}

// The tower's timer, bound to the card's stage controls.
TowerAttemptTimer& AddTimer(engine::Scene& scene, engine::Control& card, TowerPanel::Tower which) {
    const TowerAttemptView view = TowerAttemptView::Bind(card, &card);
    TowerAttemptTimer& timer = which == TowerPanel::Tower::Sky
                                   ? static_cast<TowerAttemptTimer&>(scene.Add<SkyTower_timesetting>(view))
                                   : scene.Add<goudnTower_timesetting>(view);
    timer.RegisterAdvertRefills();
    return timer;
}

// One stage's row: what it is, its button with the count, the countdown and the advert offer.
// Returns the stage button and the advert offer, to be wired once the timer is bound.
std::pair<engine::Button&, engine::Button&> BuildStage(engine::Control& card, engine::Rect rect,
                                                       const StageView& view, TowerPanel::Tower which) {
    const std::string id = view.id;
    auto& row = ScreenStyle::Card(card, id + "_row", rect);
    row.fill = kRowFill;
    row.cornerRadius = 16;
    const float inner = rect.w - 2 * kPad;
    auto& info = ScreenStyle::Text(row, id + "_info", {kPad + 2, 8, inner - 2, kInfoHeight},
                                   std::string("對手：<color=#FFD479>") + KeeperOf(which, view.element) +
                                       "</color>　" + view.loot + "\n連續 99 場戰鬥，敵人一場比一場強",
                                   ScreenStyle::kSmallSize);
    info.color = ScreenStyle::kMuted;

    // A low row keeps the text and gives up some of the button's height.
    const float height = std::min(kButtonHeight, rect.h - kPad - (8 + kInfoHeight + 8));
    const float top = rect.h - kPad - height;
    auto& button = ScreenStyle::PrimaryButton(row, id, {kPad, top, kButtonWidth, height}, "");
    // The count is a label of its own on the button, as the timer rewrites it.
    ScreenStyle::Text(button, id + "_count", {0, 0, kButtonWidth, height}, view.name, ScreenStyle::kBodySize + 2,
                      engine::Align::Center);
    const float side = kPad + kButtonWidth + kPad;
    const float sideWidth = rect.w - side - kPad;
    ScreenStyle::Text(row, id + "_time", {side, top, sideWidth, height - kOfferHeight - 2}, "", ScreenStyle::kSmallSize);
    auto& offer = ScreenStyle::SecondaryButton(row, "tower/ad_" + id.substr(id.find('/') + 1),
                                               {side, top + height - kOfferHeight, sideWidth, kOfferHeight},
                                               "觀看廣告，立即恢復");
    offer.Caption().SetFontSize(ScreenStyle::kSmallSize);
    offer.border = ScreenStyle::kGold;
    offer.SetVisible(false);
    return {button, offer};
}

void WireStage(engine::Button& button, engine::Button& offer, const StageView& view, TowerAttemptTimer& timer,
               const TowerPanel::Enter& enter, const TowerPanel::Advert& advert) {
    const bool element = view.element;
    const int set = view.set;
    button.AddListener([&timer, enter, element, set] {
        timer.ButtonClick_(element);
        if (enter) enter(set);
    });
    offer.AddListener([advert, element] {
        if (advert) advert(element);
    });
}

}  // namespace

TowerPanel::Handles TowerPanel::Build(engine::Scene& scene, engine::Control& parent, engine::Rect area, Tower which,
                                      Enter enter, Advert advert) {
    auto& card = ScreenStyle::Card(parent, "tower/panel", area);
    card.onTap = [] {};  // swallows taps meant for what lies under the card
    auto& title = ScreenStyle::Text(card, "tower/title", {kPad, 10, area.w - 2 * kPad, 56},
                                    which == Tower::Sky ? "天之塔" : "地之塔", ScreenStyle::kTitleSize - 6,
                                    engine::Align::Center);
    title.color = ScreenStyle::kGold;
    auto& close = ScreenStyle::SecondaryButton(card, "tower/close", {area.w - kPad - 110, 12, 110, 52}, "關閉");
    close.Caption().SetFontSize(24);
    close.AddListener([&card] { card.SetVisible(false); });

    const float rowHeight = (area.h - kTitleBand - kPad - kGap) / 2;
    std::vector<std::pair<engine::Button&, engine::Button&>> stages;
    for (std::size_t i = 0; i < std::size(kStageViews); ++i) {
        const engine::Rect rect{kPad, kTitleBand + static_cast<float>(i) * (rowHeight + kGap), area.w - 2 * kPad,
                                rowHeight};
        stages.push_back(BuildStage(card, rect, kStageViews[i], which));
    }
    TowerAttemptTimer& timer = AddTimer(scene, card, which);
    for (std::size_t i = 0; i < stages.size(); ++i)
        WireStage(stages[i].first, stages[i].second, kStageViews[i], timer, enter, advert);

    card.SetVisible(false);
    card.onShown = [&timer] { timer.check(); };
    return {card, timer};
}
