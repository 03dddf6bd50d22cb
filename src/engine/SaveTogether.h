#pragma once
#include <string>

namespace engine {

class DataFolder;
class Log;

// One action's saves as one: while a SaveTogether is open on the data folder,
// every record written is staged, and when the outermost one closes they are
// replaced as one group (DataFolder::ReplaceAll), so that a crash never leaves
// half an action on disk. An action that changes more than one save file opens
// one on the stack around itself; a scope inside another adds to it.
class SaveTogether {
public:
    explicit SaveTogether(DataFolder& data);
    ~SaveTogether();
    SaveTogether(const SaveTogether&) = delete;
    SaveTogether& operator=(const SaveTogether&) = delete;

    // Start-up, before any record is read: finishes a group a crash interrupted and logs what it found.
    // `stamp` names an unreadable journal kept aside.
    static void FinishInterrupted(DataFolder& data, Log& log, const std::string& stamp);

private:
    DataFolder& data_;
};

}  // namespace engine
