#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/FileCalls.h"
#include "engine/RegularFile.h"

namespace engine {

// The application's persistent data folder. Every write replaces a whole file
// atomically and durably: after a crash at any instant a reader finds either
// the old or the new content, never a mix and never nothing. The content a
// write replaced stays behind as "<name>.bak", the last good copy. Reading is
// RegularFile's: never blocking on or draining something that is not a regular
// file (a FIFO, a device), never taking more than a bounded number of bytes.
class DataFolder {
public:
    // A real save is a few kilobytes; anything this large is not one of ours.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    using Entry = RegularFile::Entry;
    using Failure = RegularFile::Failure;
    using ReadResult = RegularFile::ReadResult;

    explicit DataFolder(std::string path, FileCalls& calls = FileCalls::System());

    const std::string& Path() const { return path_; }
    // The full path of a file name such as "/VornStoryPlayerSys.json".
    std::string PathOf(const std::string& name) const { return path_ + name; }

    Entry Kind(const std::string& name) const;
    bool Exists(const std::string& name) const { return Kind(name) == Entry::File; }
    // The whole file when it is a regular file of at most `maxBytes`.
    ReadResult Read(const std::string& name, std::size_t maxBytes = kMaxFileBytes) const;
    std::optional<std::string> ReadText(const std::string& name) const;
    // Replaces the whole file; nullopt on success, else the step that failed (the old file stays).
    std::optional<Failure> Replace(const std::string& name, const std::string& text) const;
    bool ReplaceAtomically(const std::string& name, const std::string& text) const { return !Replace(name, text); }
    // Renames an entry out of the way so its bytes are kept, under "<name>.damaged-<stamp>" or,
    // when that is taken, "<name>.damaged-<stamp>-2" and so on; returns the new name.
    std::optional<std::string> MoveAside(const std::string& name, const std::string& stamp) const;

    static std::string BackupName(const std::string& name) { return name + ".bak"; }
    static std::string TempName(const std::string& name) { return name + ".tmp"; }

private:
    std::optional<Failure> WriteTemp(const std::string& temp, const std::string& text) const;
    // Keeps the file about to be replaced as the backup; a failure only costs the backup.
    void KeepBackup(const std::string& name) const;
    std::optional<Failure> SyncFolder() const;

    std::string path_;
    FileCalls& calls_;
};

}  // namespace engine
