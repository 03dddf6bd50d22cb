#pragma once
#include "engine/AudioDevice.h"
#include "engine/Component.h"

namespace engine {

// The typing sound of a story text writer: the writer calls Type() for each
// character it reveals, and the sound plays only while this component is
// enabled. It holds the handle of its clip, already loaded on the audio device.
class WriterAudio : public Component {
public:
    explicit WriterAudio(AudioDevice::Handle clip = -1) : clip_(clip) {}

    void SetClip(AudioDevice::Handle clip) { clip_ = clip; }
    AudioDevice::Handle Clip() const { return clip_; }

    void SetEnabled(bool on) { enabled = on; }
    bool Enabled() const { return enabled; }

    // One typed character: the clip once, over any tick still sounding.
    void Type();

private:
    AudioDevice::Handle clip_;
};

}  // namespace engine
