#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Control;
class Image;
class Label;
}  // namespace engine
class PlayerSys;
class Soul_system;

// The soul screen's controller: sells the unlock of each of the three soul
// slots for blue mana and the two dice that fill a slot with a random bonus
// (the blue-mana die with small values, the red-crystal die with large ones),
// and keeps the slot texts, frames and buttons in step with the soul record.
// It holds the slots' controls, bound when the screen is built, and the texts
// the scene supplies; the records are found again each time the panel is shown.
class Soul_adapter : public engine::Component {
public:
    static constexpr int kSlots = 3;
    static constexpr int kKinds = 8;  // 0 locked, 1 empty, 2..7 Hp, Mp, Stamina, Speed, Power, Luk
    static constexpr int kTiers = 5;
    static constexpr std::int32_t kUnlockPrice[kSlots] = {10000, 100000, 1000000};

    // A band of a die's draw: draws up to `lastRoll` give this grade.
    struct Grade {
        const char* name;
        int lastRoll;
        int low, high;  // the values it gives, both ends included
    };
    // One die: its price in one currency and its draw from firstRoll to the last grade's lastRoll.
    struct Die {
        std::int32_t price;
        std::int32_t PlayerSys::*currency;
        int firstRoll;
        std::array<Grade, 3> grades;
    };
    static const Die kBlueDie;
    static const Die kRedDie;

    // One slot's controls: its state text, lock picture and tier frame, its two dice and its unlock offer.
    struct Slot {
        engine::Label& slot;
        engine::Control& lock_pic;
        engine::Image& slot_image;
        engine::Button& Bluebutton;
        engine::Button& Redbutton;
        engine::Button& unlock_button;
    };
    // The controls the controller drives, slot by slot.
    struct View {
        std::array<Slot, kSlots> slots;

        // Slot N's "soul/slot-N", "soul/lock-N", "soul/frame-N", "soul/blue-N", "soul/red-N" and
        // "soul/unlock-N" under `root`; throws std::logic_error naming the first one missing.
        static View Bind(engine::Control& root);
    };

    // Once, when the screen is built, before it opens.
    void Bind(const View& view) { view_.emplace(view); }
    const View& Controls() const { return view_.value(); }

    Soul_system* soul = nullptr;
    PlayerSys* ps = nullptr;

    // The scene's texts.
    std::array<std::string, kKinds> StateString;
    std::array<std::string, kTiers> colorString;
    std::array<std::string, kSlots> Slot_color;
    std::array<std::string, kTiers> slot_sprite;

    // The panel was shown: finds both records again, then CheckButton and SetText.
    void OnEnable();
    void Unlock(int slotid);
    void Dice_BLUE_MANA_Soul(int Slotid);
    void Dice_RED_MANA_Soul(int Slotid);
    // Stores the kind and value in the slot, saves both records and refreshes this screen and the home screen.
    void SetSoul(int slotid_, int 屬性項目, int 數值);
    // Which offers and dice are shown and which the player can pay for.
    void CheckButton();
    void SetText();
    // Picks the slot's colour tag and frame by the value's tier.
    void SetColorString(int slotid, float soul_percent);

    // The tier of a value, or -1 when it lies in none.
    static int TierOf(float soul_percent);
    // The grade a draw of the die gives.
    static const Grade& GradeOf(const Die& die, int roll);

private:
    void Roll(const Die& die, int slotid);
    int KindOf(int slotid) const;
    int ValueOf(int slotid) const;
    void RefreshHome();

    std::optional<View> view_;
};
