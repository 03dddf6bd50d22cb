#pragma once
#include <array>
#include <map>
#include <string>

#include "content/GameContent.h"
#include "engine/Button.h"
#include "engine/Flowchart.h"
#include "engine/PointerInput.h"
#include "growth/StorySc.h"
#include "records/PlayerSys.h"
#include "support/TestEngine.h"

// Story blocks by name, each a JSON list of steps.
using Blocks = std::map<std::string, std::string>;

// The real story screen, headless, on a small story flowchart the test writes:
// every block the screen executes says its own name unless the test gives it
// other steps. The player record is kept alive and already started (a new
// game's file written), so the values a test sets before Open stand; screen 2
// is an empty home screen for the way out. It owns the content the screen runs on.
class StoryTestScene {
public:
    // Blocks by name, each a JSON list of steps, replacing the default ones.
    explicit StoryTestScene(const Blocks& blocks = {});

    // Opens the story screen; a roll at the opening takes the six values pushed before (PushRoll).
    void Open();
    // Pushes one value for each of the six attributes, for the next roll.
    void PushRoll(const std::array<int, StorySc::kAttributes>& values);
    // The lowest roll at level 1: HP 60, MP 50, the others 7.
    void PushLowestRoll() { PushRoll({60, 50, 7, 7, 7, 7}); }

    engine::Control& Find(const std::string& id);
    engine::Button& Button(const std::string& id);
    std::string Text(const std::string& id) { return Find(id).Text(); }
    bool Usable(const std::string& id) { return Find(id).IsShown() && Find(id).Interactable(); }
    // Taps as a player would (a hidden or unusable control takes nothing).
    void Tap(const std::string& id);
    void Press(const std::string& id);
    void Release(const std::string& id);
    void Type(const std::string& id, const std::string& text);
    // Names the character and confirms it on the creation panel.
    void NameAs(const std::string& name);
    // The saved record's field, or -1 when there is no file.
    int Saved(const std::string& key) const;
    std::string SavedName() const;
    // The block the story is in: the first of the screen's blocks that runs, or "" when none does.
    std::string RunningBlock() const;

    TestEngine tester;
    GameContent content;
    engine::PointerInput pointer{tester.engine};
    PlayerSys* ps = nullptr;
    StorySc* sc = nullptr;
    engine::Flowchart* flowchart = nullptr;
    std::vector<std::string> blockNames;
};
