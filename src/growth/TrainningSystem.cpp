#include "growth/TrainningSystem.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/SaveTogether.h"
#include "engine/ViewBinding.h"
#include "growth/PlayerAdapter.h"
#include "growth/TimerStat.h"
#include "growth/TrainingRunClock.h"
#include "records/PlayerSys.h"
#include "records/Saturating.h"

struct TrainningSystem::KindView {
    std::int32_t TrainningSystem::*level;
    std::int64_t TrainningSystem::*price;
    engine::Label* TrainningView::*label;
    std::array<engine::Label*, kSizes> TrainningView::*prices;
    std::array<engine::Button* TrainningView::*, kSizes> buttons;
    std::int32_t PlayerSys::*recordLevel;  // where the record keeps the level
    std::int32_t PlayerSys::*trained;      // what a payout adds to
    std::int32_t cap;
    int gainPerLevel;
    const char* text;  // after "【LV." and the level, up to the gain
    const char* unit;  // after the gain
    const char* gainName;  // what the gain is, in the next level's line
};

namespace {
using T = TrainningSystem;
using V = TrainningView;
using P = PlayerSys;
}  // namespace

const TrainningSystem::KindView TrainningSystem::kKindTable[kKinds] = {
    {&T::L_mana, &T::C_mana, &V::T_mana, &V::T_C_mana, {&V::U_mana_1, &V::U_mana_10, &V::U_mana_50}, &P::L_mana,
     &P::Bluemana, P::kCurrencyCap, 100, " 】MANA提煉\n每 <color=yellow>30</color> 秒獲得 ", " MANA。", "MANA"},
    {&T::L_Hp, &T::C_Hp, &V::T_Hp, &V::T_C_Hp, {&V::U_Hp_1, &V::U_Hp_10, &V::U_Hp_50}, &P::L_hp, &P::Hp,
     P::kAttributeCap, 2, " 】生命強化訓練\n每 <color=yellow>30</color> 秒獲得 ", " 生命。", "生命"},
    {&T::L_Mp, &T::C_Mp, &V::T_Mp, &V::T_C_Mp, {&V::U_Mp_1, &V::U_Mp_10, &V::U_Mp_50}, &P::L_mp, &P::Mp,
     P::kAttributeCap, 2, " 】魔力強化訓練\n每 <color=yellow>30</color> 秒獲得 ", " 魔力。", "魔力"},
    {&T::L_Stamina, &T::C_Stamina, &V::T_Stamina, &V::T_C_Stamina,
     {&V::U_Stamina_1, &V::U_Stamina_10, &V::U_Stamina_50}, &P::L_stamina, &P::Stamina, P::kAttributeCap, 1,
     " 】耐力強化訓練\n每 <color=yellow>30</color> 秒獲得 ", " 耐力。", "耐力"},
    {&T::L_Speed, &T::C_Speed, &V::T_Speed, &V::T_C_Speed, {&V::U_Speed_1, &V::U_Speed_10, &V::U_Speed_50},
     &P::L_speed, &P::Speed, P::kAttributeCap, 1, " 】反應強化訓練\n每 <color=yellow>30</color> 秒獲得 ",
     " 反應。", "反應"},
    {&T::L_Power, &T::C_Power, &V::T_Power, &V::T_C_Power, {&V::U_Power_1, &V::U_Power_10, &V::U_Power_50},
     &P::L_power, &P::Power, P::kAttributeCap, 1, " 】熟練度強化訓練\n每 <color=yellow>30</color> 秒獲得 ",
     " 熟練度。", "熟練度"},
    {&T::L_Luk, &T::C_Luk, &V::T_Luk, &V::T_C_Luk, {&V::U_Luk_1, &V::U_Luk_10, &V::U_Luk_50}, &P::L_luk, &P::Luk,
     P::kAttributeCap, 1, " 】幸運強化訓練\n每 <color=yellow>30</color> 秒獲得 ", " 幸運。", "幸運"},
};

void TrainningSystem::Start() {
    if (started_) return;
    started_ = true;
    // A battle passive may have left the game running at double speed.
    GetEngine().Time().timeScale = 1;
    player = GetEngine().Find<PlayerSys>();
    CheckState();
    SetUI();
}

void TrainningSystem::CheckState() {
    if (!player) return;
    // A level below 0 (an edited file) would make training cost and pay negative amounts.
    for (const KindView& kind : kKindTable) this->*kind.level = std::max(0, player->*kind.recordLevel);
}

void TrainningSystem::SetUI() {
    for (int kind = 0; kind < kKinds; ++kind) DrawKind(kind);
    if (auto* home = GetEngine().Find<PlayerAdapter>()) home->ManaUI();
}

void TrainningSystem::DrawKind(int index) {
    const KindView& kind = kKindTable[index];
    const std::int64_t level = this->*kind.level;
    const std::int64_t price = PriceOf(level);
    this->*kind.price = price;
    (view.*kind.label)
        ->SetText("【LV." + std::to_string(level) + kind.text + engine::NumberText::Grouped(level * kind.gainPerLevel) +
                  kind.unit);
    view.T_next[static_cast<std::size_t>(index)]->SetText(NextGainText(index, level));
    const std::int64_t mana = player ? player->Bluemana : 0;
    for (int size = 0; size < kSizes; ++size) {
        const std::int64_t cost = price * kSizeLevels[size];
        (view.*kind.prices)[static_cast<std::size_t>(size)]->SetText(engine::NumberText::Grouped(cost));
        // Only a price strictly below the balance can be bought.
        (view.*kind.buttons[static_cast<std::size_t>(size)])->SetInteractable(cost < mana);
    }
}

// Id 7, for example, is kind 7 / 3 = 2 (kMp) and size 7 % 3 = 1, so 10 levels.
void TrainningSystem::UpLevel(int buttonID) {
    if (buttonID < 0 || buttonID >= kButtons || !player) return;
    const KindView& kind = kKindTable[buttonID / kSizes];
    const int size = buttonID % kSizes;
    // No price check: a button is usable only while its price is below the balance.
    AddCapped(player->Bluemana, -PriceOf(this->*kind.level) * kSizeLevels[size], PlayerSys::kCurrencyCap);
    // Must follow the charge, which uses the old level for the whole batch: 10 levels at level 5
    // cost 200 x 5 x 10 = 10000.
    AddCapped(this->*kind.level, kSizeLevels[size]);
    // The redraw disables buttons the lowered balance no longer covers, which the next purchase
    // relies on.
    SetUI();
    SaveLevel();
}

void TrainningSystem::SaveLevel() {
    if (!player) return;
    for (const KindView& kind : kKindTable) player->*kind.recordLevel = this->*kind.level;
}

void TrainningSystem::Update() {
    const double frame = GetEngine().Time().deltaTime;
    tenSecond += frame;
    hundredSecond += frame;
    const bool mana = tenSecond >= kPeriodSeconds;
    const bool attributes = hundredSecond >= kPeriodSeconds;
    if (!mana && !attributes) return;
    // A period's payouts and the moment of training they move are saved as one.
    engine::SaveTogether together(GetEngine().Data());
    if (mana) {
        tenSecond = 0;
        PayMana();
    }
    if (attributes) {
        hundredSecond = 0;
        // Paid live up to now: only the time after this counts as spent on other screens.
        TrainingRunClock::Summon(GetEngine()).paidUpTo = GetEngine().Time().unscaledTime;
        PayAttributes();
    }
}

// The timer further along decides: at 12 and 20 seconds the next payout is due in 10. An overdue
// one gives 0, not a negative wait.
std::optional<double> TrainningSystem::DueIn() const {
    return std::max(0.0, kPeriodSeconds - std::max(tenSecond, hundredSecond));
}

void TrainningSystem::PayMana() {
    if (!player) return;
    AddGain(*player, kMana, GainOf(kMana, L_mana));
    player->Savestate();
    if (auto* home = GetEngine().Find<PlayerAdapter>()) home->ManaUI();
}

void TrainningSystem::PayAttributes() {
    if (!player) return;
    engine::SaveTogether together(GetEngine().Data());
    for (int kind = kHp; kind < kKinds; ++kind) AddGain(*player, kind, GainOf(kind, Level(kind)));
    if (auto* home = GetEngine().Find<PlayerAdapter>()) home->玩家屬性();
    player->Savestate();
    if (auto* timer = GetEngine().Find<TimerStat>()) timer->SaveTime();
}

std::int32_t TrainningSystem::Level(int kind) const {
    return kind >= 0 && kind < kKinds ? this->*kKindTable[kind].level : 0;
}

TrainningView TrainningView::Bind(engine::Control& root) {
    TrainningView view{};
    for (int kind = 0; kind < TrainningSystem::kKinds; ++kind) {
        const TrainningSystem::KindView& table = TrainningSystem::kKindTable[kind];
        const std::string suffix = std::to_string(kind);
        view.*table.label = &engine::BoundControl<engine::Label>(root, "train/label-" + suffix);
        view.T_next[static_cast<std::size_t>(kind)] = &engine::BoundControl<engine::Label>(root, "train/next-" + suffix);
        for (int size = 0; size < kSizes; ++size) {
            const std::string id = std::to_string(kSizes * kind + size);
            view.*table.buttons[static_cast<std::size_t>(size)] =
                &engine::BoundControl<engine::Button>(root, "train/buy-" + id);
            (view.*table.prices)[static_cast<std::size_t>(size)] =
                &engine::BoundControl<engine::Label>(root, "train/price-" + id);
        }
    }
    return view;
}

// Level 0 is priced as level 1, otherwise the first level would be free.
std::int64_t TrainningSystem::PriceOf(std::int64_t level) { return 200 * std::max<std::int64_t>(level, 1); }

// The 64-bit level keeps the product from overflowing at high 32-bit levels.
std::int64_t TrainningSystem::GainOf(int kind, std::int64_t level) {
    return kind >= 0 && kind < kKinds ? kKindTable[kind].gainPerLevel * level : 0;
}

std::string TrainningSystem::NextGainText(int kind, std::int64_t level) {
    if (kind < 0 || kind >= kKinds) return "";
    return "下一級：" + engine::NumberText::Grouped(GainOf(kind, level + 1)) + " " + kKindTable[kind].gainName;
}

bool TrainningSystem::LevelAffordable(const PlayerSys& record) {
    return std::any_of(std::begin(kKindTable), std::end(kKindTable), [&record](const KindView& kind) {
        return PriceOf(std::max(0, record.*kind.recordLevel)) < record.Bluemana;
    });
}

// Changes the record in memory only; callers save it once after adding their gains.
void TrainningSystem::AddGain(PlayerSys& record, int kind, std::int64_t amount) {
    if (kind < 0 || kind >= kKinds) return;
    AddCapped(record.*kKindTable[kind].trained, amount, kKindTable[kind].cap);
}
