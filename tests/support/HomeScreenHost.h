#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Control.h"
#include "engine/PointerInput.h"
#include "support/TestEngine.h"

class PlayerAdapter;
class PlayerSys;
class Soul_system;
struct GameContext;

// The real home screen on the shipped content in a headless test engine, with
// the three records kept alive and empty screens registered for every way out,
// so a test can see where a button leads. Set the records' fields, then Open.
// It owns the engine and a pointer layer on it; taps go through the pointer
// layer as the player's finger would, hitting whatever lies on top.
class HomeScreenHost {
public:
    // What Open draws by default: the character's first line and the first bubble's wait.
    static constexpr int kFirstLine = 1;
    static constexpr int kFirstWait = 14;

    // `extraScreens` are registered as empty screens too (crafting 4, skill book 5).
    explicit HomeScreenHost(std::vector<int> extraScreens = {});
    ~HomeScreenHost();

    // Opens the home screen and runs its first frame: the speech draws `speechDraws` in
    // order, then the spawner draws `firstWait`.
    void Open(std::vector<int> speechDraws = {kFirstLine}, int firstWait = kFirstWait);
    // Stops the speech's five-second timer, whose draws would interleave with the spawner's.
    void HoldSpeech();
    // Lays out the draws of `count` more bubbles: no sideways shift, the longest wait after each.
    void AllowBubbles(int count);
    // Runs frames until the engine has switched to another screen; its number (-1 when none came).
    int NextScreen();

    engine::Control& Control(const std::string& id);
    template <class T>
    T& As(const std::string& id) {
        return tester.FindAs<T>(id);
    }
    bool Has(const std::string& id);
    bool Shown(const std::string& id) { return Control(id).IsShown(); }
    std::string Text(const std::string& id) { return Control(id).Text(); }
    // A finger on the middle of the control.
    void Tap(const std::string& id);

    TestEngine tester;
    engine::PointerInput pointer{tester.engine};
    PlayerSys* ps = nullptr;
    Soul_system* soul = nullptr;
    PlayerAdapter* adapter = nullptr;

private:
    std::unique_ptr<GameContext> context_;
};
