#pragma once

namespace engine {

class WindowPass;

// The browser's driver of the window's passes. The page's animation frames run a pass while one is
// due; when none is, the frames stop, and the next due time or a quarter second (a timer, the
// desktop's idle rule), an event on the page (a touch, a key, the page shown again or resized) or an
// answer from the web starts them again. So an idle screen neither draws nor burns the phone's
// battery, and nothing ever waits on the page's thread.
// It owns nothing but its timer; the pass belongs to the page's game.
class WebLoop {
public:
    explicit WebLoop(WindowPass& pass) : pass_(pass) {}

    // Hands the pass to the page's animation frames and listens for what ends a rest; returns at once.
    void Start();
    // Starts the animation frames again if they rest (an event, an answer).
    static void Wake();

private:
    static void Frame(void* self);
    // No pass due at once: the frames stop until `dueIn` seconds pass or Wake.
    void Rest(double dueIn);

    WindowPass& pass_;
    long timer_ = 0;
    bool shown_ = false;   // a frame has been presented
    static WebLoop* running_;
};

}  // namespace engine
