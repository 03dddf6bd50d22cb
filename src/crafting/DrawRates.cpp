#include "crafting/DrawRates.h"

#include <string>

#include "content/CompoundMaterial.h"
#include "crafting/CompoundManager.h"
#include "crafting/DrawOdds.h"
#include "engine/Bar.h"
#include "engine/Label.h"

std::string DrawRates::Percent(int outcomes, int total) {
    if (total <= 0) return "0%";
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

void DrawRates::Open() {
    const CompoundMaterial* a = manager_.slotA;
    const CompoundMaterial* b = manager_.slotB;
    if (!a || !b) return;
    const int sum = a->Rare + b->Rare;
    if (materials)
        materials->SetText(a->Materialname + " ＋ " + b->Materialname + "\n稀有度合計 " + std::to_string(sum));
    for (int tier = 1; tier <= kTiers; ++tier) {
        const std::size_t row = static_cast<std::size_t>(tier - 1);
        if (tierChance[row]) tierChance[row]->SetText(TierText(sum, tier));
        if (tierBar[row])
            tierBar[row]->SetValue(static_cast<float>(DrawOdds::Outcomes(sum, tier)) /
                                   static_cast<float>(DrawOdds::Rolls(sum)));
    }
    if (pools) pools->SetText(PoolText(CompoundManager::ElementOf(a->number)));
    if (panel) panel->SetVisible(true);
}

void DrawRates::Close() {
    if (panel) panel->SetVisible(false);
}
