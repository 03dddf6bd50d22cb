#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/MagicClass.h"
#include "crafting/CraftingHost.h"
#include "crafting/DrawRates.h"
#include "engine/Bar.h"

namespace {

// Ten of each material used: a fire one in slot A and a crystal in slot B give every sum 2..10.
std::map<std::string, long long> FireAndCrystals() {
    std::map<std::string, long long> stock;
    for (int n = 1200; n <= 1204; ++n) stock["M" + std::to_string(n)] = 10;
    for (int n = 1300; n <= 1304; ++n) stock["M" + std::to_string(n)] = 10;
    return stock;
}

class RatesPanel : public ::testing::TestWithParam<int> {};

// The panel against the draw itself: every outcome of the tier roll is drawn from the passive
// pool, whose class blocks are its tiers, and each tier's share must be what the panel says.
TEST_P(RatesPanel, ShowsTheShareOfEveryTierTheDrawGivesOverAllItsRolls) {
    const int sum = GetParam();
    // Slot A takes the highest grade it can and slot B the rest, which keeps both within 1 to 5. A
    // sum of 7 gives 5 and 2, materials 1204 and 1301.
    const int a = std::min(5, sum - 1), b = sum - a;
    CraftingHost h(FireAndCrystals());
    h.Open();
    h.Choose(0, 1199 + a);
    h.Choose(1, 1299 + b);
    h.Tap("craft/rates");
    ASSERT_TRUE(h.Shown("craft/rates_panel"));

    std::array<int, 5> drawn{};
    const int rolls = sum == 2 ? 1 : sum == 3 ? 2 : 100;
    for (int roll = 0; roll < rolls; ++roll) {
        h.Rolls(sum == 2 ? std::nullopt : std::optional<int>(roll), 0);
        // Calling the draw directly leaves the slots filled, so ten of each material are enough
        // for 100 draws and the slots can still be read below.
        h.manager->GatchaMagic();
        ++drawn[static_cast<std::size_t>(MagicClass::Of(h.manager->ResultMagic->magicId) - 1)];
    }
    for (int tier = 1; tier <= 5; ++tier) {
        const int count = drawn[static_cast<std::size_t>(tier - 1)];
        const std::string id = "craft/rates-tier" + std::to_string(tier);
        // The text is a percentage and the bar a fraction. One outcome of two reads "50%" beside a
        // bar at 0.5.
        EXPECT_EQ(h.TextOf(id), DrawRates::Percent(count, rolls)) << id;
        EXPECT_FLOAT_EQ(dynamic_cast<engine::Bar&>(h.Find("craft/rates-bar" + std::to_string(tier))).Value(),
                        static_cast<float>(count) / static_cast<float>(rolls));
    }
    EXPECT_EQ(h.TextOf("craft/rates_materials"), h.manager->slotA->Materialname + " ＋ " +
                                                     h.manager->slotB->Materialname + "\n稀有度合計 " +
                                                     std::to_string(sum));
}

// The end of Range is not included, so the sums run from 2 to 10.
INSTANTIATE_TEST_SUITE_P(Sums, RatesPanel, ::testing::Range(2, 11),
                         [](const auto& info) { return "Sum" + std::to_string(info.param); });

TEST(RatesPanelTexts, ReadAsThePlayerSeesThemForAnElementAndForACrystalInSlotA) {
    CraftingHost h(FireAndCrystals());
    h.Open();
    h.Tap("craft/rates");
    EXPECT_FALSE(h.Shown("craft/rates_panel")) << "nothing to show while a slot is empty";

    // Grade 4 and grade 1 make a sum of 5.
    h.Choose(0, 1203);
    h.Choose(1, 1300);
    h.Tap("craft/rates");
    const std::array<const char*, 5> sumFive{"31%", "29%", "40%", "0%", "0%"};
    for (int tier = 1; tier <= 5; ++tier)
        EXPECT_EQ(h.TextOf("craft/rates-tier" + std::to_string(tier)), sumFive[static_cast<std::size_t>(tier - 1)]);
    EXPECT_EQ(h.TextOf("craft/rates_pools"), "火屬性魔法池 66.7%　被動魔法池 33.3%");
    h.Tap("craft/rates_close");
    EXPECT_FALSE(h.Shown("craft/rates_panel"));

    // Slot B keeps its grade 1 crystal, so the sum is now 2 + 1 = 3.
    h.Choose(0, 1301);
    h.Tap("craft/rates");
    EXPECT_EQ(h.TextOf("craft/rates_pools"), "被動魔法池 100%（結晶沒有屬性）");
    EXPECT_EQ(h.TextOf("craft/rates-tier1"), "50%");
}

}  // namespace
