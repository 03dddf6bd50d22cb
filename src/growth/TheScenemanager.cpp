/*
 * Runs one endless sequence, started on opening, that spawns a bubble into the current scene after
 * each random wait.
 */
#include "growth/TheScenemanager.h"

#include "engine/Engine.h"
#include "engine/Random.h"

void TheScenemanager::OnOpen() {
    if (bubble) StartSequence(callbubble());
}

engine::Sequence TheScenemanager::callbubble() {
    for (;;) {
        engine::Random& random = GetEngine().GetRandom();
        // Range leaves out its upper bound, so the + 1 lets the longest wait be drawn.
        co_await engine::Wait{static_cast<double>(random.Range(kShortestWait, kLongestWait + 1))};
        const int offset = random.Range(kLeftmostOffset, kRightmostOffset + 1);
        engine::Scene* scene = GetEngine().CurrentScene();
        if (!scene || !bubble) continue;
        touchedBubble::Spawn(*scene, *bubble, {position.x + static_cast<float>(offset), position.y},
                             idPrefix + std::to_string(++made));
    }
}
