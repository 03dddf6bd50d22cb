#include "records/Player_materials.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "records/Saturating.h"

namespace {

// Both ends are inclusive, so {1000, 1057} covers 58 numbers.
struct CounterRange {
    int first;
    int last;
};

// The numbered counters in file order; their indices run on from one range to the next.
constexpr CounterRange kSkillRanges[] = {{1000, 1057}, {1100, 1146}};
constexpr CounterRange kMaterialRanges[] = {{1200, 1229}, {1300, 1304}};
// The sizes are 58 + 47 + 30 + 5 = 140 and must add up to kCounterCount, because CounterKeys fills
// a fixed array from these ranges without a bound check.
constexpr CounterRange kCounterRanges[] = {kSkillRanges[0], kSkillRanges[1], kMaterialRanges[0],
                                           kMaterialRanges[1]};

constexpr int kFirstOwnedAttack = 1000;
constexpr CounterRange kBookRanges[] = {{1003, 1057}, {1100, 1146}};
constexpr const char* kNewSkillsKey = "NewSkills";

using Slot = std::int32_t Player_materials::*;
constexpr std::pair<const char*, Slot> kSlotKeys[] = {
    {"Skill01", &Player_materials::Skill01},
    {"Skill02", &Player_materials::Skill02},
    {"Skill03", &Player_materials::Skill03},
};

template <class Ranges>
bool InRanges(const Ranges& ranges, int number) {
    for (const CounterRange& r : ranges)
        if (number >= r.first && number <= r.last) return true;
    return false;
}

// The 140 counter keys in file order, built once: saves are frequent.
const std::array<std::string, Player_materials::kCounterCount>& CounterKeys() {
    static const auto keys = [] {
        std::array<std::string, Player_materials::kCounterCount> k;
        std::size_t i = 0;
        for (const CounterRange& r : kCounterRanges)
            for (int n = r.first; n <= r.last; ++n) k[i++] = "M" + std::to_string(n);
        return k;
    }();
    return keys;
}

// "1009,1120" from the list, and back. Reading keeps only the owned book skills, each once, so an edited
// or stale list can mark nothing the book does not hold.
std::string JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

std::vector<int> SplitIds(const std::string& text) {
    std::vector<int> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        if (!item.empty() && item.size() <= 4 && item.find_first_not_of("0123456789") == std::string::npos)
            ids.push_back(std::stoi(item));
        start = end + 1;
    }
    return ids;
}

}  // namespace

Player_materials::Player_materials(std::vector<const MagicMaterial*> skills) : allskill(std::move(skills)) {}

int Player_materials::IndexOf(int number) {
    int base = 0;
    for (const CounterRange& r : kCounterRanges) {
        // For 1101 the first range is passed, base becomes 58 and the index is 58 + 1 = 59. A
        // number in a gap, such as 1060, matches no range and ends at -1.
        if (number >= r.first && number <= r.last) return base + (number - r.first);
        base += r.last - r.first + 1;
    }
    return -1;
}

bool Player_materials::HasCounter(int number) { return IndexOf(number) >= 0; }
bool Player_materials::IsMaterial(int number) { return InRanges(kMaterialRanges, number); }
bool Player_materials::IsBookSkill(int magicId) { return InRanges(kBookRanges, magicId); }

void Player_materials::MarkNew(int magicId) {
    if (IsBookSkill(magicId) && std::find(newSkills.begin(), newSkills.end(), magicId) == newSkills.end())
        newSkills.push_back(magicId);
}

std::int32_t& Player_materials::M(int number) {
    const int i = IndexOf(number);
    if (i >= 0) return counters_[static_cast<std::size_t>(i)];
    // Cleared on every miss, so a value written through one unknown number is not read back
    // through another. All misses share this one variable.
    scratch_ = 0;
    return scratch_;
}

std::int32_t Player_materials::M(int number) const {
    const int i = IndexOf(number);
    return i >= 0 ? counters_[static_cast<std::size_t>(i)] : 0;
}

void Player_materials::OnOpen() {
    if (file_.Exists(GetEngine())) {
        GetEngine().GetLog().Write("LOAD GAME");
        LoadMat();
    } else {
        StartWithoutFile();
    }
}

void Player_materials::StartWithoutFile() { 初次存檔(); }

void Player_materials::初次存檔() {
    // Set before the save, so the new file already holds it as "M1000". The other fields are saved
    // as they stand in memory.
    M(kFirstOwnedAttack) = 1;
    SaveMat();
}

void Player_materials::LoadMat() {
    std::optional<engine::JsonObject> object = file_.Read(GetEngine());
    if (!object) {
        // Damaged with no good copy left: carry on as a first start.
        StartWithoutFile();
        return;
    }
    FromJson(*object);
    // Must follow FromJson, since it matches against the slot ids just read.
    SetMagicMaterials();
}

void Player_materials::SaveMat() {
    // A save a second per granted material: where no one reads the folder again, not even its object.
    if (GetEngine().Data().DiscardsWrites()) return;
    const engine::JsonObject object = ToJson();
    GetEngine().GetLog().Write("SAVE GAME");
    file_.Write(GetEngine(), object);
}

void Player_materials::SetMagicMaterials() {
    // First match wins: of two slots with the same id only the earlier one is resolved.
    for (const MagicMaterial* skill : allskill) {
        // Null entries in the list are skipped. If two skills carry the same id, the later one
        // stays in the slot, because the loop runs to the end.
        if (!skill) continue;
        if (skill->magicId == Skill01) magic_A = skill;
        else if (skill->magicId == Skill02) magic_B = skill;
        else if (skill->magicId == Skill03) magic_C = skill;
    }
}

void Player_materials::getMat(int mat) {
    // M alone would also accept skill numbers; the check keeps getMat(1003) from raising an owned
    // flag. The sum stops at the int32 maximum instead of wrapping.
    if (IsMaterial(mat)) AddCapped(M(mat), 1);
    SaveMat();
}

RecordShape Player_materials::FileShape() {
    RecordShape shape;
    shape.Numbers(kSlotKeys);
    for (const std::string& key : CounterKeys()) shape.Add(key, RecordShape::Kind::Number);
    // Older files have no list of new skills, and a save has none while every skill has been seen.
    shape.AddWhenSet(kNewSkillsKey, RecordShape::Kind::String);
    return shape;
}

engine::JsonObject Player_materials::ToJson() const {
    // Appended in file order: the keys are distinct, and the ordered object's operator[] would search
    // all the keys before each new one, over a hundred times a save.
    engine::JsonObject object = engine::JsonObject::object();
    auto& members = object.get_ref<engine::JsonObject::object_t&>();
    using Members = engine::JsonObject::object_t::Container;
    members.reserve(std::size(kSlotKeys) + counters_.size() + 1);
    for (const auto& [key, slot] : kSlotKeys) members.Members::emplace_back(key, this->*slot);
    const auto& keys = CounterKeys();
    for (std::size_t i = 0; i < counters_.size(); ++i) members.Members::emplace_back(keys[i], counters_[i]);
    if (!newSkills.empty()) members.Members::emplace_back(kNewSkillsKey, JoinIds(newSkills));
    return object;
}

void Player_materials::FromJson(const engine::JsonObject& object) {
    for (const auto& [key, slot] : kSlotKeys) this->*slot = engine::Json::ReadInt(object, key);
    const auto& keys = CounterKeys();
    for (std::size_t i = 0; i < counters_.size(); ++i) counters_[i] = engine::Json::ReadInt(object, keys[i].c_str());
    newSkills.clear();
    for (int id : SplitIds(engine::Json::ReadString(object, kNewSkillsKey)))
        if (M(id) != 0) MarkNew(id);
}
