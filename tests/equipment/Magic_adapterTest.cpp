#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "equipment/BookScreen.h"
#include "equipment/Magic_adapter.h"
#include "equipment/Skill_Seperatebutton.h"

namespace {

constexpr const char* kEmpty = "未裝備";
// Control ids count the slots from 1, while EquitSlotNumber counts them from 0, so book/slot-2 is
// slot number 1.
const std::vector<std::string> kSlotNames{"book/slot-1_name", "book/slot-2_name", "book/slot-3_name"};

// Three owned actives of different elements and a passive; 1016 sits in slot 3 when the file says so.
const std::map<std::string, long long> kOwned{
    {"M1000", 1}, {"M1003", 1}, {"M1016", 1}, {"M1042", 1}, {"M1104", 1}};

std::map<std::string, long long> With(std::map<std::string, long long> values,
                                      const std::map<std::string, long long>& more) {
    // insert leaves existing keys alone, so a key in both maps keeps its value from the first. The
    // callers add only Skill01 to Skill03, which kOwned does not hold.
    values.insert(more.begin(), more.end());
    return values;
}

// The ids of the entries that can be tapped now, in list order.
std::vector<int> Tappable(BookScreen& s) {
    std::vector<int> ids;
    for (int n = 0; n < Magic_adapter::kEntries; ++n)
        if (s.Entry(Magic_adapter::EntrySkillId(n)).Interactable()) ids.push_back(Magic_adapter::EntrySkillId(n));
    return ids;
}

std::vector<std::string> Panels(BookScreen& s) {
    std::vector<std::string> texts;
    for (const std::string& id : kSlotNames) texts.push_back(s.TextOf(id));
    return texts;
}

TEST(SkillBook, ANewPlayerSeesEveryEntryUnknownAndUntappableAndThreeEmptySlots) {
    BookScreen s;
    Magic_adapter& book = s.Open();
    for (int n = 0; n < Magic_adapter::kEntries; ++n) {
        const int id = n < 55 ? 1003 + n : 1100 + n - 55;
        const Skill_Seperatebutton* entry = book.allMagicbut[static_cast<std::size_t>(n)];
        ASSERT_NE(entry, nullptr) << n;
        ASSERT_NE(entry->mymagic, nullptr) << n;
        EXPECT_EQ(entry->mymagic->magicId, id) << "entry " << n;
        EXPECT_EQ(&entry->myself, &s.Entry(id)) << "entry " << n;
        EXPECT_EQ(entry->amount, 0) << id;
        EXPECT_EQ(s.Entry(id).Text(), Skill_Seperatebutton::kUnknown) << id;
        EXPECT_FALSE(s.Entry(id).Interactable()) << id;
        EXPECT_FALSE(s.Find("book/entry-" + std::to_string(id) + "_element").Visible()) << id;
    }
    EXPECT_EQ(Panels(s), (std::vector<std::string>{kEmpty, kEmpty, kEmpty}));
    EXPECT_EQ(s.TextOf("book/description"), "");
    EXPECT_FALSE(s.Find("book/unequip").Visible());
    EXPECT_FALSE(s.Find("book/equip").Interactable()) << "nothing is picked";
    EXPECT_EQ(book.EquitSlotNumber, 0);

    s.TapEntry(1003);  // not owned: the tap does nothing
    EXPECT_EQ(book.OnlistMagic, nullptr);
    EXPECT_EQ(s.TextOf("book/description"), "");
}

TEST(SkillBook, OwnedSkillsShowTheirNameElementAndClassAndCanBeTapped) {
    BookScreen s(With(kOwned, {{"Skill03", 1016}}));
    Magic_adapter& book = s.Open();
    // The list order is kept and the equipped skill drops out, although it is still owned.
    EXPECT_EQ(Tappable(s), (std::vector<int>{1003, 1042, 1104})) << "1016 is in slot 3";
    EXPECT_EQ(s.Entry(1042).Text(), "地裂");
    EXPECT_EQ(s.Entry(1042).tint, book.normalcolor);
    EXPECT_EQ(s.Entry(1016).Text(), s.Skill(1016)->Magicname) << "an equipped skill keeps its caption";
    EXPECT_EQ(s.Entry(1016).tint, book.equitcolor);
    EXPECT_EQ(s.Entry(1016).disabledTint, book.equitcolor) << "drawn in its tint while disabled";
    EXPECT_EQ(dynamic_cast<engine::Image&>(s.Find("book/entry-1042_element")).Source(), "art/elements/earth.svg");
    EXPECT_EQ(dynamic_cast<engine::Image&>(s.Find("book/entry-1104_element")).Source(), "art/elements/water.svg");
    EXPECT_EQ(s.TextOf("book/entry-1042_class"), "<color=#FFC93C>★★★★★</color>") << "class 5";
    EXPECT_EQ(s.TextOf("book/entry-1003_class"), "<color=#C9CFDB>★</color>") << "class 1";
    EXPECT_TRUE(s.Find("book/entry-1042_class").Visible());
    EXPECT_FALSE(s.Find("book/entry-1004_class").Visible()) << "not owned";
    EXPECT_EQ(Panels(s), (std::vector<std::string>{kEmpty, kEmpty, "炎熱龍捲"}));
    // Compared by address: the record has to point at the skill in the shared content list, not at
    // a copy with equal fields.
    EXPECT_EQ(s.mtr->magic_C, s.Skill(1016)) << "the book resolves the inventory's slot records";
}

TEST(SkillBook, PickingSlotTwoAndEquippingWritesTheSlotAndSavesTheFile) {
    BookScreen s(kOwned);
    Magic_adapter& book = s.Open();
    s.TapEntry(1042);
    EXPECT_EQ(book.OnlistMagic, s.Skill(1042));
    EXPECT_EQ(s.TextOf("book/description"), s.Skill(1042)->Description);
    // The name keeps the label's own colour; the element, kind and stars follow in a grey span,
    // with the stars in a nested span of their own colour.
    EXPECT_EQ(s.TextOf("book/picked_name"), "地裂<color=#9AA6C2>　土屬性・主動技能・<color=#FFC93C>★★★★★</color></color>");
    s.Tap("book/slot-2");
    EXPECT_EQ(book.EquitSlotNumber, 1);
    EXPECT_EQ(s.Find("book/slot-2").border, book.chosenEdge);
    EXPECT_EQ(s.Find("book/slot-1").border, book.slotEdge);
    // Emptied here so that the SAVE GAME line looked for below can only come from the equip tap.
    s.t.lines.clear();
    s.Tap("book/equip");

    // One equipped skill is held as an id and as a pointer, in both the inventory record and the
    // book, and as an id in the file. A change to equipping has to keep all five in step.
    EXPECT_EQ(s.mtr->Skill02, 1042);
    EXPECT_EQ(s.mtr->magic_B, s.Skill(1042)) << "what the battle reads";
    EXPECT_EQ(book.M_skill02, s.Skill(1042));
    EXPECT_EQ(book.skill02, 1042);
    EXPECT_EQ(s.Saved("Skill02"), 1042);
    // The save writes the whole inventory, so the slots that were not chosen are checked to have
    // stayed at 0.
    EXPECT_EQ(s.Saved("Skill01"), 0);
    EXPECT_EQ(s.Saved("Skill03"), 0);
    EXPECT_TRUE(s.t.HasLine("SAVE GAME"));
    EXPECT_EQ(Panels(s), (std::vector<std::string>{kEmpty, "地裂", kEmpty}));
    EXPECT_EQ(s.Entry(1042).tint, book.equitcolor);
    EXPECT_FALSE(s.Entry(1042).Interactable());
    EXPECT_TRUE(s.Find("book/entry-1042_equipped").Visible());
    EXPECT_EQ(Tappable(s), (std::vector<int>{1003, 1016, 1104}));
}

// Replacing touches two entries: 1104 becomes equipped, and 1016, which it pushes out, must get
// back its tint, lose its equipped mark and be tappable again. Refreshing only the new skill's
// entry would leave 1016 locked though it is in no slot.
TEST(SkillBook, EquippingIntoAFilledSlotReplacesItsSkillWhichCanBeTappedAgain) {
    BookScreen s(With(kOwned, {{"Skill01", 1016}}));
    Magic_adapter& book = s.Open();
    ASSERT_FALSE(s.Entry(1016).Interactable());
    ASSERT_TRUE(s.Find("book/entry-1016_equipped").Visible());
    s.TapEntry(1104);
    s.Tap("book/equip");  // slot 1, chosen when the screen opens
    EXPECT_EQ(s.mtr->Skill01, 1104);
    EXPECT_EQ(s.mtr->magic_A, s.Skill(1104));
    EXPECT_EQ(s.Saved("Skill01"), 1104);
    EXPECT_EQ(Panels(s), (std::vector<std::string>{"水之加護", kEmpty, kEmpty}));
    EXPECT_TRUE(s.Entry(1016).Interactable());
    EXPECT_EQ(s.Entry(1016).tint, book.normalcolor);
    EXPECT_FALSE(s.Find("book/entry-1016_equipped").Visible());
    EXPECT_FALSE(s.Entry(1104).Interactable());
}

// Mended: the pick used to survive equipping, so the same skill could go into a second slot.
TEST(SkillBook, AnEquippedSkillCannotGoIntoASecondSlot) {
    BookScreen s(kOwned);
    Magic_adapter& book = s.Open();
    s.TapEntry(1003);
    s.Tap("book/equip");
    ASSERT_EQ(s.mtr->Skill01, 1003);
    EXPECT_EQ(book.OnlistMagic, nullptr) << "equipping ends the pick";
    s.Tap("book/slot-2");
    EXPECT_FALSE(s.Find("book/equip").Interactable());
    s.Tap("book/equip");
    // The direct call goes past the disabled button, so EquitSkill itself has to do nothing when
    // there is no pick.
    book.EquitSkill();  // even called directly, nothing is put in
    EXPECT_EQ(s.mtr->Skill02, 0);
    EXPECT_EQ(s.mtr->magic_B, nullptr);
    EXPECT_EQ(s.Saved("Skill02"), 0);
    EXPECT_EQ(Panels(s), (std::vector<std::string>{"極限衝擊", kEmpty, kEmpty}));
    s.TapEntry(1003);  // its entry is disabled while it is in slot 1
    EXPECT_EQ(book.OnlistMagic, nullptr);
}

// Mended: an emptied slot used to reach the file only with the inventory's next save.
TEST(SkillBook, UnequippingSavesTheEmptiedSlotAtOnce) {
    // Two slots are filled so that the test also shows that emptying slot 3 leaves slot 2 as it
    // was, in the file and on the panels.
    BookScreen s(With(kOwned, {{"Skill02", 1003}, {"Skill03", 1016}}));
    Magic_adapter& book = s.Open();
    s.Tap("book/slot-3");
    EXPECT_EQ(s.TextOf("book/description"), s.Skill(1016)->Description);
    ASSERT_TRUE(s.Find("book/unequip").IsShown());
    s.Tap("book/unequip");

    EXPECT_EQ(s.mtr->Skill03, 0);
    EXPECT_EQ(s.mtr->magic_C, nullptr);
    EXPECT_EQ(book.M_skill03, nullptr);
    EXPECT_EQ(s.Saved("Skill03"), 0) << "on disk before any other save";
    EXPECT_EQ(s.Saved("Skill02"), 1003);
    EXPECT_EQ(Panels(s), (std::vector<std::string>{kEmpty, "極限衝擊", kEmpty}));
    EXPECT_EQ(s.TextOf("book/description"), "");
    EXPECT_TRUE(s.Entry(1016).Interactable());
    EXPECT_TRUE(s.Find("book/unequip").IsShown()) << "the control stays until another pick or slot";

    // A second game built from the first one's saved text: its panels can only come from the file,
    // not from records still in memory.
    BookScreen again(s.t.ReadFile(Player_materials::kFileName));  // the next start, on the file as it is now
    again.Open();
    EXPECT_EQ(Panels(again), (std::vector<std::string>{kEmpty, "極限衝擊", kEmpty}));
}

// A slot panel tapped after a skill was picked: a filled slot shows its skill and the unequip control,
// an empty one hides the control and leaves the picked skill's description.
struct PanelCase {
    const char* name;
    // Counted from 0 like EquitSlotNumber; the test adds 1 to get the control's id.
    int panel;
    // A skill id written as text; the test turns it into a number and looks up that skill's
    // description.
    const char* description;  // of this skill afterwards
    bool unequip;
};

class SkillBookPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(SkillBookPanel, TapAfterAPick) {
    const PanelCase& c = GetParam();
    BookScreen s(With(kOwned, {{"Skill01", 1016}, {"Skill03", 1104}}));
    Magic_adapter& book = s.Open();
    s.Tap("book/slot-3");  // the unequip control is shown
    s.TapEntry(1042);
    EXPECT_FALSE(s.Find("book/unequip").Visible()) << "a pick hides it";
    s.Tap("book/slot-1");
    // Picking again after the visit to slot 1 puts 1042's description back and hides the unequip
    // control, so every case starts its last tap from the same state. For EmptySecond the
    // description must then still be 1042's, while a filled slot replaces it.
    s.TapEntry(1042);
    s.Tap("book/slot-" + std::to_string(c.panel + 1));

    EXPECT_EQ(book.EquitSlotNumber, c.panel);
    EXPECT_EQ(s.TextOf("book/description"), s.Skill(std::stoi(c.description))->Description);
    EXPECT_EQ(s.Find("book/unequip").Visible(), c.unequip);
    // Looking at a slot changes the description but not the pick, so equip would still put 1042
    // into the slot just tapped.
    EXPECT_EQ(book.OnlistMagic, s.Skill(1042)) << "the pick stays";
    EXPECT_TRUE(s.Find("book/equip").Interactable());
}

INSTANTIATE_TEST_SUITE_P(Slots, SkillBookPanel,
                         ::testing::Values(PanelCase{"FilledFirst", 0, "1016", true},
                                           PanelCase{"EmptySecond", 1, "1042", false},
                                           PanelCase{"FilledThird", 2, "1104", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The equip control is usable only while a skill is picked, and names it.
TEST(SkillBook, TheEquipControlFollowsThePick) {
    BookScreen s(kOwned);
    Magic_adapter& book = s.Open();
    engine::Button& equip = s.Button("book/equip");
    EXPECT_FALSE(equip.Interactable());
    EXPECT_EQ(equip.Text(), "裝備");
    // A tap on the disabled control with nothing picked must leave the chosen first slot at 0 in
    // the file.
    s.Tap("book/equip");
    EXPECT_EQ(s.Saved("Skill01"), 0);

    s.TapEntry(1016);
    EXPECT_TRUE(equip.Interactable());
    EXPECT_EQ(equip.Text(), "裝備「炎熱龍捲」");
    EXPECT_EQ(s.Entry(1016).border, book.pickedEdge);
    s.TapEntry(1003);  // another pick replaces it
    EXPECT_EQ(equip.Text(), "裝備「極限衝擊」");
    // The earlier entry has to lose its picked edge when the pick moves on, or two entries would
    // look picked at once.
    EXPECT_EQ(s.Entry(1016).border, book.entryEdge);
    s.Tap("book/slot-3");
    s.Tap("book/equip");
    EXPECT_EQ(s.mtr->Skill03, 1003);
    // Equipping ends the pick, so the control goes back to its disabled state and its caption
    // without a name, and the entry to its plain edge.
    EXPECT_FALSE(equip.Interactable());
    EXPECT_EQ(equip.Text(), "裝備");
    EXPECT_EQ(s.Entry(1003).border, book.entryEdge);
}

}  // namespace
