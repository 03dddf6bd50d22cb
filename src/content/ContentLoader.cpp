#include "content/ContentLoader.h"

#include <algorithm>
#include <iterator>

#include "content/ContentValidator.h"
#include "content/EntryReader.h"
#include "content/PictureChecker.h"
#include "content/PictureLookRecord.h"
#include "content/StoryCheckRecord.h"
#include "content/StoryLoader.h"
#include "content/StoryRequirements.h"
#include "engine/RegularFile.h"
#include "engine/WebAddress.h"

namespace {

using SkillReader = EntryReader<MagicMaterial>;

// Ties each JSON field of a skill to its member; the enum fields go through the name lookups, so
// content holds names rather than numbers. The static reader is built on the first call and shared
// by later ones.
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

using MaterialReader = EntryReader<CompoundMaterial>;
using EnemyReader = EntryReader<EnemyCreate>;

const MaterialReader& Materials() {
    static const MaterialReader reader("materials.json",
                                       {
                                           MaterialReader::Int("number", &CompoundMaterial::number),
                                           MaterialReader::Int("Rare", &CompoundMaterial::Rare),
                                           MaterialReader::Text("Materialname", &CompoundMaterial::Materialname),
                                       },
                                       "number");
    return reader;
}

// Reads the templates inside a set, not the whole file: ReadEnemySets takes the sets apart and
// passes each templates value to this reader.
const EnemyReader& Enemies() {
    static const EnemyReader reader(
        "enemies.json",
        {
            EnemyReader::Text("enemyName", &EnemyCreate::enemyName),
            EnemyReader::Enum("myState", &EnemyCreate::myState, enemyStateFromName, "enemy element"),
            EnemyReader::Float("enemyHp", &EnemyCreate::enemyHp),
            EnemyReader::Float("enemySpeed", &EnemyCreate::enemySpeed),
            EnemyReader::Float("enemyAttack", &EnemyCreate::enemyAttack),
            EnemyReader::Float("manaDrop", &EnemyCreate::manaDrop),
            EnemyReader::Float("defend", &EnemyCreate::defend),
            EnemyReader::Float("暴擊概率", &EnemyCreate::暴擊概率),
            EnemyReader::Text("一般攻擊的名字", &EnemyCreate::一般攻擊的名字),
            EnemyReader::Text("特殊攻擊的名字", &EnemyCreate::特殊攻擊的名字),
            EnemyReader::Text("enemyPic", &EnemyCreate::enemyPic),
            EnemyReader::Int("HardId", &EnemyCreate::HardId),
        },
        "enemyName", false);
    return reader;
}

// enemies.json: {"sets": [{"id": 0, "name": "雪山", "arenaPic": "art/battle/arena_snow.svg", "templates": [...]}, ...]}
void ReadEnemySets(std::string_view text, GameContent& content, std::vector<std::string>& faults,
                   const ContentLoader::Options&) {
    // Emptied before parsing, so a file that fails leaves no sets from an earlier read behind.
    content.enemySets.clear();
    std::optional<engine::JsonObject> parsed = engine::Json::Parse(text);
    if (!parsed) return faults.push_back("enemies.json: not valid JSON");
    // The type test comes first because the lookups after it need an object. The error ends the
    // read, as there is no array to walk through.
    if (!parsed->is_object() || !parsed->contains("sets") || !(*parsed)["sets"].is_array())
        return faults.push_back("enemies.json: field \"sets\": must hold an array of sets");
    const engine::JsonObject& sets = (*parsed)["sets"];
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const engine::JsonObject& entry = sets[i];
        // Prefix that places a fault by position, counted from 0. Once the name is read it is
        // added, as in "enemies.json: set 0 (雪山): field ...".
        const std::string where = "enemies.json: set " + std::to_string(i);
        if (!entry.is_object()) {
            faults.push_back(where + ": not an object");
            continue;
        }
        EnemySet set;
        // A missing id and one of the wrong type give the same fault: 7 passes, 7.5 and "7" do
        // not. The set then keeps its default id.
        auto id = entry.find("id");
        if (id == entry.end() || !id->is_number_integer()) faults.push_back(where + ": field \"id\": expected a whole number");
        else set.id = engine::Json::ToInt(*id);
        set.name = engine::Json::ReadString(entry, "name");
        if (set.name.empty()) faults.push_back(where + ": field \"name\": expected a text");
        set.arenaPic = engine::Json::ReadString(entry, "arenaPic");
        if (set.arenaPic.empty()) faults.push_back(where + " (" + set.name + "): field \"arenaPic\": expected a text");
        auto templates = entry.find("templates");
        if (templates == entry.end()) faults.push_back(where + " (" + set.name + "): field \"templates\": missing");
        else set.templates = Enemies().ReadArray(*templates, where + " (" + set.name + ")", faults);
        // A set with faulty fields is still added, so its remaining fields and the sets after it
        // are examined in the same run; the recorded fault keeps the content from being handed
        // out.
        content.enemySets.push_back(std::move(set));
    }
}

// pools.json: {"fire": [1009, ...], ..., "passive": [...]}
void ReadPools(std::string_view text, GameContent& content, std::vector<std::string>& faults,
               const ContentLoader::Options&) {
    // The pools stay in place and just their ids are removed, since each pool is found by its
    // number.
    for (auto& ids : content.pools) ids.clear();
    std::optional<engine::JsonObject> parsed = engine::Json::Parse(text);
    if (!parsed) return faults.push_back("pools.json: not valid JSON");
    if (!parsed->is_object()) return faults.push_back("pools.json: must hold an object of pools");
    // Walks the known pools rather than the file's keys, so a pool absent from the file is
    // noticed. An empty array is accepted here.
    for (const auto& [pool, name] : kDrawPoolNames) {
        const std::string where = "pools.json: pool \"" + std::string(name) + "\"";
        auto list = parsed->find(std::string(name));
        if (list == parsed->end() || !list->is_array()) {
            faults.push_back(where + ": missing, or not an array of skill ids");
            continue;
        }
        auto& ids = content.pools[static_cast<std::size_t>(pool)];
        // A bad entry is reported by its index and left out while the others are kept: [1009, "x"]
        // stores 1009 and faults entry 1.
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].is_number_integer()) faults.push_back(where + ": entry " + std::to_string(i) + ": expected a skill id");
            else ids.push_back(engine::Json::ToInt((*list)[i]));
        }
    }
}

// settings.json: every member optional; addresses empty (feature off) or https (or, in a test run that allows
// it, plain http to 127.0.0.1); a known provider; the build's number is not 99, the number that announces repairs.
void ReadSettings(std::string_view text, GameContent& content, std::vector<std::string>& faults,
                  const ContentLoader::Options& options) {
    // Starts again from the defaults, so a setting absent from the file does not keep a value from
    // an earlier read.
    content.settings = GameSettings{};
    std::optional<engine::JsonObject> parsed = engine::Json::Parse(text);
    if (!parsed) return faults.push_back("settings.json: not valid JSON");
    if (!parsed->is_object()) return faults.push_back("settings.json: must hold an object of settings");
    GameSettings& settings = content.settings;
    // Pairs each text setting's key with the member it fills. The loop over the file and the
    // address check both use this table, so a new text setting is added here once.
    const std::pair<const char*, std::string GameSettings::*> texts[] = {
        {"versionUrl", &GameSettings::versionUrl},         {"storeLinkUrl", &GameSettings::storeLinkUrl},
        {"feedbackUrl", &GameSettings::feedbackUrl},       {"anotherGameUrl", &GameSettings::anotherGameUrl},
        {"adApplicationId", &GameSettings::adApplicationId}, {"adUnitId", &GameSettings::adUnitId},
        {"adProvider", &GameSettings::adProvider},
    };
    // Goes through the file's keys, not the known settings, so that a misspelled key becomes a
    // fault instead of being ignored.
    for (const auto& [key, value] : parsed->items()) {
        const std::string where = "settings.json: field \"" + key + "\": ";
        // The one setting that is a number, so it is handled before the search through the text
        // settings.
        if (key == "versionNumber") {
            if (!value.is_number_integer()) faults.push_back(where + "expected a whole number");
            else settings.versionNumber = engine::Json::ToInt(value);
            continue;
        }
        // Named again for the lambda: clang 14 cannot capture a structured binding.
        auto field =
            std::find_if(std::begin(texts), std::end(texts), [&name = key](const auto& t) { return name == t.first; });
        if (field == std::end(texts)) {
            faults.push_back(where + "not a setting");
            continue;
        }
        if (!value.is_string()) {
            faults.push_back(where + "expected a text");
            continue;
        }
        settings.*(field->second) = value.get<std::string>();
    }
    // Runs on the finished settings rather than inside the loop, so members that kept their
    // defaults are checked as well; the two tests after it do the same.
    for (const auto& [key, member] : texts) {
        const std::string& address = settings.*member;
        // Addresses are told apart by the ending of their key: versionUrl is checked, adUnitId is
        // not. A new address setting has to end in "Url" to be covered.
        const bool isAddress = std::string_view(key).ends_with("Url");
        const bool allowed = engine::WebAddress::IsHttps(address) ||
                             (options.allowLoopbackHttp && engine::WebAddress::IsLoopbackHttp(address));
        if (isAddress && !address.empty() && !allowed)
            faults.push_back(std::string("settings.json: field \"") + key + "\": an address must be https:// or empty");
    }
    if (settings.adProvider != "local" && settings.adProvider != "none")
        faults.push_back("settings.json: field \"adProvider\": expected \"local\" or \"none\"");
    if (settings.versionNumber == GameSettings::kRepairVersionNumber)
        faults.push_back("settings.json: field \"versionNumber\": 99 is reserved for the repair notice");
}

// One content file and the part of the content that reading it replaces.
struct ContentFile {
    // Serves both as the file name below the content folder and as the key ReadFile searches for.
    const char* name;
    void (*read)(std::string_view text, GameContent& content, std::vector<std::string>& faults,
                 const ContentLoader::Options& options);
};

// Load reads in this order, which is also the order of the faults. The entries need no captures,
// so the lambdas convert to plain function pointers and the table can be constexpr.
constexpr ContentFile kFiles[] = {
    {"skills.json",
     [](std::string_view text, GameContent& content, std::vector<std::string>& faults, const ContentLoader::Options&) {
         // Goes through the public ReadSkills, so skills read alone and skills read as part of a
         // load follow the same field table. The assignment replaces the earlier list.
         content.skills = ContentLoader::ReadSkills(text, faults);
     }},
    {"materials.json",
     [](std::string_view text, GameContent& content, std::vector<std::string>& faults, const ContentLoader::Options&) {
         content.materials = Materials().Read(text, faults);
     }},
    {"enemies.json", ReadEnemySets},
    {"pools.json", ReadPools},
    {"settings.json", ReadSettings},
};

// A content file's text, or one fault naming it: only a regular file of at most kMaxFileBytes is read,
// so a FIFO or a link to a device in the folder stops the load at once instead of hanging or filling memory.
std::optional<std::string> ReadContentFile(const std::string& contentDir, const std::string& relative,
                                           std::vector<std::string>& faults) {
    using Status = engine::RegularFile::ReadResult::Status;
    engine::RegularFile::ReadResult read = engine::RegularFile::Read(contentDir + "/" + relative, ContentLoader::kMaxFileBytes);
    switch (read.status) {
        case Status::Ok: return std::move(read.text);
        case Status::Missing: faults.push_back(relative + ": cannot be read from " + contentDir); break;
        case Status::NotAFile: faults.push_back(relative + ": not a regular file in " + contentDir); break;
        case Status::TooLarge:
            faults.push_back(relative + ": larger than " + std::to_string(ContentLoader::kMaxFileBytes) + " bytes in " +
                             contentDir);
            break;
        case Status::Failed:
            faults.push_back(relative + ": cannot be read from " + contentDir + " (" + read.failure->Describe() + ")");
            break;
    }
    return std::nullopt;
}

// Every screen's story file in content/story/ and the pictures it names, or, when a start's record says
// these bytes were read whole before, only those pictures, the files kept to be read on demand. The
// record to write once the whole content passed is returned (none when the files were not all read).
std::optional<StoryCheckRecord> ReadStory(const std::string& contentDir, PictureChecker& pictures,
                                          const ContentLoader::Options& options, GameContent& content,
                                          std::vector<std::string>& faults) {
    const StoryLoader::Texts texts =
        options.measureStoryTexts ? StoryLoader::Texts::Measured : StoryLoader::Texts::Unmeasured;
    StoryCheckRecord::Files files;
    for (const StoryRequirements::File& file : StoryRequirements::Files()) {
        std::optional<std::string> text = ReadContentFile(contentDir, "story/" + std::string(file.name), faults);
        if (text) files.emplace_back(file.name, std::move(*text));
    }
    std::optional<StoryCheckRecord> fresh;
    if (!options.storyRecord.empty() && files.size() == StoryRequirements::Files().size()) {
        const std::uint64_t key = StoryCheckRecord::Key(files, options.measureStoryTexts ? "measured" : "unmeasured");
        if (std::optional<StoryCheckRecord> known = StoryCheckRecord::Read(options.storyRecord); known && known->key == key) {
            StoryLoader::CheckPictures(known->pictures, pictures, faults);
            for (auto& [name, text] : files) content.unreadStory.emplace(std::move(name), std::move(text));
            return std::nullopt;
        }
        fresh = StoryCheckRecord{key, {}};
    }
    for (const auto& [name, text] : files) {
        StoryLoader::Result story = StoryLoader::ReadText(name, text, texts);
        faults.insert(faults.end(), story.faults.begin(), story.faults.end());
        if (!story.data) continue;
        std::vector<StoryCheckRecord::Picture> named = StoryLoader::NamedPictures(*story.data);
        StoryLoader::CheckPictures(named, pictures, faults);
        if (fresh) fresh->pictures.insert(fresh->pictures.end(), named.begin(), named.end());
        content.story.emplace(name, std::move(story.data));
    }
    return fresh;
}

}  // namespace

std::vector<MagicMaterial> ContentLoader::ReadSkills(std::string_view text, std::vector<std::string>& faults) {
    return Skills().Read(text, faults);
}

// Finds the reader by exact name and replaces just that file's part of the content. Story files
// are not in the table, so their names end in the fault at the bottom.
void ContentLoader::ReadFile(const std::string& name, std::string_view text, GameContent& content,
                             std::vector<std::string>& faults, const Options& options) {
    for (const ContentFile& file : kFiles)
        if (name == file.name) return file.read(text, content, faults, options);
    faults.push_back(name + ": not a content file");
}

std::vector<std::string> ContentLoader::FileNames() {
    std::vector<std::string> names;
    for (const ContentFile& file : kFiles) names.emplace_back(file.name);
    return names;
}

ContentLoader::Result ContentLoader::Load(const std::string& contentDir, const Options& options) {
    Result result;
    GameContent content;
    for (const std::string& name : FileNames()) {
        std::optional<std::string> text = ReadContentFile(contentDir, name, result.faults);
        if (!text) continue;
        ReadFile(name, *text, content, result.faults, options);
    }
    const bool lookRecorded = !options.checkInk && !options.pictureRecord.empty();
    std::optional<PictureLookRecord::Entries> lookedBefore;
    if (lookRecorded) lookedBefore = PictureLookRecord::Read(options.pictureRecord).value_or(PictureLookRecord::Entries{});
    PictureChecker pictures(contentDir, options.checkInk ? PictureChecker::Depth::Ink : PictureChecker::Depth::Look,
                            lookedBefore);
    std::optional<StoryCheckRecord> record = ReadStory(contentDir, pictures, options, content, result.faults);
    // The checks across files need every file read whole.
    if (result.faults.empty()) ContentValidator::Check(content, pictures, result.faults);
    if (!result.faults.empty()) return result;
    // A record that cannot be written costs the next start its shortcut, nothing more.
    if (record) record->Write(options.storyRecord);
    if (lookRecorded && pictures.Looked() != *lookedBefore) PictureLookRecord::Write(options.pictureRecord, pictures.Looked());
    result.content = std::move(content);
    return result;
}
