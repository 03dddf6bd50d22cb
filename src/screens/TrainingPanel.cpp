#include "screens/TrainingPanel.h"

#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollBar.h"
#include "growth/TrainningSystem.h"
#include "screens/ScreenStyle.h"
#include "screens/ScrollList.h"

namespace {

constexpr float kPad = 16, kRowGap = 8;
constexpr float kTitleBand = 112;  // the title, and a line on what training does
constexpr float kRowInset = 10;
constexpr float kCloseWidth = 110;
constexpr float kScrollWidth = 10;
// A kind's two lines of level and gain, and under them what the next level would pay, at the smallest
// text size beside a column of its three buy buttons, each with its price (ten digits) on its right.
constexpr float kLabelSize = ScreenStyle::kSmallSize;
constexpr float kLabelHeight = 80, kNextHeight = 38;
constexpr float kButtonWidth = 100, kButtonHeight = 44, kButtonGap = 6, kPriceWidth = 140;
constexpr float kRowHeight =
    2 * kRowInset + TrainningSystem::kSizes * kButtonHeight + (TrainningSystem::kSizes - 1) * kButtonGap;
constexpr engine::Color kRowFill = engine::Color::Rgb(0x121A2E, 235);
constexpr const char* kSizeCaptions[TrainningSystem::kSizes] = {"+1 級", "+10 級", "+50 級"};

// One kind's row: its label and next gain on the left, then a column of each size's buy button with its
// price beside it. The buy buttons go into `buttons` by id, to be wired once the training is bound.
void BuildRow(engine::Control& list, engine::Rect rect, int kind, ScrollList& scroll,
              std::array<engine::Button*, TrainningSystem::kButtons>& buttons) {
    const std::string suffix = std::to_string(kind);
    auto& row = ScreenStyle::Card(list, "train/row-" + suffix, rect);
    row.fill = kRowFill;
    row.cornerRadius = 16;
    const float buttonsLeft = rect.w - kRowInset - kPriceWidth - kButtonGap - kButtonWidth;
    const float textWidth = buttonsLeft - kRowInset - 16;
    ScreenStyle::Text(row, "train/label-" + suffix, {kRowInset + 4, kRowInset, textWidth, kLabelHeight}, "",
                      kLabelSize);
    // Under it, what the next level would pay: a level at 0 pays nothing, so its worth shows only here.
    auto& next = ScreenStyle::Text(row, "train/next-" + suffix,
                                   {kRowInset + 4, kRowInset + kLabelHeight + 4, textWidth, kNextHeight}, "", kLabelSize);
    next.color = ScreenStyle::kAccent;
    next.wrap = false;

    for (int size = 0; size < TrainningSystem::kSizes; ++size) {
        const int id = TrainningSystem::kSizes * kind + size;
        const float y = kRowInset + static_cast<float>(size) * (kButtonHeight + kButtonGap);
        auto& button = ScreenStyle::PrimaryButton(row, "train/buy-" + std::to_string(id),
                                                  {buttonsLeft, y, kButtonWidth, kButtonHeight}, kSizeCaptions[size]);
        button.Caption().SetFontSize(ScreenStyle::kSmallSize);
        scroll.Forward(button);
        auto& price = ScreenStyle::Text(row, "train/price-" + std::to_string(id),
                                        {buttonsLeft + kButtonWidth + kButtonGap, y, kPriceWidth, kButtonHeight}, "",
                                        kLabelSize, engine::Align::End);
        price.verticalAlign = engine::Align::Center;
        price.color = ScreenStyle::kGold;
        price.wrap = false;
        buttons[static_cast<std::size_t>(id)] = &button;
    }
}

}  // namespace

TrainingPanel::Handles TrainingPanel::Build(engine::Scene& scene, engine::Control& parent, engine::Rect area) {
    auto& card = ScreenStyle::Card(parent, "train/panel", area);
    card.onTap = [] {};  // swallows taps meant for what lies under the panel
    // Centred, and kept clear of the close button on the right.
    const float titleLeft = kCloseWidth + 2 * kPad;
    auto& title = ScreenStyle::Text(card, "train/title", {titleLeft, 10, area.w - 2 * titleLeft, 60}, "修煉",
                                    ScreenStyle::kTitleSize - 6, engine::Align::Center);
    title.color = ScreenStyle::kGold;
    auto& hint = ScreenStyle::Text(card, "train/hint", {kPad, 70, area.w - 2 * kPad, 40},
                                   "以瑪娜提升等級，每 30 秒依等級獲得收益", ScreenStyle::kSmallSize,
                                   engine::Align::Center);
    hint.color = ScreenStyle::kMuted;
    auto& close =
        ScreenStyle::SecondaryButton(card, "train/close", {area.w - kPad - kCloseWidth, 12, kCloseWidth, 52}, "關閉");
    close.Caption().SetFontSize(ScreenStyle::kSmallSize);
    close.AddListener([&card] { card.SetVisible(false); });

    // The rows scroll in their view when the panel is too short for all of them.
    const engine::Rect viewRect{kPad, kTitleBand, area.w - 2 * kPad, area.h - kTitleBand - kPad};
    auto& view = card.Make<engine::Control>("train/rows", viewRect);
    view.clipChildren = true;
    const float rowWidth = viewRect.w - kScrollWidth - 8;
    const float listHeight = static_cast<float>(TrainningSystem::kKinds) * (kRowHeight + kRowGap) - kRowGap;
    auto& list = view.Make<engine::Control>("train/rows_content", engine::Rect{0, 0, viewRect.w, listHeight});
    auto& bar = view.Make<engine::ScrollBar>("train/scroll", engine::Rect{viewRect.w - kScrollWidth, 4, kScrollWidth, viewRect.h - 8},
                                             engine::ScrollBar::Direction::BottomToTop);
    bar.handleColor = ScreenStyle::kAccent;
    bar.SetVisible(listHeight > viewRect.h);
    auto& scroll = scene.Add<ScrollList>(view, list, bar);
    std::array<engine::Button*, TrainningSystem::kButtons> buttons{};
    for (int kind = 0; kind < TrainningSystem::kKinds; ++kind) {
        const engine::Rect rect{0, static_cast<float>(kind) * (kRowHeight + kRowGap), rowWidth, kRowHeight};
        BuildRow(list, rect, kind, scroll, buttons);
    }
    TrainningSystem& system = scene.Add<TrainningSystem>(TrainningView::Bind(list));
    for (int id = 0; id < TrainningSystem::kButtons; ++id)
        buttons[static_cast<std::size_t>(id)]->AddListener([&system, id] { system.UpLevel(id); });

    card.SetVisible(false);
    // The balance may have changed since the last purchase (payouts, other panels).
    card.onShown = [&system] { system.SetUI(); };
    return {card, system};
}
