/*
 * Plays or silences a screen's music. Ready runs once, from OnOpen or Activate, and follows the
 * player's switch; afterwards the settings toggle calls PlaymyMusic and StopmyMusic directly. A
 * start asked for while the device is opening is remembered in waitingForDevice_ and retried by
 * Update.
 */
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
    ps = GetEngine().Find<PlayerSys>();
    if (!ps) return;
    if (ps->Bgm_on == 0) PlaymyMusic();
    else StopmyMusic();
}

void audio_controller::PlaymyMusic() {
    engine::AudioDevice& device = GetEngine().Audio();
    waitingForDevice_ = device.Opening();
    if (waitingForDevice_) return;
    if (!as_.HasTrack()) as_ = engine::MusicSource(device, SoundBank::Of(GetEngine()).Music(track_));
    as_.Play();
}

void audio_controller::StopmyMusic() {
    // Drops a start still waiting for the device; otherwise Update would play music that has since
    // been switched off.
    waitingForDevice_ = false;
    as_.Stop();
}

void audio_controller::Update() {
    if (waitingForDevice_ && !GetEngine().Audio().Opening()) PlaymyMusic();
}
