#include "services/audio_controller.h"

#include "engine/Engine.h"
#include "records/PlayerSys.h"
#include "services/SoundBank.h"

void audio_controller::OnOpen() {
    if (enabled) Ready();
}

void audio_controller::Activate() {
    enabled = true;
    if (Attached()) Ready();
}

void audio_controller::Ready() {
    if (ready_) return;
    ready_ = true;
    as_ = engine::MusicSource(GetEngine().Audio(), SoundBank::Of(GetEngine()).Music(track_));
    ps = GetEngine().Find<PlayerSys>();
    if (!ps) return;
    if (ps->Bgm_on == 0) PlaymyMusic();
    else StopmyMusic();
}
