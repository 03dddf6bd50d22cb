#pragma once
#include <string>
#include <vector>

// Joins the notices the save files post one per file into the text the player reads: notices that
// differ only in the file they name ("存檔「角色資料」已損毀，…" and "存檔「道具資料」已損毀，…")
// become one sentence naming every file, in the order they came; the rest stay as they are.
class SaveNotices {
public:
    static std::string Combine(const std::vector<std::string>& notices);
};
