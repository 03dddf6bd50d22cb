#include "records/Soul_system.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using Field = std::int32_t Soul_system::*;

// Row order is file order. A field without a row here is neither saved nor loaded.
constexpr std::pair<const char*, Field> kKeys[] = {
    {"Soul1", &Soul_system::Soul1}, {"Soul1_", &Soul_system::Soul1_}, {"Soul2", &Soul_system::Soul2},
    {"Soul2_", &Soul_system::Soul2_}, {"Soul3", &Soul_system::Soul3}, {"Soul3_", &Soul_system::Soul3_},
};

}  // namespace

void Soul_system::OnOpen() {
    if (file_.Exists(GetEngine())) LoadSoul();
    else SaveSoul();
}

void Soul_system::LoadSoul() {
    std::optional<engine::JsonObject> object = file_.Read(GetEngine());
    if (!object) {
        // Damaged with no good copy left: carry on as a first start.
        SaveSoul();
        return;
    }
    FromJson(*object);
    GetEngine().GetLog().Write("LOAD SOUL");
}

// The result is not needed here: RecordFile logs a failed write and tells the player itself.
void Soul_system::SaveSoul() { file_.Write(GetEngine(), ToJson()); }

RecordShape Soul_system::FileShape() { return RecordShape().Numbers(kKeys); }

engine::JsonObject Soul_system::ToJson() const {
    engine::JsonObject object = engine::JsonObject::object();
    for (const auto& [key, field] : kKeys) object[key] = this->*field;
    return object;
}

void Soul_system::FromJson(const engine::JsonObject& object) {
    for (const auto& [key, field] : kKeys) this->*field = engine::Json::ReadInt(object, key);
}
