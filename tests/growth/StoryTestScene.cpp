#include "growth/StoryTestScene.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/StoryRequirements.h"
#include "engine/FlowchartReader.h"
#include "engine/InputField.h"
#include "engine/Json.h"
#include "screens/GameContext.h"
#include "screens/StoryScreen.h"

StoryTestScene::StoryTestScene(const Blocks& blocks) {
    std::map<std::string, std::string> steps = blocks;
    // A required block the test did not give gets one line that says its own name, for instance
    // "003": [{"say": "", "text": "003"}]; try_emplace leaves a block of the test as it is.
    for (std::string_view block : StoryRequirements::Find("story.json")->blocks) {
        blockNames.emplace_back(block);
        steps.try_emplace(std::string(block), R"([{"say": "", "text": ")" + std::string(block) + "\"}]");
    }
    // Extra blocks such as "op" join the list too, or RunningBlock would not see them.
    for (const auto& [name, _] : blocks)
        if (std::find(blockNames.begin(), blockNames.end(), name) == blockNames.end()) blockNames.push_back(name);
    std::string text = "{";
    // A size above 1 means an entry already follows the brace, so a comma goes first.
    for (const auto& [name, list] : steps) text += (text.size() > 1 ? ",\n\"" : "\"") + name + "\": " + list;
    text += "}";
    std::vector<std::string> faults;
    auto data = engine::FlowchartReader::Read(text, "story/story.json", faults);
    EXPECT_EQ(faults, std::vector<std::string>{});
    if (data) content.story["story.json"] = std::make_shared<const engine::FlowchartData>(std::move(*data));

    ps = &tester.engine.KeepAlive(std::make_unique<PlayerSys>());
    tester.Frame();   // the record starts (a new game's file is written) before the test shapes it
    // The lambda keeps this, so the object must stay at its address while the scene can still be
    // opened.
    tester.engine.RegisterScene(1, [this](engine::Scene& scene) {
        StoryScreen::Build(scene, GameContext{tester.engine, content});
        sc = scene.Find<StorySc>();
        flowchart = scene.Find<engine::Flowchart>();
    });
    tester.engine.RegisterScene(2, [](engine::Scene&) {});
}

void StoryTestScene::Open() {
    tester.engine.OpenScene(1);
    tester.Frame();
}

void StoryTestScene::PushRoll(const std::array<int, StorySc::kAttributes>& values) {
    for (int v : values) tester.random.PushInt(v);
}

engine::Control& StoryTestScene::Find(const std::string& id) { return tester.Find(id); }

engine::Button& StoryTestScene::Button(const std::string& id) {
    auto* button = dynamic_cast<engine::Button*>(&Find(id));
    if (!button) throw std::logic_error(id + " is not a button");
    return *button;
}

void StoryTestScene::Tap(const std::string& id) {
    engine::Control& control = Find(id);
    // A hidden control is skipped quietly, unlike in Press and Release, which do not look.
    if (control.IsShown()) pointer.TapOn(control);
}

void StoryTestScene::Press(const std::string& id) {
    engine::Control& control = Find(id);
    pointer.PressOn(control, control.ScreenRect().Center());
}

void StoryTestScene::Release(const std::string& id) {
    engine::Control& control = Find(id);
    pointer.ReleaseOn(control, control.ScreenRect().Center());
}

void StoryTestScene::Type(const std::string& id, const std::string& text) {
    auto* field = dynamic_cast<engine::InputField*>(&Find(id));
    if (!field) throw std::logic_error(id + " is not an input field");
    // Cleared first, so that text becomes the whole content rather than an addition.
    field->SetText("");
    field->Type(text);
}

void StoryTestScene::NameAs(const std::string& name) {
    Type("create/name", name);
    Tap("create/name_ok");
    Tap("create/confirm_yes");
}

int StoryTestScene::Saved(const std::string& key) const {
    // -1 stands for an absent or unreadable file; a stored -1 looks the same.
    if (!tester.data.Exists(PlayerSys::kFileName)) return -1;
    auto json = engine::Json::Parse(tester.ReadFile(PlayerSys::kFileName));
    return json ? engine::Json::ReadInt(*json, key.c_str()) : -1;
}

std::string StoryTestScene::SavedName() const {
    auto json = engine::Json::Parse(tester.ReadFile(PlayerSys::kFileName));
    return json ? engine::Json::ReadString(*json, "name") : "";
}

std::string StoryTestScene::RunningBlock() const {
    for (const std::string& name : blockNames)
        if (flowchart->IsRunning(name)) return name;
    return "";
}
