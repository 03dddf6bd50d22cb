#include "screens/TrainingPanel.h"

#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "growth/TrainningSystem.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr float kPad = 16, kRowGap = 8;
constexpr float kTitleBand = 112;  // the title, and a line on what training does
constexpr float kRowInset = 10;
constexpr float kCloseWidth = 110;
// Small enough that a kind's text fits its row up to level 99999 (two lines up to 9999) and a
// price of ten digits keeps to one line under its button.
constexpr float kLabelSize = ScreenStyle::kSmallSize;
constexpr float kNextHeight = 30;
constexpr float kButtonWidth = 104, kButtonGap = 6, kPriceHeight = 32;
constexpr engine::Color kRowFill = engine::Color::Rgb(0x121A2E, 235);
constexpr const char* kSizeCaptions[TrainningSystem::kSizes] = {"+1 級", "+10 級", "+50 級"};

// One kind's row: its label on the left, then each size's buy button with its price under it.
void BuildRow(engine::Control& card, engine::Rect rect, int kind, TrainningSystem& system) {
    const std::string suffix = std::to_string(kind);
    auto& row = ScreenStyle::Card(card, "train/row-" + suffix, rect);
    row.fill = kRowFill;
    row.cornerRadius = 16;
    constexpr float buttonsWidth =
        TrainningSystem::kSizes * kButtonWidth + (TrainningSystem::kSizes - 1) * kButtonGap;
    const float buttonsLeft = rect.w - kRowInset - buttonsWidth;
    const float textWidth = buttonsLeft - kRowInset - 12;
    auto& label = ScreenStyle::Text(row, "train/label-" + suffix, {kRowInset + 4, 4, textWidth, rect.h - 8 - kNextHeight},
                                    "", kLabelSize);
    // Under it, what the next level would pay: a level at 0 pays nothing, so its worth shows only here.
    auto& next = ScreenStyle::Text(row, "train/next-" + suffix, {kRowInset + 4, rect.h - 4 - kNextHeight, textWidth, kNextHeight},
                                   "", kLabelSize);
    next.color = ScreenStyle::kAccent;
    next.wrap = false;
    system.T_next[static_cast<std::size_t>(kind)] = &next;

    std::array<engine::Label*, TrainningSystem::kSizes> prices{};
    std::array<engine::Button*, TrainningSystem::kSizes> buttons{};
    for (int size = 0; size < TrainningSystem::kSizes; ++size) {
        const int id = TrainningSystem::kSizes * kind + size;
        const float x = buttonsLeft + static_cast<float>(size) * (kButtonWidth + kButtonGap);
        auto& button = ScreenStyle::PrimaryButton(
            row, "train/buy-" + std::to_string(id),
            {x, kRowInset, kButtonWidth, rect.h - 2 * kRowInset - kPriceHeight}, kSizeCaptions[size]);
        button.Caption().SetFontSize(ScreenStyle::kSmallSize + 2);
        button.AddListener([&system, id] { system.UpLevel(id); });
        auto& price = ScreenStyle::Text(row, "train/price-" + std::to_string(id),
                                        {x - kButtonGap / 2, rect.h - kRowInset / 2 - kPriceHeight,
                                         kButtonWidth + kButtonGap, kPriceHeight},
                                        "",
                                        kLabelSize, engine::Align::Center);
        price.color = ScreenStyle::kGold;
        // A long price keeps to one line under its button, reaching into the gaps beside it (a grouped
        // ten-digit price is wider than the button).
        price.wrap = false;
        buttons[static_cast<std::size_t>(size)] = &button;
        prices[static_cast<std::size_t>(size)] = &price;
    }
    system.BindKind(kind, &label, prices, buttons);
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
    auto& hint = ScreenStyle::Text(card, "train/hint", {kPad, 70, area.w - 2 * kPad, 36},
                                   "以瑪娜提升等級，每 30 秒依等級獲得收益", ScreenStyle::kSmallSize,
                                   engine::Align::Center);
    hint.color = ScreenStyle::kMuted;
    auto& close =
        ScreenStyle::SecondaryButton(card, "train/close", {area.w - kPad - kCloseWidth, 12, kCloseWidth, 52}, "關閉");
    close.Caption().SetFontSize(24);
    close.AddListener([&card] { card.SetVisible(false); });

    TrainningSystem& system = scene.Add<TrainningSystem>();
    const float rows = TrainningSystem::kKinds;
    const float rowHeight = (area.h - kTitleBand - kPad - (rows - 1) * kRowGap) / rows;
    for (int kind = 0; kind < TrainningSystem::kKinds; ++kind) {
        const engine::Rect rect{kPad, kTitleBand + static_cast<float>(kind) * (rowHeight + kRowGap),
                                area.w - 2 * kPad, rowHeight};
        BuildRow(card, rect, kind, system);
    }

    card.SetVisible(false);
    // The balance may have changed since the last purchase (payouts, other panels).
    card.onShown = [&system] { system.SetUI(); };
    return {card, system};
}
