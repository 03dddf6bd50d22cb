#pragma once
#include <string>
#include <vector>

namespace engine {

// One animation: keyframed channels on the animated control and events that
// call named operations at given times. Times are in seconds at speed 1.
struct AnimationClip {
    enum class Channel { OffsetX, OffsetY, Alpha, Scale };
    struct Key {
        float time;
        float value;
    };
    struct Track {
        Channel channel;
        std::vector<Key> keys;  // ascending times; linear in between, held outside
    };
    struct Event {
        float time;
        std::string operation;
    };

    float duration = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;
    // The state to enter when a non-looping clip ends; empty to stay on its last frame.
    std::string next;

    static float Sample(const Track& track, float time);
    // True when the track's keys take more than one value, so playing it shows movement.
    static bool Moves(const Track& track);
};

}  // namespace engine
