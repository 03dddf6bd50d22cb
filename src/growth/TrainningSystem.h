#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Control;
class Label;
}  // namespace engine
class PlayerSys;

// The training panel's controls, seven kinds in the order of TrainningSystem::Kind: each kind's label,
// its line on the next level, its three price labels and its three buy buttons (sizes 1, 10, 50).
// Bind finds them all at once; none may be missing.
struct TrainningView {
    static constexpr int kSizes = 3;
    // Each kind's label: level, what it trains and its gain per 30 seconds.
    engine::Label *T_mana, *T_Hp, *T_Mp, *T_Stamina, *T_Speed, *T_Power, *T_Luk;
    // Each kind's three price labels, for 1, 10 and 50 levels.
    std::array<engine::Label*, kSizes> T_C_mana, T_C_Hp, T_C_Mp, T_C_Stamina, T_C_Speed, T_C_Power, T_C_Luk;
    // Each kind's line on what the next level pays every 30 seconds.
    std::array<engine::Label*, 7> T_next;
    engine::Button *U_mana_1, *U_mana_10, *U_mana_50;
    engine::Button *U_Hp_1, *U_Hp_10, *U_Hp_50;
    engine::Button *U_Mp_1, *U_Mp_10, *U_Mp_50;
    engine::Button *U_Stamina_1, *U_Stamina_10, *U_Stamina_50;
    engine::Button *U_Speed_1, *U_Speed_10, *U_Speed_50;
    engine::Button *U_Power_1, *U_Power_10, *U_Power_50;
    engine::Button *U_Luk_1, *U_Luk_10, *U_Luk_50;

    // Under `root`, kind k's "train/label-k" and "train/next-k", and for button id b = 3 x k + size its
    // "train/buy-b" and "train/price-b"; throws std::logic_error naming the first one missing.
    static TrainningView Bind(engine::Control& root);
};

// The training screen of the home screen: seven training kinds, each with a
// level bought with blue mana and a gain paid every 30 seconds while the home
// screen is open, shown or not. It owns the working copies of the seven levels
// (copied from and into the player record) and the two payout timers, and
// drives its panel's view; what a period pays is TrainingPayout's rule.
class TrainningSystem : public engine::Component {
public:
    // The kinds in the order of the buy buttons' ids (3 x kind + size).
    enum Kind { kMana, kHp, kMp, kStamina, kSpeed, kPower, kLuk, kKinds };
    static constexpr int kSizes = 3;
    static constexpr int kButtons = kKinds * kSizes;
    static constexpr double kPeriodSeconds = 30;
    // Levels bought by one tap of each size.
    static constexpr std::array<int, kSizes> kSizeLevels{1, 10, 50};

    // Working copies of the record's training levels.
    std::int32_t L_mana = 0, L_Hp = 0, L_Mp = 0, L_Stamina = 0, L_Speed = 0, L_Power = 0, L_Luk = 0;
    // The price of one level at the current level.
    std::int64_t C_mana = 0, C_Hp = 0, C_Mp = 0, C_Stamina = 0, C_Speed = 0, C_Power = 0, C_Luk = 0;
    const TrainningView view;
    // Seconds of game time towards the next payout: blue mana, and the six attributes. Double, so that
    // 1800 frames of 1/60 s make the 30 seconds a single-precision sum falls short of.
    double tenSecond = 0, hundredSecond = 0;
    PlayerSys* player = nullptr;

    static_assert(TrainningView::kSizes == kSizes && std::tuple_size_v<decltype(TrainningView::T_next)> == kKinds);

    explicit TrainningSystem(const TrainningView& view) : view(view) {}

    void OnOpen() override { Start(); }
    // The screen's start, once however often called: time scale 1, the record found, the
    // levels copied (CheckState) and the screen drawn (SetUI). The offline timer calls it
    // before its own check, which reads these levels.
    void Start();
    // Copies the seven levels from the record.
    void CheckState();
    // Labels, prices and the buttons' usable state; then the home screen's mana display.
    void SetUI();
    // Buys 1, 10 or 50 levels of a kind: `buttonID` = 3 x kind + size. Any other id does nothing.
    void UpLevel(int buttonID);
    // Copies the seven levels into the record (its file is written by the next payout).
    void SaveLevel();
    // The two 30-second payouts on the frame's game time.
    void Update() override;
    std::optional<double> DueIn() const override;

    std::int32_t Level(int kind) const;
    // The price of one level: 200 x level, 200 at level 0.
    static std::int64_t PriceOf(std::int64_t level);
    // What one 30-second period pays a kind at a level: 100 x level of blue mana,
    // 2 x level of hit or magic points, the level of the four other attributes.
    static std::int64_t GainOf(int kind, std::int64_t level);
    // What the level after `level` of a kind pays every 30 seconds, as its row shows it: "下一級：100 MANA".
    static std::string NextGainText(int kind, std::int64_t level);
    // Some kind's next level costs less than the record's blue mana, as its +1 button asks: worth a visit.
    static bool LevelAffordable(const PlayerSys& record);
    // Adds an amount to the record's field the kind trains (Bluemana, Hp, ...), held within its cap.
    static void AddGain(PlayerSys& record, int kind, std::int64_t amount);

private:
    // One kind's fields, record fields, controls and texts; kKindTable holds them in Kind order.
    struct KindView;
    friend struct TrainningView;
    static const KindView kKindTable[kKinds];

    void DrawKind(int index);
    // Blue mana: pays, saves the record and refreshes the home mana display.
    void PayMana();
    // The six attributes: pay, refresh the home attribute display, save the record and the offline timer.
    void PayAttributes();

    bool started_ = false;
};
