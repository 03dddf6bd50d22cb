#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Control;
class Label;
}  // namespace engine
struct MagicMaterial;
class Player_materials;
class Skill_Seperatebutton;

// The skill book's controller: the list of the skills the player owns, the
// picked skill's description, and the three equip slots, which are the
// inventory's Skill01..Skill03 and magic_A..magic_C (the battle reads them
// when it starts). It holds its view (bound when the scene is built) and the
// list entries, which the scene owns; the inventory is found when the screen opens. A skill sits
// in one slot at most: equipping ends the pick, and an equipped skill's entry
// cannot be tapped while it is in a slot. Skills drawn since the book was last
// open are new at this visit: their entries are marked, the newest is picked,
// and the inventory's list of new skills is emptied (and saved) as they show.
class Magic_adapter : public engine::Component {
public:
    static constexpr int kEntries = 102;
    static constexpr int kActiveEntries = 55;  // entries 0..54 are the skills 1003..1057, the rest 1100..1146
    static constexpr int kSlots = 3;
    static constexpr const char* kEmptySlot = "未裝備";
    static constexpr const char* kEquipCaption = "裝備";
    // The heading while no skill is shown.
    static constexpr const char* kNothingShown = "點選下方的技能或上方的欄位，查看說明";

    // The controls the book drives.
    struct View {
        engine::Label& magicDes;
        // The unequip control, shown while the chosen slot holds a skill.
        engine::Control& DesEquit;
        // The slot panels' names, Panel1 .. Panel3.
        std::array<engine::Label*, kSlots> panels;
        // The equip control, usable only while a skill is picked and captioned with it.
        engine::Button& equitButton;
        // The heading over the description: the shown skill's name, element and kind.
        engine::Label& magicTitle;
        // The shown skill's MP cost and power (SkillFigures), between the heading and the description.
        engine::Label& magicFigures;
        // The slot panels, the chosen one (EquitSlotNumber) drawn with chosenEdge.
        std::array<engine::Control*, kSlots> slotFrame;

        // The skill book's controls under `root`.
        static View Bind(engine::Control& root);
    };

    explicit Magic_adapter(std::vector<const MagicMaterial*> skills) : allSkills(std::move(skills)) {}

    // Once, when the screen is built, before it opens.
    void Bind(const View& view) { view_.emplace(view); }

    const MagicMaterial* M_skill01 = nullptr;
    std::int32_t skill01 = 0;
    const MagicMaterial* M_skill02 = nullptr;
    std::int32_t skill02 = 0;
    const MagicMaterial* M_skill03 = nullptr;
    std::int32_t skill03 = 0;
    Player_materials* playermagic = nullptr;
    std::vector<const MagicMaterial*> allSkills;
    const MagicMaterial* OnlistMagic = nullptr;
    int EquitSlotNumber = 0;
    std::array<Skill_Seperatebutton*, kEntries> allMagicbut{};
    engine::Color normalcolor;
    engine::Color equitcolor;
    engine::Color chosenEdge, slotEdge;
    // The edge of the picked skill's entry, and of every other entry.
    engine::Color pickedEdge, entryEdge;

    // The skills new at this visit, oldest first: the inventory's list when the screen opened.
    std::vector<int> newSkills;
    // Lays the list out in the order DisplayOrder gives and brings entry `newest` (-1 for none) into
    // view; the screen supplies it, and the book calls it once the owned flags are in.
    std::function<void(const std::array<int, kEntries>& order, int newest)> arrange;

    // The skill id entry n of the list holds.
    static constexpr int EntrySkillId(int n) { return n < kActiveEntries ? 1003 + n : 1100 + (n - kActiveEntries); }

    // A skill's class as one to five stars in the class's colour; empty for a skill without class.
    static std::string ClassMark(int magicId);

    // The entries in the order the list shows them: the active skills, then the passive ones, each
    // group with the owned skills first; within that, entry order.
    static std::array<int, kEntries> DisplayOrder(const std::function<bool(int magicId)>& owned);

    // Screen set-up: finds the inventory, empties the description, reads the slots and fills the list;
    // then takes the new skills, lays the list out and picks the newest.
    void OnOpen() override;
    // Reads the slot ids from the inventory and resolves them to records, for the screen and the inventory.
    void getSkillData();
    // Copies the owned flags into the list entries, then labels the slots and refreshes the list.
    void Setbutton();
    // Each slot panel's name: its skill's name, or "未裝備".
    void skillTextCheck();
    // Each slot panel: "未裝備", or the name of the inventory's record of that slot.
    void CrcPanelSkillText();
    // Picks a skill from the list and shows its description.
    void SetDes(const MagicMaterial& mc);
    // A tap on slot panel 0..2: chooses it, and shows its skill and the unequip control when it holds one.
    void ClickPanel(int panelID);
    void SetEquitSlot(int id);
    // Puts the picked skill into the chosen slot and saves the inventory; nothing while no skill is picked.
    void EquitSkill();
    // Empties the chosen slot and saves the inventory.
    void DesEq_Button();
    // Takes the slots' records from the inventory.
    void SkillSet();
    // Refreshes the list: equipped entries disabled in equitcolor, owned ones tappable in normalcolor.
    void CheckEquitButton_Interac();

private:
    // Moves the inventory's new skills to this visit, marks their entries and saves the emptied list.
    void TakeNewSkills();
    // The entry number of the newest skill still in the list, or -1.
    int NewestEntry() const;
    void ShowDescription(const MagicMaterial* skill);
    void RefreshEquitButton();
    void MarkChosenSlot();
    const View& Controls() const { return view_.value(); }
    // The name label of slot 0..2's panel.
    engine::Label& PanelOf(int slot) const;

    std::optional<View> view_;
};
