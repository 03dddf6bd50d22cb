/*
 * Plays the held clip once per typed character, provided the component is enabled and attached.
 */
#include "engine/WriterAudio.h"

#include "engine/Engine.h"

namespace engine {

void WriterAudio::Type() {
    if (enabled && clip_ >= 0 && Attached()) GetEngine().Audio().PlayOnce(clip_);
}

}  // namespace engine
