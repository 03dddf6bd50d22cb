#pragma once
#include "engine/Component.h"

class StorySc;

// A limit-release button that repeats while held: a press starts a chain of
// steps, the first 0.2 seconds later, each buying one level of its attribute
// while the button is still down and coming faster the longer the press
// lasts; letting go, or the pointer leaving the button, ends the chain at its
// next step. A tap shorter than the first step buys nothing. It owns the
// press state; the controller belongs to the screen.
class StorySc_buttonClick : public engine::Component {
public:
    static constexpr float kFirstStep = 0.2f;

    explicit StorySc_buttonClick(int id_) : id(id_) {}

    // Finds the story controller.
    void OnOpen() override;
    void OnPointerDown();
    // Release, or the pointer leaving the button.
    void OnPointerUp();

    // The wait before the next step after `point` steps of a press; `time` is the wait so far.
    static float NextTime(float point, float time);

    int id;
    StorySc* sc = nullptr;
    bool DownState = false;
    float point = 0;
    float time = kFirstStep;

private:
    engine::Sequence StepChain();
};
