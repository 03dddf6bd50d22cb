#include "engine/SaveJournal.h"

#include "engine/DataFolder.h"
#include "engine/Json.h"

namespace engine {

std::string SaveJournal::Text(const Files& files) {
    JsonObject object = JsonObject::object();
    for (const auto& [name, text] : files) object[name] = text;
    return Json::Write(object);
}

std::optional<SaveJournal::Files> SaveJournal::Parse(const std::string& text) {
    const std::optional<JsonObject> object = Json::Parse(text);
    if (!object || !object->is_object()) return std::nullopt;
    Files files;
    for (const auto& [name, content] : object->items()) {
        if (!IsFileName(name) || !content.is_string()) return std::nullopt;
        files.emplace_back(name, content.get<std::string>());
    }
    return files;
}

bool SaveJournal::IsFileName(const std::string& name) {
    if (name.size() < 2 || name[0] != '/' || name.find('/', 1) != std::string::npos) return false;
    if (name == "/." || name == "/..") return false;
    return name != kName && name != DataFolder::TempName(kName);
}

}  // namespace engine
