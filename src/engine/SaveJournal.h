#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The text of a group of files replaced together: each file's name in the data
// folder and its whole new content, as one JSON object ("/name": "content").
// Written and made durable before the first of its files is replaced, it is what
// lets a start after a crash finish the group. Only plain names of files in the
// folder itself are accepted back, so a doctored journal cannot reach elsewhere.
class SaveJournal {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kName = "/VornStorySaves.journal";

    static std::string Text(const Files& files);
    // The files of a journal's text; nullopt when it is not one.
    static std::optional<Files> Parse(const std::string& text);
    // "/VornStoryPlayerSys.json": one name right inside the folder, not the journal's own.
    static bool IsFileName(const std::string& name);
};

}  // namespace engine
