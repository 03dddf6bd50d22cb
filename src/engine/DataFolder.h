#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileCalls.h"
#include "engine/RegularFile.h"
#include "engine/SaveJournal.h"

namespace engine {

// The application's persistent data folder. Every write replaces a whole file
// atomically and durably: after a crash at any instant a reader finds either
// the old or the new content, never a mix and never nothing. The content a
// write replaced stays behind as "<name>.bak", the last good copy. Reading is
// RegularFile's: never blocking on or draining something that is not a regular
// file (a FIFO, a device), never taking more than a bounded number of bytes.
// Several files can be replaced as one group (ReplaceAll, or the writes staged
// while a SaveTogether is open): their new contents go first into a journal
// made durable before any of them is replaced, so that a start after a crash
// finishes the group (FinishInterruptedGroup) and every file of it holds the
// old content or every file the new. A group whose journal is durable but not
// yet carried out in place is pending: reads see its contents, and the next
// replace or start finishes it.
class DataFolder {
public:
    // A real save is a few kilobytes; anything this large is not one of ours.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    using Entry = RegularFile::Entry;
    using Failure = RegularFile::Failure;
    using ReadResult = RegularFile::ReadResult;

    using Files = SaveJournal::Files;
    // Hears the outcome of a staged file's group: nullopt when it was saved.
    using Outcome = std::function<void(const std::optional<Failure>&)>;

    // What the start found of a group a crash interrupted.
    struct Resumed {
        enum class Kind { Nothing, Finished, KeptAside, Failed };
        Kind kind = Kind::Nothing;
        bool discardedTemp = false;   // a journal cut short before it was committed
        std::size_t files = 0;        // in the journal
        std::size_t rewritten = 0;    // of them not yet holding their new content
        std::string aside;            // where an unreadable journal was kept ("" when it could not be moved)
        std::optional<Failure> failure;
    };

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
    // Replaces the files as one group; nullopt on success, else the step that failed. Files that
    // already hold their text are left alone, and a group that changes one file is a plain Replace.
    // A failure before the journal is in place leaves every file as it was; one after it leaves the
    // group pending.
    std::optional<Failure> ReplaceAll(const Files& files) const;
    // A folder no one reads again (the balance simulator's, whose records are set from memory before
    // every run): from now on every replace succeeds and leaves the files as they are, and the
    // records skip making the text of a save.
    void DiscardWrites() { discarding_ = true; }
    bool DiscardsWrites() const { return discarding_; }
    // Start-up, before any file is read: carries out a journal left by a crash (a file already holding
    // its content is not rewritten, so its backup stays), discards a journal that was never committed,
    // and keeps an unreadable one aside under "<name>.damaged-<stamp>", ignored.
    Resumed FinishInterruptedGroup(const std::string& stamp) const;

    // While a group is open (SaveTogether) writes are staged; the outermost close replaces them as one.
    void OpenGroup() { ++groupDepth_; }
    void CloseGroup();
    bool GroupOpen() const { return groupDepth_ > 0; }
    // The file's text for the open group, replacing what it staged before; `outcome` hears the result.
    void Stage(const std::string& name, std::string text, Outcome outcome);
    // Renames an entry out of the way so its bytes are kept, under "<name>.damaged-<stamp>" or,
    // when that is taken, "<name>.damaged-<stamp>-2" and so on; returns the new name.
    std::optional<std::string> MoveAside(const std::string& name, const std::string& stamp) const;
    // Keeps the entry's bytes under the name MoveAside would give them but leaves the entry in place
    // (a hard link, or a copy where the file system has no links), so that it can be replaced later
    // and a crash in between still finds a file there; returns the new name.
    std::optional<std::string> CopyAside(const std::string& name, const std::string& stamp) const;
    // Removes a file whose bytes are kept elsewhere; false when it could not be removed.
    bool Remove(const std::string& name) const;

    static std::string BackupName(const std::string& name) { return name + ".bak"; }
    static std::string TempName(const std::string& name) { return name + ".tmp"; }

private:
    struct Staged {
        std::string name;
        std::string text;
        Outcome outcome;
    };

    // The folder itself, without the contents of a pending group.
    Entry KindOnDisk(const std::string& name) const;
    ReadResult ReadOnDisk(const std::string& name, std::size_t maxBytes) const;
    std::optional<Failure> ReplaceOnDisk(const std::string& name, const std::string& text) const;
    // The files of a group that do not hold their new text yet (the rest need no rewrite, which keeps their backups).
    Files Unwritten(const Files& group) const;
    const std::string* PendingText(const std::string& name) const;
    // Each file's new content in its temporary file; on a failure none is left.
    std::optional<Failure> WriteTemps(const Files& files) const;
    void RemoveTemps(const Files& files) const;
    // The commit point: the journal of `group` in place and durable.
    std::optional<Failure> WriteJournal(const Files& group) const;
    // Renames the `changed` files' temporaries into place, then removes the journal of `group`.
    std::optional<Failure> CarryOut(const Files& group, const Files& changed) const;
    std::optional<Failure> WriteTemp(const std::string& temp, const std::string& text) const;
    // The first of "<name>.damaged-<stamp>", "...-2" and so on that names nothing yet.
    std::optional<std::string> FreeAsideName(const std::string& name, const std::string& stamp) const;
    // Keeps the file about to be replaced as the backup; a failure only costs the backup.
    void KeepBackup(const std::string& name) const;
    std::optional<Failure> SyncFolder() const;

    std::string path_;
    FileCalls& calls_;
    // The group whose journal is on disk but not yet carried out in place.
    mutable Files pending_;
    int groupDepth_ = 0;
    bool discarding_ = false;
    std::vector<Staged> staged_;
};

}  // namespace engine
