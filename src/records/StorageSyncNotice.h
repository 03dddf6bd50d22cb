#pragma once

namespace engine {
class Engine;
}  // namespace engine

// In a browser the data folder lives in memory and is copied into the browser's own storage after every
// save; that copy can fail on its own (the site's storage quota full, storage turned off). This tells the
// player the way a save file's failed write is told: once at the first of a run of failures, and once
// when the storage takes the saves again. It owns only whether the last copy failed.
class StorageSyncNotice {
public:
    enum class Outcome { Stored, Full, Failed };

    // The outcome of one copy into the browser's storage.
    void Report(engine::Engine& engine, Outcome outcome);

private:
    bool failing_ = false;
};
