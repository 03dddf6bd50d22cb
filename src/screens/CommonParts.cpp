#include "screens/CommonParts.h"

#include <memory>

#include "content/GameContent.h"
#include "engine/Engine.h"
#include "engine/ScrollBar.h"
#include "navigation/LoadingSc.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"
#include "screens/NoticeOverlay.h"
#include "screens/ScreenStyle.h"
#include "services/SoundBank.h"
#include "services/Sfx_manager.h"
#include "services/audio_controller.h"

LoadingSc& CommonParts::AddLoader(engine::Scene& scene, bool startGameScene) {
    auto& shade = scene.Root().Make<engine::Control>("loading/panel", engine::Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kNight;
    shade.SetVisible(false);
    ScreenStyle::Text(shade, "loading/text", {0, 560, 720, 60}, "載入中…", ScreenStyle::kBodySize,
                      engine::Align::Center);
    auto& bar = shade.Make<engine::ScrollBar>("loading/bar", engine::Rect{160, 650, 400, 18});
    bar.SetSize(0);
    bar.handleColor = ScreenStyle::kGold;
    return scene.Add<LoadingSc>(&bar, &shade, startGameScene);
}

void CommonParts::AddNotice(engine::Scene& scene) {
    auto& shade = scene.Root().Make<engine::Control>("notice/panel", engine::Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kShade;
    shade.onTap = [] {};  // the shade swallows taps meant for the screen below
    shade.SetVisible(false);
    auto& card = ScreenStyle::Card(shade, "notice/card", {70, 470, 580, 340});
    auto& text = ScreenStyle::Text(card, "notice/text", {36, 30, 508, 190}, "", ScreenStyle::kBodySize);
    auto& ok = ScreenStyle::PrimaryButton(card, "notice/ok", {190, 240, 200, 72}, "確定");
    auto& overlay = scene.Add<NoticeOverlay>(shade, text);
    ok.AddListener([&overlay] { overlay.Close(); });
}

Sfx_manager& CommonParts::AddSound(engine::Scene& scene, Audio_state state, MusicTrack track) {
    scene.Add<audio_controller>(state, track);
    return scene.Add<Sfx_manager>();
}

void CommonParts::KeepRecords(engine::Scene& scene, const GameContent& content) {
    engine::Engine& engine = scene.GetEngine();
    if (!engine.Find<PlayerSys>()) engine.KeepAlive(std::make_unique<PlayerSys>());
    if (!engine.Find<Player_materials>()) engine.KeepAlive(std::make_unique<Player_materials>(content.SkillList()));
    if (!engine.Find<Soul_system>()) engine.KeepAlive(std::make_unique<Soul_system>());
    SoundBank::Of(engine);
}
