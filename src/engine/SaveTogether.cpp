#include "engine/SaveTogether.h"

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {

SaveTogether::SaveTogether(DataFolder& data) : data_(data) { data_.OpenGroup(); }

SaveTogether::~SaveTogether() { data_.CloseGroup(); }

void SaveTogether::FinishInterrupted(DataFolder& data, Log& log, const std::string& stamp) {
    using Kind = DataFolder::Resumed::Kind;
    const DataFolder::Resumed resumed = data.FinishInterruptedGroup(stamp);
    const std::string journal = SaveJournal::kName;
    if (resumed.discardedTemp)
        log.Write("discarded " + DataFolder::TempName(journal) + ", saves cut short before they were committed");
    switch (resumed.kind) {
        case Kind::Nothing: break;
        case Kind::Finished:
            log.Write("finished the saves in " + journal + " that a crash interrupted: " +
                      std::to_string(resumed.rewritten) + " of " + std::to_string(resumed.files) +
                      " files written");
            break;
        case Kind::KeptAside:
            log.Write("save journal " + journal + " cannot be read; " +
                      (resumed.aside.empty() ? "it could not be moved aside" : "its bytes were kept as " + resumed.aside) +
                      "; the saves in it are ignored");
            break;
        case Kind::Failed:
            log.Write("could not finish the saves in " + journal + " (" + resumed.failure->Describe() +
                      "); the next save tries again");
            break;
    }
}

}  // namespace engine
