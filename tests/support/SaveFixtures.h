#pragma once
#include <string>

#include "engine/Json.h"

// The save files tests start from, kept once as JSON files under tests/fixtures/saves (their README
// says what each holds), in the compact form the game writes. A fixture is named by its path there,
// e.g. "player/returning.json".
namespace SaveFixtures {

// The fixture's bytes as kept; throws std::runtime_error naming the file when it cannot be read.
std::string Text(const std::string& name);

// The fixture with these members set: a member it has keeps its place, a new one goes last, and one
// set to null is left out (a file without it, as a hand-edited or older one may be). Throws,
// naming the file, when the fixture is no JSON object.
std::string With(const std::string& name, const engine::JsonObject& changes);

}  // namespace SaveFixtures
