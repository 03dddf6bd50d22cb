#include "screens/SoulPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Scene.h"
#include "growth/Soul_adapter.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr float kPad = 16, kGap = 12;
constexpr float kTitleBand = 76;
constexpr float kNoteHeight = 34;
constexpr float kOddsRow = 66;  // two lines of small type
constexpr float kOddsHeight = 2 * kOddsRow + 3 * 8;
constexpr float kInset = 44;  // inside a slot's frame, clear of its corner ornaments
constexpr float kButtonHeight = 84;
constexpr engine::Color kRowFill = engine::Color::Rgb(0x121A2E, 235);
constexpr engine::Color kBlueDieTint = engine::Color::Rgb(0x2F5FB3);
constexpr engine::Color kRedDieTint = engine::Color::Rgb(0x9E2F45);
// Warm, so an offer the player can pay for stands out from the grey of one they cannot.
constexpr engine::Color kUnlockTint = engine::Color::Rgb(0x8C6A1E);

// The captions written before a slot's value, by kind; locked and empty slots show none.
const std::array<std::string, Soul_adapter::kKinds> kStateString = {
    "", "", "生命 +", "魔力 +", "耐力 +", "反應 +", "熟練度 +", "幸運 +",
};
// Tier colours, grey, green, blue, purple and gold as the frames, light enough to read on them.
const std::array<std::string, Soul_adapter::kTiers> kColorString = {
    "<color=#A8B0BF>", "<color=#6EE07F>", "<color=#5CB2FF>", "<color=#C58CFF>", "<color=#FFC93C>",
};
const std::array<std::string, Soul_adapter::kTiers> kFrames = {
    "art/souls/frame_common.svg", "art/souls/frame_good.svg",   "art/souls/frame_rare.svg",
    "art/souls/frame_legendary.svg", "art/souls/frame_mythic.svg",
};
constexpr const char* kEmptyFrame = "art/souls/frame_empty.svg";
constexpr const char* kLockPicture = "art/souls/lock.svg";
// A value that lies in no tier keeps this colour.
constexpr const char* kPlainColor = "<color=white>";

// One die as the panel offers it.
struct DieView {
    const char* id;  // "soul/blue": its buttons add "-N", its odds "-odds"
    const char* name;
    const char* currency;
    const char* priceColor;
    engine::Color tint;
    const Soul_adapter::Die& die;
};

const DieView kDieViews[] = {
    {"soul/blue", "瑪娜骰", "瑪娜", "<color=#8FE8FF>", kBlueDieTint, Soul_adapter::kBlueDie},
    {"soul/red", "紅晶骰", "紅晶", "<color=#FFB8C0>", kRedDieTint, Soul_adapter::kRedDie},
};

std::string N(int i) { return std::to_string(i); }

// A chance as a percent with at most one decimal: 59/100 is "59%", 45/101 is "44.6%".
std::string Percent(int outcomes, int total) {
    const int tenths = (outcomes * 1000 + total / 2) / total;
    return N(tenths / 10) + (tenths % 10 ? "." + N(tenths % 10) : "") + "%";
}

// One die's button in a slot, its price in the caption so it hides and dims with it.
engine::Button& DieButton(engine::Control& row, const DieView& view, int slot, engine::Rect rect) {
    const std::string price = engine::NumberText::Grouped(view.die.price);
    auto& button = ScreenStyle::PrimaryButton(row, std::string(view.id) + "-" + N(slot), rect,
                                              std::string(view.name) + "\n" + view.priceColor + price + " " +
                                                  view.currency + "</color>");
    button.tint = view.tint;
    button.Caption().SetFontSize(ScreenStyle::kSmallSize + 2);
    return button;
}

// The slot's state: the lock picture and the text, between its name and its buttons.
void BuildState(engine::Control& row, int i, float buttonTop) {
    constexpr float kTop = 40, kLock = 52;
    const float height = buttonTop - kTop - 8;
    row.Make<engine::Image>(
        "soul/lock-" + N(i), engine::Rect{kInset, kTop + (height - kLock) / 2, kLock, kLock}, kLockPicture);
    const float side = kInset + kLock + 8;  // the text stays centred on the slot, clear of the lock
    ScreenStyle::Text(row, "soul/slot-" + N(i), {side, kTop, row.Frame().w - 2 * side, height}, "",
                      ScreenStyle::kBodySize + 2, engine::Align::Center);
}

// The slot's buttons: both dice side by side, or the unlock offer between them.
void BuildActions(engine::Control& row, int i, float top, float height, Soul_adapter& adapter) {
    const float inner = row.Frame().w - 2 * kInset;
    const float width = (inner - kGap) / 2;
    auto& blue = DieButton(row, kDieViews[0], i, {kInset, top, width, height});
    auto& red = DieButton(row, kDieViews[1], i, {kInset + width + kGap, top, width, height});
    auto& unlock = ScreenStyle::PrimaryButton(row, "soul/unlock-" + N(i),
                                              {kInset + (inner - width) / 2, top, width, height}, "解鎖欄位" + N(i + 1));
    unlock.tint = kUnlockTint;
    unlock.border = ScreenStyle::kGold;
    blue.AddListener([&adapter, i] { adapter.Dice_BLUE_MANA_Soul(i); });
    red.AddListener([&adapter, i] { adapter.Dice_RED_MANA_Soul(i); });
    unlock.AddListener([&adapter, i] { adapter.Unlock(i); });
}

// One slot: its frame and its name over the state and the buttons.
void BuildSlot(engine::Control& card, engine::Rect rect, int i, Soul_adapter& adapter) {
    auto& row = card.Make<engine::Control>("soul/row-" + N(i), rect);
    auto& frame = row.Make<engine::Image>("soul/frame-" + N(i), engine::Rect{0, 0, rect.w, rect.h}, kEmptyFrame);
    frame.preserveAspect = false;
    auto& name = ScreenStyle::Text(row, "soul/name-" + N(i), {kInset + 4, 8, 160, 30}, "欄位" + N(i + 1),
                                   ScreenStyle::kSmallSize);
    name.color = ScreenStyle::kMuted;

    const float buttonHeight = std::min(kButtonHeight, rect.h - 120);
    const float buttonTop = rect.h - 16 - buttonHeight;
    BuildState(row, i, buttonTop);
    BuildActions(row, i, buttonTop, buttonHeight, adapter);
}

// What a die buys: each grade in its tier colour with its chance, and the bonus it gives.
void BuildOdds(engine::Control& card, engine::Rect rect, const Soul_adapter& adapter) {
    auto& odds = card.Make<engine::Control>("soul/odds", rect);
    odds.fill = kRowFill;
    odds.cornerRadius = 16;
    constexpr float kHeader = 92;
    const float cell = (rect.w - kHeader - 2 * kPad) / 3;
    // A hairline between the two dice keeps their rows apart.
    odds.Make<engine::Control>("soul/odds-rule", engine::Rect{kPad, 8 + kOddsRow + 3, rect.w - 2 * kPad, 2}).fill =
        ScreenStyle::kCardEdge;
    for (int d = 0; d < 2; ++d) {
        const DieView& view = kDieViews[d];
        const float y = 8 + d * (kOddsRow + 8.0f);
        const std::string id = std::string(view.id) + "-odds";
        ScreenStyle::Text(odds, id, {kPad, y, kHeader, kOddsRow}, view.name, ScreenStyle::kSmallSize).color =
            ScreenStyle::kMuted;
        const int total = view.die.grades.back().lastRoll - view.die.firstRoll + 1;
        int previous = view.die.firstRoll - 1;
        for (int g = 0; g < 3; ++g) {
            const Soul_adapter::Grade& grade = view.die.grades[g];
            const int tier = Soul_adapter::TierOf(static_cast<float>(grade.low));
            const std::string& color = adapter.colorString[tier];
            const std::string line = color + grade.name + "</color> " + Percent(grade.lastRoll - previous, total) +
                                     "\n+" + N(grade.low) + "～" + N(grade.high) + "%";
            previous = grade.lastRoll;
            ScreenStyle::Text(odds, id + "-" + N(g), {kPad + kHeader + g * cell, y, cell - 8, kOddsRow}, line,
                              ScreenStyle::kSmallSize);
        }
    }
}

}  // namespace

SoulPanel::Handles SoulPanel::Build(engine::Scene& scene, engine::Control& parent, engine::Rect area) {
    auto& card = ScreenStyle::Card(parent, "soul/panel", area);
    card.onTap = [] {};  // swallows taps meant for the home screen under the card
    auto& title = ScreenStyle::Text(card, "soul/title", {kPad, 10, area.w - 2 * kPad, 56}, "靈魂",
                                    ScreenStyle::kTitleSize - 6, engine::Align::Center);
    title.color = ScreenStyle::kGold;
    auto& close = ScreenStyle::SecondaryButton(card, "soul/close", {area.w - kPad - 110, 12, 110, 52}, "關閉");
    close.Caption().SetFontSize(24);
    close.AddListener([&card] { card.SetVisible(false); });
    ScreenStyle::Text(card, "soul/note", {kPad, kTitleBand, area.w - 2 * kPad, kNoteHeight},
                      "每欄為一項屬性加上百分比；擲骰會取代原有的加成。", ScreenStyle::kSmallSize,
                      engine::Align::Center)
        .color = ScreenStyle::kMuted;

    auto& adapter = scene.Add<Soul_adapter>();
    adapter.StateString = kStateString;
    adapter.colorString = kColorString;
    adapter.slot_sprite = kFrames;
    adapter.Slot_color.fill(kPlainColor);

    const float top = kTitleBand + kNoteHeight + kGap;
    const float oddsTop = area.h - kPad - kOddsHeight;
    const float rowHeight = (oddsTop - kGap - top - 2 * kGap) / Soul_adapter::kSlots;
    for (int i = 0; i < Soul_adapter::kSlots; ++i)
        BuildSlot(card, {kPad, top + i * (rowHeight + kGap), area.w - 2 * kPad, rowHeight}, i, adapter);
    BuildOdds(card, {kPad, oddsTop, area.w - 2 * kPad, kOddsHeight}, adapter);
    adapter.Bind(Soul_adapter::View::Bind(card));

    card.SetVisible(false);
    card.onShown = [&adapter] { adapter.OnEnable(); };
    return {card, adapter};
}
