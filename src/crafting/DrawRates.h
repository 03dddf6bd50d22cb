#pragma once
#include <array>
#include <optional>
#include <string>

#include "content/magicState.h"
#include "engine/Component.h"

namespace engine {
class Bar;
class Control;
class Label;
}  // namespace engine
class CompoundManager;

// The rates panel of the crafting screen: for the two slotted materials, the
// chance of each tier and of the element's and the passive pool, counted off
// the same tables the draw rolls against (DrawOdds). It holds the controller
// (for the slots) and the panel's view, bound when the screen is built.
class DrawRates : public engine::Component {
public:
    static constexpr int kTiers = 5;

    // The panel's controls; every tier's label and bar is bound.
    struct View {
        engine::Control& panel;
        engine::Label& materials;
        std::array<engine::Label*, kTiers> tierChance;
        std::array<engine::Bar*, kTiers> tierBar;
        engine::Label& pools;

        // The crafting screen's rates panel under `root`.
        static View Bind(engine::Control& root);
    };

    explicit DrawRates(const CompoundManager& manager) : manager_(manager) {}

    // Once, when the screen is built, before it opens.
    void Bind(const View& view) { view_.emplace(view); }

    // Fills the panel for the slotted materials and shows it; nothing while a slot is empty.
    void Open();
    void Close();

    // A chance of `outcomes` in `total` as a percent, whole when exact, else with one decimal: 1 in 3 is "33.3%".
    static std::string Percent(int outcomes, int total);
    // The chance of a tier (1..5) at a rarity sum.
    static std::string TierText(int sum, int tier);
    // The pools a draw with slot A's element picks from, with their chances.
    static std::string PoolText(magicState element);

private:
    const View& Controls() const { return view_.value(); }

    const CompoundManager& manager_;
    std::optional<View> view_;
};
