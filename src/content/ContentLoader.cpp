#include "content/ContentLoader.h"

#include <fstream>
#include <sstream>

#include "content/EntryReader.h"

namespace {

using SkillReader = EntryReader<MagicMaterial>;

const SkillReader& Skills() {
    static const SkillReader reader("skills.json",
                                    {
                                        SkillReader::Int("magicId", &MagicMaterial::magicId),
                                        SkillReader::Text("Magicname", &MagicMaterial::Magicname),
                                        SkillReader::Enum("mState", &MagicMaterial::mState, magicStateFromName,
                                                          "element"),
                                        SkillReader::Enum("slotState", &MagicMaterial::slotState, magicSlotFromName,
                                                          "skill kind"),
                                        SkillReader::Float("DesMana", &MagicMaterial::DesMana),
                                        SkillReader::Float("DesManaPercent", &MagicMaterial::DesManaPercent),
                                        SkillReader::Text("Description", &MagicMaterial::Description),
                                        SkillReader::Float("Power", &MagicMaterial::Power),
                                        SkillReader::Enum("PassiveStage", &MagicMaterial::PassiveStage,
                                                          PlusStageFromName, "passive effect"),
                                        SkillReader::Float("plusPercent", &MagicMaterial::plusPercent),
                                    },
                                    "magicId");
    return reader;
}

// One content file and what reading it adds to the content.
struct ContentFile {
    const char* name;
    void (*read)(std::string_view text, GameContent& content, std::vector<std::string>& faults);
};

constexpr ContentFile kFiles[] = {
    {"skills.json",
     [](std::string_view text, GameContent& content, std::vector<std::string>& faults) {
         content.skills = ContentLoader::ReadSkills(text, faults);
     }},
};

std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

std::vector<MagicMaterial> ContentLoader::ReadSkills(std::string_view text, std::vector<std::string>& faults) {
    return Skills().Read(text, faults);
}

ContentLoader::Result ContentLoader::Load(const std::string& contentDir) {
    Result result;
    GameContent content;
    for (const ContentFile& file : kFiles) {
        std::optional<std::string> text = ReadWhole(contentDir + "/" + file.name);
        if (!text) {
            result.faults.push_back(std::string(file.name) + ": cannot be read from " + contentDir);
            continue;
        }
        file.read(*text, content, result.faults);
    }
    if (result.faults.empty()) result.content = std::move(content);
    return result;
}
