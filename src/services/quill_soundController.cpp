#include "services/quill_soundController.h"

#include "engine/Engine.h"
#include "engine/WriterAudio.h"
#include "records/PlayerSys.h"

void quill_soundController::CheckAudio() {
    if (!Attached()) return;
    PlayerSys* ps = GetEngine().Find<PlayerSys>();
    if (ps) wa.SetEnabled(ps->Sfx_on != 1);
}
