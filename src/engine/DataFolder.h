#pragma once
#include <optional>
#include <string>

namespace engine {

// The application's persistent data folder. Every write replaces a whole file
// atomically and durably: after a crash at any instant a reader finds either
// the old or the new content, never a mix and never nothing. The content a
// write replaced stays behind as "<name>.bak", the last good copy.
class DataFolder {
public:
    explicit DataFolder(std::string path);

    const std::string& Path() const { return path_; }
    // The full path of a file name such as "/VornStoryPlayerSys.json".
    std::string PathOf(const std::string& name) const { return path_ + name; }

    bool Exists(const std::string& name) const;
    std::optional<std::string> ReadText(const std::string& name) const;
    // Replaces the whole file; returns false when the write failed (the old file stays).
    bool ReplaceAtomically(const std::string& name, const std::string& text) const;
    // Renames a damaged file out of the way so its bytes are kept; returns the new name.
    std::optional<std::string> MoveAside(const std::string& name, const std::string& stamp) const;

    static std::string BackupName(const std::string& name) { return name + ".bak"; }

private:
    std::string path_;
};

}  // namespace engine
