#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// A start's record of the pictures it looked at and found to be pictures, each with what the file
// system said of its file then (size, change time, inode, device). A later start that finds a file
// still so takes the verdict instead of opening and reading the file again: one stat instead of six
// calls a picture. A file written since (a new change time), replaced (a new inode) or of another
// size is looked at anew. A record that is missing, cut short or of another format is ignored, so it
// can never let a missing picture through. It lives in the data folder's cache, which no save
// touches. It owns its entries.
class PictureLookRecord {
public:
    struct Seen {
        std::uint64_t size = 0;
        std::int64_t changedNs = 0;
        std::uint64_t inode = 0;
        std::uint64_t device = 0;
        bool operator==(const Seen&) const = default;
    };
    using Entries = std::map<std::string, Seen>;   // by the picture's name relative to the content folder

    // What the file system says of the regular file at `path` (links followed); nullopt for anything else.
    static std::optional<Seen> Stat(const std::string& path);
    static std::optional<Entries> Read(const std::string& path);
    // Writes the entries in place of the old record (the folder made when missing); false when it could not.
    static bool Write(const std::string& path, const Entries& entries);
};
