#include "engine/web/WebLoop.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include "engine/WindowPass.h"

namespace engine {

WebLoop* WebLoop::running_ = nullptr;

namespace {

constexpr double kLongestRest = 0.25;

void WakeSoon(void*) { WebLoop::Wake(); }

}  // namespace

void WebLoop::Start() {
    running_ = this;
    // What can end a rest: the page's own events reach SDL's queue, but only a running frame reads it.
    EM_ASM({
        const wake = () => Module._vorn_web_wake();
        const canvas = Module.canvas;
        for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart", "touchmove",
                            "touchend", "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup"])
            canvas.addEventListener(type, wake, {passive: true});
        for (const type of ["keydown", "keyup", "focus", "resize", "orientationchange"])
            window.addEventListener(type, wake, {passive: true});
        document.addEventListener("visibilitychange", wake);
    });
    // 0 frames a second: the browser's animation frames, at the display's own rate.
    emscripten_set_main_loop_arg(&WebLoop::Frame, this, 0, false);
}

void WebLoop::Wake() {
    if (!running_) return;
    if (running_->timer_) {
        emscripten_clear_timeout(running_->timer_);
        running_->timer_ = 0;
    }
    emscripten_resume_main_loop();
}

void WebLoop::Frame(void* self) {
    auto& loop = *static_cast<WebLoop*>(self);
    const WindowPass::Outcome outcome = loop.pass_.Pass();
    // The moment the first frame was shown, for the page's load figure (tools/web/test/bench.js).
    if (outcome.presented && !loop.shown_) {
        loop.shown_ = true;
        EM_ASM({ Module.vornFirstFrame = performance.now(); });
    }
    if (outcome.finished) {
        emscripten_cancel_main_loop();
        running_ = nullptr;
        return;
    }
    // As on the desktop, a resting screen still gets a pass every quarter second: a label that counts
    // down the real clock keeps up without asking for frames.
    if (!outcome.dueIn || *outcome.dueIn > 0) loop.Rest(std::min(outcome.dueIn.value_or(kLongestRest), kLongestRest));
}

void WebLoop::Rest(double dueIn) {
    emscripten_pause_main_loop();
    timer_ = emscripten_set_timeout(&WakeSoon, std::ceil(dueIn * 1000), nullptr);
}

}  // namespace engine
