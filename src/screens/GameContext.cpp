#include "screens/GameContext.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"

namespace {

template <class Record>
Record& Kept(engine::Engine& engine, const char* name) {
    if (Record* record = engine.Find<Record>()) return *record;
    throw std::logic_error(std::string("GameContext: the ") + name + " record is not kept yet");
}

}  // namespace

PlayerSys& GameContext::Player() const { return Kept<PlayerSys>(engine, "player"); }

Player_materials& GameContext::Materials() const { return Kept<Player_materials>(engine, "materials"); }

Soul_system& GameContext::Souls() const { return Kept<Soul_system>(engine, "souls"); }
