/*
 * Works out a keyframe track's value at a given time and tells whether the track moves at all.
 */
#include "engine/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::Sample(const Track& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after the time closes the interval: keys (0, 10) and (2, 20) give
        // 12.5 at 0.5.
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return span <= 0 ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
        }
    }
    return keys.back().value;
}

bool AnimationClip::Moves(const Track& track) {
    // For an empty track the predicate never runs, so front() is not reached and the result is
    // false.
    return std::any_of(track.keys.begin(), track.keys.end(),
                       [&](const Key& key) { return key.value != track.keys.front().value; });
}

}  // namespace engine
