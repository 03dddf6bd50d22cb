#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "crafting/CraftingHost.h"

namespace {

using M = CraftingHost;

engine::Animator& DrawAnimation(CraftingHost& h) { return h.manager->Controls().drawanim; }

TEST(CraftingScreenOpening, ShowsEachHeldMaterialWithItsStockAndTheRestAsUnknown) {
    CraftingHost h({{"M1201", 7}, {"M1304", 1}});
    h.player->gender = 1;
    h.player->Bluemana = 4321;
    h.player->Redmana = 12;
    h.Open();

    EXPECT_EQ(h.TextOf(M::Mat(1201)), "火元素R2");
    EXPECT_EQ(h.TextOf(M::Mat(1201) + "_amount"), "-7-   ");
    EXPECT_TRUE(h.Find(M::Mat(1201)).Interactable());
    EXPECT_EQ(h.TextOf(M::Mat(1304)), "彩虹結晶R5");
    EXPECT_EQ(h.TextOf(M::Mat(1304) + "_amount"), "-1-   ");
    EXPECT_EQ(h.TextOf(M::Mat(1200)), "???");
    EXPECT_EQ(h.TextOf(M::Mat(1200) + "_amount"), "");
    EXPECT_FALSE(h.Find(M::Mat(1200)).Interactable());
    EXPECT_EQ(dynamic_cast<engine::Image&>(h.Find("craft/portrait")).Source(), "art/player/player_female_portrait.svg");
    EXPECT_TRUE(h.t.HasLine("已經閱讀資源了。"));
    EXPECT_EQ(h.TextOf("status/bluemana"), "4,321");
    EXPECT_EQ(h.TextOf("status/redmana"), "12");
    EXPECT_FALSE(h.Shown("craft/draw1"));
    EXPECT_FALSE(h.Shown("craft/draw10"));
}

TEST(CraftingScreenOpening, GroupsTheMaterialsByElementOneRowEachGradesLeftToRight) {
    CraftingHost h;
    h.Open();
    // Each row holds five consecutive numbers in order of grade, so the wind row starting at 1210
    // has its grade 4 at 1213.
    const std::vector<std::pair<int, std::string>> rows{
        {1200, "fire"}, {1205, "water"}, {1210, "wind"}, {1215, "earth"}, {1220, "light"}, {1225, "dark"}, {1300, ""}};
    float previousRow = 0;
    for (const auto& [first, element] : rows) {
        auto& icon = dynamic_cast<engine::Image&>(h.Find("craft/row-icon-" + std::to_string(first)));
        EXPECT_EQ(icon.Source(), element.empty() ? "art/crafting/crystal.svg" : "art/elements/" + element + ".svg");
        const engine::Rect iconAt = icon.ScreenRect();
        EXPECT_GT(iconAt.y, previousRow);
        previousRow = iconAt.y;
        // Starting from the icon's own x, the first grade must begin to the right of the icon's
        // left edge, and each later grade to the right of the one before.
        float previousX = iconAt.x;
        for (int grade = 0; grade < 5; ++grade) {
            const engine::Rect at = h.Find(M::Mat(first + grade)).ScreenRect();
            // Together the two checks ask that button and icon overlap in height. With an icon
            // from y 100 to 140, a button from 130 to 170 passes and one from 140 to 180 fails.
            EXPECT_LT(at.y, iconAt.y + iconAt.h) << first + grade << " shares its element's row";
            EXPECT_GT(at.y + at.h, iconAt.y) << first + grade;
            EXPECT_GT(at.x, previousX) << first + grade;
            previousX = at.x;
            EXPECT_EQ(h.Material(first + grade).myMaterial->Rare, grade + 1);
        }
    }
}

TEST(CraftingScreenSlots, ASecondMaterialForSlotAFreesTheFirstAndBothSlotsShowTheDrawControls) {
    CraftingHost h({{"M1200", 3}, {"M1205", 4}, {"M1300", 2}});
    h.Open();
    ButtonMaterial& fire = h.Material(1200);
    ButtonMaterial& water = h.Material(1205);

    h.Tap(M::Mat(1200));  // slot A is the one chosen when the screen opens
    EXPECT_EQ(h.TextOf("craft/slot-a_text"), "火元素R1");
    EXPECT_FALSE(fire.Controls().mybut.Interactable());
    EXPECT_EQ(fire.Controls().mybut.tint, fire.green);
    EXPECT_EQ(fire.Controls().mybut.disabledTint, fire.green) << "it cannot be tapped, yet must not look like an empty stock";
    EXPECT_FALSE(h.Shown("craft/draw1"));

    h.Tap(M::Mat(1205));
    EXPECT_EQ(h.TextOf("craft/slot-a_text"), "水元素R1");
    EXPECT_EQ(h.manager->slotAbut, &water);
    EXPECT_TRUE(fire.Controls().mybut.Interactable());
    EXPECT_EQ(fire.Controls().mybut.tint, fire.normal);
    EXPECT_EQ(water.Controls().mybut.tint, water.green);
    EXPECT_FALSE(h.Shown("craft/draw1"));

    h.Choose(1, 1300);
    EXPECT_EQ(h.TextOf("craft/slot-b_text"), "脆弱結晶R1");
    EXPECT_EQ(h.TextOf("craft/slot-a_text"), "水元素R1");
    EXPECT_TRUE(h.Shown("craft/draw1"));
    EXPECT_TRUE(h.Shown("craft/draw10"));

    h.Tap(M::Mat(1205));  // slotted, so it cannot fill slot B as well
    EXPECT_EQ(h.manager->slotB->number, 1300);
}

// The stocks of the materials in slots A and B, and whether the ten-draw button can then be
// tapped.
struct GateCase {
    int stockA, stockB;
    bool tenDraws;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter in its messages.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.stockA << " and " << c.stockB; }

class TenDrawGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(TenDrawGate, TenDrawsNeedTenOfEachMaterialWhileASingleDrawNeedsOne) {
    const GateCase& c = GetParam();
    CraftingHost h({{"M1210", c.stockA}, {"M1301", c.stockB}});
    h.Open();
    h.Choose(0, 1210);
    h.Choose(1, 1301);
    EXPECT_TRUE(h.Find("craft/draw1").Interactable());
    // A short stock leaves the button visible and only stops it from being tapped.
    EXPECT_TRUE(h.Shown("craft/draw10"));
    EXPECT_EQ(h.Find("craft/draw10").Interactable(), c.tenDraws);
}

// The shortage sits in slot B once and in slot A once, so a gate that looked at one slot alone
// would fail a case.
INSTANTIATE_TEST_SUITE_P(Stocks, TenDrawGate,
                         ::testing::Values(GateCase{10, 10, true}, GateCase{10, 9, false}, GateCase{9, 10, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs each to be unique, as in A10B9.
                             return "A" + std::to_string(info.param.stockA) + "B" + std::to_string(info.param.stockB);
                         });

TEST(CraftingScreenDraw, ASingleDrawFromTheLastItemSpendsBothEmptiesTheSlotsAndRevealsTheSkill) {
    CraftingHost h({{"M1203", 1}, {"M1302", 5}});
    h.Open();
    h.Choose(0, 1203);
    h.Choose(1, 1302);
    h.Rolls(0, 1, 7);  // sum 7, roll 0: tier 4, fire's index 7
    const std::size_t before = h.t.audio.Played().size();

    h.Tap("craft/draw1");

    EXPECT_EQ(h.TextOf(M::Mat(1203)), "???");
    EXPECT_EQ(h.TextOf(M::Mat(1203) + "_amount"), "-0-   ");
    EXPECT_FALSE(h.Find(M::Mat(1203)).Interactable());
    EXPECT_EQ(h.TextOf(M::Mat(1302) + "_amount"), "-4-   ");
    EXPECT_TRUE(h.Find(M::Mat(1302)).Interactable());
    EXPECT_EQ(h.SavedStock(1203), 0);
    EXPECT_EQ(h.SavedStock(1302), 4);
    EXPECT_EQ(h.SavedStock(1016), 1);
    EXPECT_EQ(h.TextOf("craft/slot-a_text"), "");
    EXPECT_EQ(h.TextOf("craft/slot-b_text"), "");
    EXPECT_EQ(h.manager->slotAbut, nullptr);
    EXPECT_FALSE(h.Shown("craft/draw1"));
    EXPECT_FALSE(h.Shown("craft/draw10"));
    EXPECT_EQ(DrawAnimation(h).CurrentState(), "Getmagic");
    EXPECT_EQ(DrawAnimation(h).Speed(), 1);
    EXPECT_FALSE(h.Shown("craft/result")) << "decided at once, shown at the reveal";

    h.t.Run(M::kReveal);
    EXPECT_TRUE(h.Shown("craft/result"));
    EXPECT_EQ(h.TextOf("craft/result_name"), M::Content().FindSkill(1016)->Magicname);
    EXPECT_EQ(h.TextOf("craft/result_text"), M::Content().FindSkill(1016)->Description);
    EXPECT_EQ(h.TextOf("craft/result_new"), "<color=#FFD479>新魔法！</color>");
    EXPECT_EQ(h.TextOf("craft/result_class"), "第3階　火屬性　主動魔法");
    EXPECT_EQ(h.TextOf("craft/result_figures"), "MP 10＋上限4% ／ 威力 45");
    EXPECT_EQ(h.manager->Controls().ResultmagicName.color, DrawPresenter::ClassColor(3));
    EXPECT_EQ(h.TextOf("craft/continue"), "確定");
    // The tap, the opening, the magic at work and the new skill's reveal.
    EXPECT_EQ(h.EffectsSince(before), (std::vector<int>{1, 2, 3, 4}));

    h.Tap("craft/continue");
    EXPECT_FALSE(h.Shown("craft/run"));
    EXPECT_FALSE(h.Shown("craft/summary"));
    EXPECT_EQ(DrawAnimation(h).CurrentState(), "Getmagic_idle");
}

TEST(CraftingScreenDraw, WhileARunPlaysTheScreenUnderItTakesNoTaps) {
    CraftingHost h({{"M1200", 2}, {"M1300", 2}, {"M1301", 2}});
    h.Open();
    h.Choose(0, 1200);
    h.Choose(1, 1300);
    // Two grade 1 materials sum to 2, which makes no tier roll, hence the nullopt. The pool roll
    // of 0 takes the passive pool.
    h.Rolls(std::nullopt, 0);
    h.Tap("craft/draw1");
    // Both taps come before any time has run, while the draw is still playing over the screen.
    h.Tap(M::Mat(1301));
    h.Tap("craft/home");
    h.t.Run(1);
    EXPECT_EQ(h.TextOf("craft/slot-a_text"), "");
    EXPECT_EQ(h.t.engine.CurrentScene()->Number(), 4);
}

// Ten draws of fire R3 over water R3 (sum 6): each roll, the pool roll and the index, and what the player had.
struct PlannedDraw {
    int roll, pool, index;
    int id;
    // False for 1009, which the tests hold from the start, and for the second 1015, which the draw
    // before it has just won.
    bool newSkill;
};
// At a sum of 6, rolls 0 to 49 give tier 3, 50 to 73 tier 2 and 74 to 99 tier 1, and a pool roll
// of 0 means passive. So {50, 0, 12} is a tier 2 passive at index 12, skill 1001.
const std::vector<PlannedDraw> kTenDraws{
    {0, 1, 6, 1015, true},    {0, 2, 6, 1015, false},   {50, 0, 12, 1001, true},   {99, 2, 0, 1009, false},
    {74, 0, 0, 1003, true},   {74, 0, 1, 1100, true},   {74, 0, 2, 1101, true},    {74, 0, 3, 1102, true},
    {74, 0, 4, 1103, true},   {74, 0, 5, 1104, true},
};

void ExpectSummary(CraftingHost& h) {
    ASSERT_TRUE(h.Shown("craft/summary"));
    const std::vector<std::string> notes{
        "<color=#FFD479>新魔法！</color>", "<color=blue>+50,000</color> 瑪娜\n<color=red>+2,000</color> 紅晶",
        "<color=#FFD479>新魔法！</color>", "<color=blue>+10,000</color> 瑪娜"};
    for (std::size_t i = 0; i < kTenDraws.size(); ++i) {
        const std::string row = "craft/summary-" + std::to_string(i + 1);
        const MagicMaterial* skill = M::Content().FindSkill(kTenDraws[i].id);
        EXPECT_EQ(h.TextOf(row), skill->Magicname) << row;
        EXPECT_EQ(h.TextOf(row + "_note"), i < notes.size() ? notes[i] : notes[0]) << row;
    }
    EXPECT_EQ(h.TextOf("craft/summary-3_class"), "第2階");
    EXPECT_EQ(h.TextOf("status/bluemana"), "60,500");  // 500 to start, two duplicates converted
    EXPECT_EQ(h.TextOf("status/redmana"), "2,000");
}

TEST(CraftingScreenDraw, ATenDrawRunSpendsAndSavesEveryDrawThenListsTheTenResults) {
    CraftingHost h({{"M1202", 12}, {"M1207", 10}, {"M1009", 1}});
    h.Open();
    h.Choose(0, 1202);
    h.Choose(1, 1207);
    // The numbers for all ten draws are laid out in advance and used up in this order, three to a
    // draw.
    for (const PlannedDraw& d : kTenDraws) h.Rolls(d.roll, d.pool, d.index);

    h.Tap("craft/draw10");
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Checked before time runs, since each draw is spent and saved when it starts and not at
        // its reveal. While the third plays, the stocks are already 9 and 7.
        EXPECT_EQ(h.SavedStock(1202), 12 - n);
        EXPECT_EQ(h.SavedStock(1207), 10 - n);
        EXPECT_EQ(DrawAnimation(h).Speed(), n < 10 ? 3 : 1);
        EXPECT_EQ(h.manager->slotA != nullptr, n < 10) << "the slots stay filled until the last draw";
        h.t.Run(M::kReveal);
        ASSERT_TRUE(h.Shown("craft/result"));
        EXPECT_EQ(h.TextOf("craft/result_name"), M::Content().FindSkill(kTenDraws[n - 1].id)->Magicname);
        EXPECT_EQ(h.TextOf("craft/result_count"), "第 " + std::to_string(n) + " / 10 次");
        EXPECT_EQ(h.TextOf("craft/continue"), n < 10 ? "繼續" : "確定");
        EXPECT_EQ(h.sound->pNumber, kTenDraws[n - 1].newSkill ? 4 : 5);
        // Up to the ninth result this tap starts the next draw, and at the tenth it ends the run
        // and brings up the summary.
        h.Tap("craft/continue");
    }
    EXPECT_EQ(h.TextOf("craft/slot-a_text"), "");
    EXPECT_FALSE(h.Shown("craft/draw10"));
    EXPECT_EQ(DrawAnimation(h).CurrentState(), "Getmagic_idle");
    EXPECT_EQ(h.TextOf(M::Mat(1207)), "???");
    EXPECT_EQ(h.TextOf(M::Mat(1202) + "_amount"), "-2-   ");
    ExpectSummary(h);

    h.Tap("craft/summary_close");
    EXPECT_FALSE(h.Shown("craft/run"));
}

TEST(CraftingScreenSkip, WithTheSwitchOnTenDrawsAreMadeAtOnceAndListed) {
    // The stock and rolls match those of the animated run, so ExpectSummary holds for both.
    CraftingHost h({{"M1202", 12}, {"M1207", 10}, {"M1009", 1}});
    h.Open();
    h.Tap("craft/skip");
    EXPECT_EQ(h.TextOf("craft/skip"), "略過動畫：開");
    h.Choose(0, 1202);
    h.Choose(1, 1207);
    for (const PlannedDraw& d : kTenDraws) h.Rolls(d.roll, d.pool, d.index);

    h.Tap("craft/draw10");

    // No time is run after the tap, so all ten draws must be finished by the time it returns.
    EXPECT_EQ(h.SavedStock(1202), 2);
    EXPECT_EQ(h.SavedStock(1207), 0);
    EXPECT_EQ(DrawAnimation(h).CurrentState(), "Getmagic_idle");
    EXPECT_TRUE(h.t.HasLine("新魔法"));
    ExpectSummary(h);
}

TEST(CraftingScreenSkip, WithTheSwitchOnASingleDuplicateIsShownAtOnceWithTheDuplicateSound) {
    CraftingHost h({{"M1200", 1}, {"M1300", 1}, {"M1009", 1}});
    h.Open();
    h.Tap("craft/skip");
    h.Choose(0, 1200);
    h.Choose(1, 1300);
    // A sum of 2 makes no tier roll, the pool roll of 1 takes fire, and index 0 there is 1009,
    // which is already held.
    h.Rolls(std::nullopt, 1, 0);
    const std::size_t before = h.t.audio.Played().size();

    h.Tap("craft/draw1");

    ASSERT_TRUE(h.Shown("craft/result"));
    EXPECT_EQ(h.TextOf("craft/result_name"), M::Content().FindSkill(1009)->Magicname);
    EXPECT_EQ(h.TextOf("craft/result_text"), "已獲得\n轉換為<color=blue>10000</color>瑪娜");
    EXPECT_EQ(h.TextOf("craft/result_new"), "已擁有");
    EXPECT_EQ(h.TextOf("craft/continue"), "確定");
    // The tap and the duplicate sound only. Effects 2 and 3 belong to the animation, which is
    // skipped.
    EXPECT_EQ(h.EffectsSince(before), (std::vector<int>{1, 5}));
    EXPECT_TRUE(h.t.HasLine("舊魔法"));
    h.Tap("craft/continue");
    EXPECT_FALSE(h.Shown("craft/run"));

    h.Tap("craft/skip");
    EXPECT_EQ(h.TextOf("craft/skip"), "略過動畫：關");
}

TEST(CraftingScreenHome, TheWayHomeGoesThroughTheLoader) {
    CraftingHost h;
    h.Open();
    h.Tap("craft/home");
    EXPECT_TRUE(h.Shown("loading/panel"));
    // The loader's panel shows at once, but the scene is checked only after time has run.
    h.t.Run(2);
    EXPECT_EQ(h.t.engine.CurrentScene()->Number(), M::kHome);
}

}  // namespace
