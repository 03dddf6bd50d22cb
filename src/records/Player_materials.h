#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/MagicMaterial.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "records/RecordFile.h"

// The player's inventory: an owned flag per skill, a count per crafting
// material, and the three equip slots. One instance lives for the whole run
// (kept across screens); it alone reads and writes "/VornStoryPlayerMtr.json".
//
// The 140 counters are numbered by skill id or material number and reached
// through M(number): M(1003) is the counter saved as "M1003". Counters exist
// for 1000-1057 and 1100-1146 (skills owned: 0 or 1) and for 1200-1229 and
// 1300-1304 (material counts); HasCounter tells which numbers those are. The
// file holds those 140 plus "Skill01".."Skill03", 143 keys on one line, and
// while the player has drawn skills not yet looked at in the skill book a last
// key "NewSkills" listing them in the order they were drawn ("1009,1120"); a
// file without it has none.
// magic_A..magic_C are the skill records of the slots, resolved from the slot
// ids against allskill (the game's skill list), never saved.
class Player_materials : public engine::Component {
public:
    static constexpr const char* kFileName = "/VornStoryPlayerMtr.json";
    static constexpr int kCounterCount = 140;

    explicit Player_materials(std::vector<const MagicMaterial*> skills = {});

    std::int32_t Skill01 = 0;
    std::int32_t Skill02 = 0;
    std::int32_t Skill03 = 0;
    const MagicMaterial* magic_A = nullptr;
    const MagicMaterial* magic_B = nullptr;
    const MagicMaterial* magic_C = nullptr;
    std::vector<const MagicMaterial*> allskill;
    // Skills of the book drawn and owned but not yet seen in it, oldest first.
    std::vector<int> newSkills;

    // The counter saved as "M<number>". A number without a counter reads as 0
    // and writes to a scratch value that is never saved.
    std::int32_t& M(int number);
    std::int32_t M(int number) const;
    static bool HasCounter(int number);
    // Material numbers (1200-1229, 1300-1304), the counters getMat raises.
    static bool IsMaterial(int number);

    // A skill of the book (1003-1057, 1100-1146), not a normal attack.
    static bool IsBookSkill(int magicId);
    // A book skill just became owned: it stays new until the book has shown it.
    void MarkNew(int magicId);

    // Start-up: load the file, or create it with the first normal attack owned.
    void OnOpen() override;
    // Quitting or going to the background keeps the latest draws and loot.
    void OnQuit() override { SaveMat(); }

    void LoadMat();
    void SaveMat();
    void 初次存檔();
    // Resolves the slot references from the slot ids; a slot with no match keeps its reference.
    void SetMagicMaterials();
    // One item of material `mat` gained; saves whether or not `mat` is a material.
    void getMat(int mat);

    // The record as its file holds it, keys in file order.
    engine::JsonObject ToJson() const;
    void FromJson(const engine::JsonObject& object);

private:
    // Index of a number's counter in counters_, or -1.
    static int IndexOf(int number);
    void StartWithoutFile();
    static RecordShape FileShape();

    std::array<std::int32_t, kCounterCount> counters_{};
    std::int32_t scratch_ = 0;
    RecordFile file_{kFileName, "道具資料", FileShape()};
};
