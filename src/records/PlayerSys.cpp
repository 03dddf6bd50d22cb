#include "records/PlayerSys.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "records/Saturating.h"

namespace {

using Field = std::int32_t PlayerSys::*;

// The saved numbers in file order; "name" comes before them. readStoryID is never saved.
constexpr std::pair<const char*, Field> kNumberKeys[] = {
    {"RebirthTime", &PlayerSys::RebirthTime},
    {"Hp", &PlayerSys::Hp},
    {"Mp", &PlayerSys::Mp},
    {"Stamina", &PlayerSys::Stamina},
    {"Speed", &PlayerSys::Speed},
    {"Power", &PlayerSys::Power},
    {"Luk", &PlayerSys::Luk},
    {"Bluemana", &PlayerSys::Bluemana},
    {"Redmana", &PlayerSys::Redmana},
    {"LastLoadTime", &PlayerSys::LastLoadTime},
    {"TimeSet", &PlayerSys::TimeSet},
    {"gender", &PlayerSys::gender},
    {"Gevent", &PlayerSys::Gevent},
    {"Timeline", &PlayerSys::Timeline},
    {"Tips", &PlayerSys::Tips},
    {"L_mana", &PlayerSys::L_mana},
    {"L_hp", &PlayerSys::L_hp},
    {"L_mp", &PlayerSys::L_mp},
    {"L_stamina", &PlayerSys::L_stamina},
    {"L_power", &PlayerSys::L_power},
    {"L_speed", &PlayerSys::L_speed},
    {"L_luk", &PlayerSys::L_luk},
    {"Bgm_on", &PlayerSys::Bgm_on},
    {"Sfx_on", &PlayerSys::Sfx_on},
    {"PendingStory", &PlayerSys::PendingStory},
    {"SeenStory", &PlayerSys::SeenStory},
};

// Keys a file may lack without being odd: older saves have no tip counter and no story waiting to be
// told and no chapters seen; they read as 0.
constexpr std::string_view kOptionalKeys[] = {"Tips", "PendingStory", "SeenStory"};

bool IsOptional(std::string_view key) {
    return std::find(std::begin(kOptionalKeys), std::end(kOptionalKeys), key) != std::end(kOptionalKeys);
}

constexpr Field kAttributes[] = {&PlayerSys::Hp,    &PlayerSys::Mp,    &PlayerSys::Stamina,
                                 &PlayerSys::Speed, &PlayerSys::Power, &PlayerSys::Luk};
constexpr Field kCurrencies[] = {&PlayerSys::Bluemana, &PlayerSys::Redmana};

// A brand-new character before the first story: modest attributes, enough blue
// mana for a first training level, sound on. Every field not listed starts at
// 0 (name empty, look 0, no cycles, story stage and calendar at their start,
// no training, the clock stamps unset).
constexpr std::pair<Field, std::int32_t> kStartingValues[] = {
    {&PlayerSys::Hp, 80},    {&PlayerSys::Mp, 60},    {&PlayerSys::Stamina, 10},   {&PlayerSys::Speed, 10},
    {&PlayerSys::Power, 10}, {&PlayerSys::Luk, 10},   {&PlayerSys::Bluemana, 500}, {&PlayerSys::Redmana, 0},
};

}  // namespace

PlayerSys::PlayerSys() { SetStartingValues(); }

void PlayerSys::OnOpen() {
    readStoryID = 0;
    if (file_.Exists(GetEngine())) {
        GetEngine().GetLog().Write("LOAD GAME");
        LoadState();
    } else {
        StartWithoutFile();
    }
}

void PlayerSys::StartWithoutFile() {
    // A record past its first cycle without a file waits for its next save.
    if (RebirthTime == 0) Savestate();
}

void PlayerSys::LoadState() {
    std::optional<engine::JsonObject> object = file_.Read(GetEngine());
    if (!object) {
        // Damaged with no good copy left: carry on as a first start.
        StartWithoutFile();
        return;
    }
    FromJson(*object);
    PlayerStateControlLimit();
}

void PlayerSys::Savestate() {
    // Where no one reads the folder again the object would go nowhere.
    if (!GetEngine().Data().DiscardsWrites()) {
        const engine::JsonObject object = ToJson();
        GetEngine().GetLog().Write("SAVE GAME");
        file_.Write(GetEngine(), object);
    }
    PlayerStateControlLimit();
}

void PlayerSys::PlayerStateControlLimit() {
    for (Field f : kAttributes) this->*f = std::min(this->*f, kAttributeCap);
    for (Field f : kCurrencies) this->*f = std::min(this->*f, kCurrencyCap);
}

engine::JsonObject PlayerSys::ToJson() const {
    engine::JsonObject object = engine::JsonObject::object();
    object["name"] = name;
    for (const auto& [key, field] : kNumberKeys) object[key] = this->*field;
    if (pendingRedmanaRefund > 0) object["Redmana"] = SaturatingAdd(Redmana, pendingRedmanaRefund);
    return object;
}

void PlayerSys::FromJson(const engine::JsonObject& object) {
    name = engine::Json::ReadString(object, "name");
    for (const auto& [key, field] : kNumberKeys) this->*field = engine::Json::ReadInt(object, key);
}

RecordShape PlayerSys::FileShape() {
    RecordShape shape;
    shape.Add("name", RecordShape::Kind::String);
    for (const auto& [key, field] : kNumberKeys) shape.Add(key, RecordShape::Kind::Number, !IsOptional(key));
    return shape;
}

void PlayerSys::SetStartingValues() {
    name.clear();
    readStoryID = 0;
    for (const auto& [key, field] : kNumberKeys) this->*field = 0;
    for (const auto& [field, value] : kStartingValues) this->*field = value;
}
