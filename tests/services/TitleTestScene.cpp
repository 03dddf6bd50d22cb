#include "services/TitleTestScene.h"

#include <gtest/gtest.h>

#include "engine/InputField.h"
#include "screens/TitleScreen.h"

GameSettings TitleTestScene::AllAddresses() {
    GameSettings settings;
    settings.versionNumber = 3;
    settings.versionUrl = kVersionUrl;
    settings.storeLinkUrl = kStoreLinkUrl;
    settings.feedbackUrl = kFeedbackUrl;
    settings.anotherGameUrl = kAnotherGameUrl;
    return settings;
}

TitleTestScene::TitleTestScene() : http(t.engine.KeepAlive(std::make_unique<ScriptedHttp>())) {
    t.engine.RegisterScene(TitleScreen::kNumber, [this](engine::Scene& scene) { TitleScreen::Build(scene, game); });
    t.engine.RegisterScene(2, [](engine::Scene&) {});
}

void TitleTestScene::Open(const GameSettings& settings) {
    content.settings = settings;
    t.engine.OpenScene(TitleScreen::kNumber);
}

engine::Control& TitleTestScene::Find(const std::string& id) { return t.Find(id); }

void TitleTestScene::Tap(const std::string& id) { t.Tap(id); }

void TitleTestScene::Type(const std::string& id, const std::string& text) {
    auto* field = dynamic_cast<engine::InputField*>(&Find(id));
    ASSERT_NE(field, nullptr) << id << " is not an input field";
    Tap(id);
    // Clearing first makes the typed text replace the old content; dropping the focus afterwards
    // ends the typing.
    field->SetText("");
    field->Type(text);
    t.engine.Focus(nullptr);
}

void TitleTestScene::Frames(int count) {
    for (int i = 0; i < count; ++i) t.Frame();
}
