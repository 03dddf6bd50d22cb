#pragma once
#include "engine/Component.h"
#include "engine/MusicSource.h"
#include "services/Audio_state.h"
#include "services/MusicTrack.h"

class PlayerSys;

// A screen's music player: when it first becomes active it starts its music or
// keeps it silent by the player's music switch. It takes its track from the
// sound bank only when the music first plays (music switched off costs no
// synthesis), and while the audio device is still opening it starts the music
// once the device is ready. It owns its music source, so the music ends with the screen. A screen with a
// choice of music (the battle's normal and boss tracks) creates its players
// disabled and activates the one it wants.
class audio_controller : public engine::Component {
public:
    audio_controller(Audio_state state, MusicTrack track) : mystate(state), track_(track) {}

    engine::MusicSource as_;
    PlayerSys* ps = nullptr;
    Audio_state mystate;

    void OnOpen() override;
    // Enables a player created disabled and runs its ready step the first time.
    void Activate();
    void PlaymyMusic();
    void StopmyMusic();
    // Starts the music it waited for once the audio device has opened.
    void Update() override;
    bool Resting() const override { return !waitingForDevice_; }

    MusicTrack Track() const { return track_; }

private:
    void Ready();

    MusicTrack track_;
    bool ready_ = false;
    bool waitingForDevice_ = false;
};
