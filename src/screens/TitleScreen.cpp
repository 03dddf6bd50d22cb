#include "screens/TitleScreen.h"

#include "engine/Engine.h"
#include "navigation/LoadingSc.h"
#include "screens/CommonParts.h"
#include "screens/GameContext.h"
#include "screens/ScreenStyle.h"
#include "services/Sfx_manager.h"
#include "services/audio_buttonController.h"

namespace {

// The settings panel: one card with the music and effects toggles.
void BuildSettings(engine::Scene& scene, Sfx_manager& sfx) {
    engine::Control& root = scene.Root();
    auto& shade = root.Make<engine::Control>("title/settings_panel", engine::Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kShade;
    shade.onTap = [] {};
    shade.SetVisible(false);
    auto& card = ScreenStyle::Card(shade, "title/settings_card", {110, 400, 500, 480});
    ScreenStyle::Text(card, "title/settings_title", {0, 30, 500, 60}, "設定", ScreenStyle::kTitleSize - 6,
                      engine::Align::Center);
    auto& bgm = ScreenStyle::SecondaryButton(card, "title/bgm", {90, 130, 320, 84}, "");
    auto& sfxButton = ScreenStyle::SecondaryButton(card, "title/sfx", {90, 240, 320, 84}, "");
    auto& close = ScreenStyle::PrimaryButton(card, "title/settings_close", {150, 370, 200, 72}, "關閉");
    scene.Add<audio_buttonController>(true, bgm);
    scene.Add<audio_buttonController>(false, sfxButton);
    close.AddListener([&shade, &sfx] {
        sfx.playSound(1);
        shade.SetVisible(false);
    });
}

}  // namespace

void TitleScreen::Build(engine::Scene& scene, const GameContext& context) {
    CommonParts::KeepRecords(scene, context.content);
    engine::Control& root = scene.Root();
    ScreenStyle::Backdrop(root, "title/backdrop", "art/ui/title_backdrop.svg");
    auto& title = ScreenStyle::Text(root, "title/name", {0, 300, 720, 110}, "Vorn Story", 76, engine::Align::Center);
    title.color = ScreenStyle::kGold;
    auto& tagline = ScreenStyle::Text(root, "title/tagline", {60, 420, 600, 60}, "在鳥籠打開之前，時間不斷重來。",
                                      ScreenStyle::kBodySize, engine::Align::Center);
    tagline.color = ScreenStyle::kMuted;

    Sfx_manager& sfx = CommonParts::AddSound(scene, Audio_state::startscene, MusicTrack::Normal);
    auto& enter = ScreenStyle::PrimaryButton(root, "title/enter", {210, 860, 300, 96}, "進入遊戲");
    auto& settings = ScreenStyle::SecondaryButton(root, "title/settings", {260, 980, 200, 72}, "設定");
    ScreenStyle::Text(root, "title/version", {0, 1200, 700, 40}, std::string("版本 ") + VORN_VERSION,
                      ScreenStyle::kSmallSize, engine::Align::End)
        .color = ScreenStyle::kMuted;

    BuildSettings(scene, sfx);
    LoadingSc& loader = CommonParts::AddLoader(scene, true);
    CommonParts::AddNotice(scene);

    enter.AddListener([&loader, &sfx] {
        sfx.playSound(1);
        loader.Gosecne(LoadingSc::kHomeScreen);
    });
    auto* panel = root.Find("title/settings_panel");
    settings.AddListener([panel, &sfx] {
        sfx.playSound(1);
        panel->SetVisible(true);
    });
}
