#pragma once
#include "engine/Component.h"

namespace engine {
class Control;
class ScrollBar;
}  // namespace engine
class PlayerSys;

// Switches screens: shows the loading panel, waits briefly, loads the next
// screen in the background and fills the bar while the load runs. On the
// start screen a new player (story stage 0), and a player whose chapter is due,
// is always sent to the story screen; after a boss run the story screen comes
// next until the last chapter. It drives the loading panel and its bar,
// which the screen's tree owns.
class LoadingSc : public engine::Component {
public:
    static constexpr int kStoryScreen = 1;
    static constexpr int kHomeScreen = 2;

    // The loading panel's controls.
    struct View {
        engine::ScrollBar& bar;
        engine::Control& LoadScObj;

        // The panel and bar under `root` by their ids (loading/panel, loading/bar); throws
        // std::logic_error naming the one missing.
        static View Bind(engine::Control& root);
    };

    LoadingSc(View view, bool startGameScene)
        : bar(view.bar), LoadScObj(view.LoadScObj), StartGameScene(startGameScene) {}

    engine::ScrollBar& bar;
    engine::Control& LoadScObj;
    float timer = 0;        // not used
    bool cancount = false;  // not used
    bool StartGameScene;

    void Gosecne(int num);
    // Leaves the battle screen after an exploration: to `num`, or to the story
    // screen (with the loading panel) after a boss run while chapters remain.
    void EndTravel(int num);
    engine::Sequence LoadAsyncOperation(int sceneid);

    // Leaves the battle screen after a boss run's advert: to the story screen or home.
    void LeaveAfterBossRun(bool storyFollows) { Gosecne(storyFollows ? kStoryScreen : kHomeScreen); }
    // At the boss period a chapter waits: a felled boss's (stage 2, 4 or 6) or that of a boss run
    // whose chapter has not ended yet, whatever moment the game was closed at.
    static bool ChapterDue(const PlayerSys& player);
};
