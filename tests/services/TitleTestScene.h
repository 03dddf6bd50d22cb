#pragma once
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/PointerInput.h"
#include "screens/GameContext.h"
#include "support/ScriptedHttp.h"
#include "support/TestEngine.h"

// The real title screen, headless, with the web answered by the test
// (ScriptedHttp) and the settings the test gives. Screen 2 is an empty home
// screen for the way in. It owns the content the screen reads its settings from.
class TitleTestScene {
public:
    static constexpr const char* kVersionUrl = "https://example.com/version.txt";
    static constexpr const char* kStoreLinkUrl = "https://example.com/store.txt";
    static constexpr const char* kFeedbackUrl = "https://example.com/form/formResponse";
    static constexpr const char* kAnotherGameUrl = "https://example.com/another-game";

    // Every address set, this build numbered 3.
    static GameSettings AllAddresses();

    TitleTestScene();
    void Open(const GameSettings& settings);

    engine::Control& Find(const std::string& id);
    std::string Text(const std::string& id) { return Find(id).Text(); }
    bool Shown(const std::string& id) { return Find(id).IsShown(); }
    bool Usable(const std::string& id) { return Find(id).IsShown() && Find(id).Interactable(); }
    // Taps as a player would (a hidden or unusable control takes nothing).
    void Tap(const std::string& id);
    void Type(const std::string& id, const std::string& text);
    void Frames(int count);
    int Screen() { return t.engine.CurrentScene()->Number(); }

    TestEngine t;
    ScriptedHttp& http;
    GameContent content;
    GameContext game{t.engine, content};
    engine::PointerInput pointer{t.engine};
};
