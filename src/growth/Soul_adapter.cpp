#include "growth/Soul_adapter.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "engine/SaveTogether.h"
#include "engine/ViewBinding.h"
#include "growth/PlayerAdapter.h"
#include "records/PlayerSys.h"
#include "records/Saturating.h"
#include "records/Soul_system.h"

// Draws run from 1 to 100: 1..59 give the first grade, 60..89 the second and 90..100 the third, so
// 59, 30 and 11 chances in 100.
const Soul_adapter::Die Soul_adapter::kBlueDie{
    15000, &PlayerSys::Bluemana, 1, {{{"一般", 59, 1, 10}, {"良好", 89, 11, 20}, {"稀有", 100, 21, 40}}}};
// Draws start at 0 here, which makes 101 of them: 0..44, 45..89 and 90..100, or 45, 45 and 11
// chances in 101.
const Soul_adapter::Die Soul_adapter::kRedDie{
    50000, &PlayerSys::Redmana, 0, {{{"稀有", 44, 21, 40}, {"傳奇", 89, 41, 120}, {"神話", 100, 121, 250}}}};

namespace {

using SoulField = std::int32_t Soul_system::*;

// Indexed by slot like kValueFields below; both must keep the same order or a slot would pair its
// kind with another slot's value.
constexpr SoulField kKindFields[Soul_adapter::kSlots] = {&Soul_system::Soul1, &Soul_system::Soul2,
                                                         &Soul_system::Soul3};
constexpr SoulField kValueFields[Soul_adapter::kSlots] = {&Soul_system::Soul1_, &Soul_system::Soul2_,
                                                          &Soul_system::Soul3_};

constexpr const char* kUnlockText[Soul_adapter::kSlots] = {
    "花<color=#4DFFFF> 10000瑪娜 </color>解鎖<color=yellow> 欄位1</color>",
    "花<color=#4DFFFF> 100,000瑪娜 </color>解鎖<color=yellow> 欄位2</color>",
    "花<color=#4DFFFF> 1,000,000瑪娜 </color>解鎖<color=yellow> 欄位3</color>",
};
constexpr const char* kEmptyText = " - ";

// The tiers' value bands, tested in order, the first match wins. Tier 0 excludes
// its lower end (0 is no bonus); the others include it, so 10 and 20 fall in tier 0 and 1.
struct TierBand {
    float low, below;
};
// The order settles the overlaps: 40 fits both the third and the fourth band and gets tier 2. From
// 251 up no band matches.
constexpr TierBand kTierBands[Soul_adapter::kTiers] = {{0, 11}, {10, 21}, {20, 41}, {40, 121}, {120, 251}};

bool ValidSlot(int slotid) { return slotid >= 0 && slotid < Soul_adapter::kSlots; }

Soul_adapter::Slot BindSlot(engine::Control& root, int slotid) {
    using engine::BoundControl;
    const std::string n = std::to_string(slotid);
    return {BoundControl<engine::Label>(root, "soul/slot-" + n),  BoundControl<engine::Control>(root, "soul/lock-" + n),
            BoundControl<engine::Image>(root, "soul/frame-" + n), BoundControl<engine::Button>(root, "soul/blue-" + n),
            BoundControl<engine::Button>(root, "soul/red-" + n),  BoundControl<engine::Button>(root, "soul/unlock-" + n)};
}

}  // namespace

Soul_adapter::View Soul_adapter::View::Bind(engine::Control& root) {
    static_assert(kSlots == 3);
    return {{BindSlot(root, 0), BindSlot(root, 1), BindSlot(root, 2)}};
}

void Soul_adapter::OnEnable() {
    soul = GetEngine().Find<Soul_system>();
    ps = GetEngine().Find<PlayerSys>();
    CheckButton();
    SetText();
}

void Soul_adapter::Unlock(int slotid) {
    if (!soul || !ps) return;
    engine::SaveTogether together(GetEngine().Data());
    if (ValidSlot(slotid)) {
        soul->*kKindFields[slotid] = 1;
        ps->Bluemana = SaturatingAdd(ps->Bluemana, -std::int64_t{kUnlockPrice[slotid]});
        ps->Savestate();
        CheckButton();
        // The home screen's blue mana chip shows the price paid at once.
        if (auto* home = GetEngine().Find<PlayerAdapter>()) home->ManaUpdate();
    }
    SetText();
    soul->SaveSoul();
}

void Soul_adapter::Dice_BLUE_MANA_Soul(int Slotid) { Roll(kBlueDie, Slotid); }

void Soul_adapter::Dice_RED_MANA_Soul(int Slotid) { Roll(kRedDie, Slotid); }

void Soul_adapter::Roll(const Die& die, int slotid) {
    if (!soul || !ps) return;
    engine::SaveTogether together(GetEngine().Data());
    ps->*die.currency = SaturatingAdd(ps->*die.currency, -std::int64_t{die.price});
    engine::Random& random = GetEngine().GetRandom();
    const Grade& grade = GradeOf(die, random.Range(die.firstRoll, die.grades.back().lastRoll + 1));
    GetEngine().GetLog().Write(grade.name);
    const int kind = random.Range(2, kKinds);
    const int value = random.Range(grade.low, grade.high + 1);
    SetSoul(slotid, kind, value);
}

// Needs the grades in ascending lastRoll, as the first one that reaches the roll wins. A roll
// beyond the last bound gets the last grade.
const Soul_adapter::Grade& Soul_adapter::GradeOf(const Die& die, int roll) {
    for (const Grade& grade : die.grades)
        if (roll <= grade.lastRoll) return grade;
    return die.grades.back();
}

void Soul_adapter::SetSoul(int slotid_, int 屬性項目, int 數值) {
    if (!soul) return;
    engine::SaveTogether together(GetEngine().Data());
    if (ValidSlot(slotid_)) {
        soul->*kKindFields[slotid_] = 屬性項目;
        soul->*kValueFields[slotid_] = 數值;
    }
    soul->SaveSoul();
    SetText();
    if (ps) ps->Savestate();
    CheckButton();
    RefreshHome();
}

void Soul_adapter::RefreshHome() {
    PlayerAdapter* home = GetEngine().Find<PlayerAdapter>();
    if (!home) return;
    home->ManaUpdate();
    home->玩家屬性();
}

void Soul_adapter::CheckButton() {
    if (!soul || !ps) return;
    for (int i = 0; i < kSlots; ++i) {
        const Slot& controls = Controls().slots[i];
        const bool locked = KindOf(i) == 0;
        controls.Bluebutton.SetVisible(!locked);
        controls.Redbutton.SetVisible(!locked);
        controls.unlock_button.SetVisible(locked);
        if (locked) controls.unlock_button.SetInteractable(ps->Bluemana >= kUnlockPrice[i]);
    }
    const bool blue = ps->Bluemana >= kBlueDie.price;
    const bool red = ps->Redmana >= kRedDie.price;
    for (const Slot& controls : Controls().slots) {
        controls.Bluebutton.SetInteractable(blue);
        GetEngine().GetLog().Write(blue ? "按鈕打開" : "按鈕關閉");
        controls.Redbutton.SetInteractable(red);
    }
}

void Soul_adapter::SetText() {
    if (!soul) return;
    for (int i = 0; i < kSlots; ++i) {
        const Slot& controls = Controls().slots[i];
        const int kind = KindOf(i);
        std::string text;
        if (kind == 0) {
            text = kUnlockText[i];
        } else if (kind == 1) {
            controls.lock_pic.SetVisible(false);
            text = kEmptyText;
        } else if (kind >= 2) {
            controls.lock_pic.SetVisible(false);
            const int value = ValueOf(i);
            SetColorString(i, static_cast<float>(value));
            // A kind beyond the table (a hand-edited file) shows its value without a caption.
            const std::string& caption = kind < kKinds ? StateString[kind] : std::string();
            text = caption + Slot_color[i] + engine::NumberText::Grouped(value) + "</color>%";
        } else {
            continue;  // a negative kind is no state the screen knows; its text stays
        }
        controls.slot.SetText(std::move(text));
    }
}

void Soul_adapter::SetColorString(int slotid, float soul_percent) {
    const int tier = TierOf(soul_percent);
    if (tier < 0 || !ValidSlot(slotid)) return;
    Slot_color[slotid] = colorString[tier];
    Controls().slots[slotid].slot_image.SetSource(slot_sprite[tier]);
}

int Soul_adapter::TierOf(float soul_percent) {
    for (int tier = 0; tier < kTiers; ++tier) {
        const TierBand& band = kTierBands[tier];
        const bool above = tier == 0 ? soul_percent > band.low : soul_percent >= band.low;
        if (above && soul_percent < band.below) return tier;
    }
    return -1;
}

// Like ValueOf, needs soul to be set and the slot in range; callers check both.
int Soul_adapter::KindOf(int slotid) const { return soul->*kKindFields[slotid]; }

int Soul_adapter::ValueOf(int slotid) const { return soul->*kValueFields[slotid]; }
