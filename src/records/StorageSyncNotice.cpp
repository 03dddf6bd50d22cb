#include "records/StorageSyncNotice.h"

#include <cerrno>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "records/RecordFile.h"

void StorageSyncNotice::Report(engine::Engine& engine, Outcome outcome) {
    if (outcome == Outcome::Stored) {
        if (!failing_) return;
        failing_ = false;
        engine.GetLog().Write("browser storage took the saves again");
        engine.PostNotice("瀏覽器中的存檔已恢復正常。");
        return;
    }
    const bool full = outcome == Outcome::Full;
    engine.GetLog().Write(std::string("browser storage refused the saves (") + (full ? "quota full" : "error") + ")");
    if (failing_) return;
    failing_ = true;
    // The same words a save file's failed write uses; any other refusal has no cause a player can act on.
    engine.PostNotice("無法將存檔寫入瀏覽器：" + RecordFile::CauseText(full ? ENOSPC : 0) +
                      "。遊戲會在下次存檔時再試，在那之前的進度可能無法保留。");
}
