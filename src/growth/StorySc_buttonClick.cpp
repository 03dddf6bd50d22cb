/*
 * Turns a held press into repeated calls of the controller's Uplevel, using one waiting sequence
 * per press and a wait that shrinks with the step count.
 */
#include "growth/StorySc_buttonClick.h"

#include "engine/Engine.h"
#include "growth/StorySc.h"

void StorySc_buttonClick::OnOpen() {
    if (!sc) sc = GetEngine().Find<StorySc>();
    time = kFirstStep;
}

void StorySc_buttonClick::OnPointerDown() {
    DownState = true;
    // A chain of an earlier press goes on beside this one until its next step.
    StartSequence(StepChain());
}

void StorySc_buttonClick::OnPointerUp() {
    DownState = false;
    point = 0;
    time = kFirstStep;
}

// Steps 1 to 6 keep 0.2 s and 7 to 19 wait 0.1 s; step 20, in neither range, keeps 0.1.
float StorySc_buttonClick::NextTime(float point, float time) {
    if (point > 6 && point < 20) return 0.1f;
    if (point > 20 && point < 50) return 0.05f;
    if (point > 50) return 0.001f;
    return time;
}

engine::Sequence StorySc_buttonClick::StepChain() {
    while (true) {
        co_await engine::Wait{time};
        point += 1;
        if (!DownState) co_return;
        if (sc) sc->Uplevel(id);
        time = NextTime(point, time);
    }
}
