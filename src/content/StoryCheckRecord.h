#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A start's record of the story files it last read and found whole: a key over their bytes (and over
// how they were read), and each picture they name with the words a fault about it begins with. A
// start whose story files hold the recorded bytes leaves reading them to the screen that first asks
// and only looks at the recorded pictures, which is all reading them would check again; other bytes
// are read and checked at once and recorded anew. A record that is missing, cut short, of another
// format or of another key is ignored, so it can never let a fault through. It lives in the data
// folder's cache, which no save touches. It owns its entries.
class StoryCheckRecord {
public:
    struct Picture {
        std::string at;        // the start of a fault about it: "story.json: block \"b\" line 3: field \"portrait\": "
        std::string picture;   // relative to the content folder
    };
    using Files = std::vector<std::pair<std::string, std::string>>;   // name and bytes, in reading order

    // The key of these files read this way (`how` names the reading, e.g. whether texts are measured).
    static std::uint64_t Key(const Files& files, const std::string& how);
    static std::optional<StoryCheckRecord> Read(const std::string& path);
    // Writes the record in place of the old one (the folder made when missing); false when it could not.
    bool Write(const std::string& path) const;

    std::uint64_t key = 0;
    std::vector<Picture> pictures;
};
