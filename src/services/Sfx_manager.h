#pragma once
#include "engine/AudioDevice.h"
#include "engine/Component.h"

class PlayerSys;

// A screen's sound-effect player: plays the numbered effects once each,
// overlapping, while the player's effects switch is on, and gives every button
// tapped on its screen the click as the tap lands (the screen's one tap sound,
// so no button binds its own). It holds the screen's audio device, the player
// record and the handles of the eight effects; the sound bank owns the clips.
class Sfx_manager : public engine::Component {
public:
    using Handle = engine::AudioDevice::Handle;
    static constexpr int kButtonClick = 1;

    engine::AudioDevice* ass = nullptr;
    PlayerSys* ps = nullptr;
    Handle bubble = -1;
    Handle buttonClick = -1;
    Handle 魔法剛開 = -1;
    Handle 魔法進行 = -1;
    Handle 魔法新魔法 = -1;
    Handle 魔法舊魔法 = -1;
    Handle 玩家攻擊 = -1;
    Handle 敵人攻擊 = -1;

    // Takes the audio device, finds the player record and the eight clips, and becomes its screen's tap sound.
    // While the device is still opening the clips wait for it, and an effect played meanwhile is dropped.
    void OnOpen() override;
    // Effect `soundID` (0..7) once over whatever already sounds; nothing while effects are off.
    void playSound(int soundID);
    // The handle of effect `soundID`, -1 outside 0..7.
    Handle ClipOf(int soundID) const;

private:
    // Takes the eight clips from the sound bank once the device is known.
    void TakeClips();
    bool clipsTaken_ = false;
};
