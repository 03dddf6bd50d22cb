/*
 * Keeps the typing sound found at opening, so CheckAudio can run again whenever the switch
 * changes; without sound or player record it changes nothing.
 */
#include "services/quill_soundController.h"

#include "engine/Engine.h"
#include "engine/WriterAudio.h"
#include "records/PlayerSys.h"

void quill_soundController::OnOpen() {
    wa = GetEngine().Find<engine::WriterAudio>();
    CheckAudio();
}

void quill_soundController::CheckAudio() {
    if (!Attached()) return;
    PlayerSys* ps = GetEngine().Find<PlayerSys>();
    if (wa && ps) wa->SetEnabled(ps->Sfx_on != 1);
}
