#include "crafting/DrawRates.h"

#include <string>

#include "content/CompoundMaterial.h"
#include "crafting/CompoundManager.h"
#include "crafting/DrawOdds.h"
#include "crafting/SkillDraw.h"
#include "engine/ViewBinding.h"
#include "engine/Bar.h"
#include "engine/Label.h"

std::string DrawRates::Percent(int outcomes, int total) {
    if (total <= 0) return "0%";
    // Half the divisor is added to round to the nearest tenth: 1 in 3 gives (1000 + 1) / 3 = 333,
    // shown as 33.3%.
    const long long tenths = (outcomes * 1000LL + total / 2) / total;
    const std::string whole = std::to_string(tenths / 10);
    return tenths % 10 == 0 ? whole + "%" : whole + "." + std::to_string(tenths % 10) + "%";
}

std::string DrawRates::TierText(int sum, int tier) {
    return Percent(DrawOdds::Outcomes(sum, tier), DrawOdds::Rolls(sum));
}

std::string DrawRates::PoolText(magicState element) {
    const std::string passive = "被動魔法池 ";
    if (element == magicState::無) return passive + Percent(1, 1) + "（結晶沒有屬性）";
    return std::string(magicStateName(element)) + "屬性魔法池 " +
           Percent(DrawOdds::kPoolRolls - DrawOdds::kPassiveRolls, DrawOdds::kPoolRolls) + "　" + passive +
           Percent(DrawOdds::kPassiveRolls, DrawOdds::kPoolRolls);
}

DrawRates::View DrawRates::View::Bind(engine::Control& root) {
    using engine::BoundControl;
    std::array<engine::Label*, kTiers> chances{};
    std::array<engine::Bar*, kTiers> bars{};
    for (int tier = 1; tier <= kTiers; ++tier) {
        const std::size_t row = static_cast<std::size_t>(tier - 1);
        chances[row] = &BoundControl<engine::Label>(root, "craft/rates-tier" + std::to_string(tier));
        bars[row] = &BoundControl<engine::Bar>(root, "craft/rates-bar" + std::to_string(tier));
    }
    return {BoundControl<engine::Control>(root, "craft/rates_panel"),
            BoundControl<engine::Label>(root, "craft/rates_materials"), chances, bars,
            BoundControl<engine::Label>(root, "craft/rates_pools")};
}

void DrawRates::Open() {
    const CompoundMaterial* a = manager_.slotA;
    const CompoundMaterial* b = manager_.slotB;
    if (!a || !b) return;
    const View& v = Controls();
    const int sum = a->Rare + b->Rare;
    v.materials.SetText(a->Materialname + " ＋ " + b->Materialname + "\n稀有度合計 " + std::to_string(sum));
    for (int tier = 1; tier <= kTiers; ++tier) {
        const std::size_t row = static_cast<std::size_t>(tier - 1);
        v.tierChance[row]->SetText(TierText(sum, tier));
        v.tierBar[row]->SetValue(static_cast<float>(DrawOdds::Outcomes(sum, tier)) /
                                 static_cast<float>(DrawOdds::Rolls(sum)));
    }
    v.pools.SetText(PoolText(SkillDraw::ElementOf(a->number)));
    v.panel.SetVisible(true);
}

void DrawRates::Close() { Controls().panel.SetVisible(false); }
