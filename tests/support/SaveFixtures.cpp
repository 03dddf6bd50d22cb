#include "support/SaveFixtures.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace SaveFixtures {

std::string Text(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(VORN_TEST_FIXTURES_DIR) / "saves" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no save fixture " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string With(const std::string& name, const engine::JsonObject& changes) {
    std::optional<engine::JsonObject> record = engine::Json::Parse(Text(name));
    if (!record || !record->is_object()) throw std::runtime_error("save fixture " + name + " is no JSON object");
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) record->erase(key);
        else (*record)[key] = value;
    }
    return engine::Json::Write(*record);
}

}  // namespace SaveFixtures
