#include "screens/StoryScreen.h"

#include "engine/Engine.h"
#include "engine/WriterAudio.h"
#include "navigation/LoadingSc.h"
#include "screens/CommonParts.h"
#include "screens/GameContext.h"
#include "screens/ScreenStyle.h"
#include "services/SoundBank.h"
#include "services/Sfx_manager.h"
#include "services/quill_soundController.h"

void StoryScreen::Build(engine::Scene& scene, const GameContext&) {
    engine::Control& root = scene.Root();
    ScreenStyle::Backdrop(root, "story/backdrop", "art/ui/story_backdrop.svg");
    auto& card = ScreenStyle::Card(root, "story/card", {60, 380, 600, 420});
    auto& heading = ScreenStyle::Text(card, "story/title", {0, 40, 600, 70}, "故事", ScreenStyle::kTitleSize,
                                      engine::Align::Center);
    heading.color = ScreenStyle::kGold;
    ScreenStyle::Text(card, "story/text", {50, 130, 500, 140}, "這裡是故事畫面。\n時間的輪迴將從這裡開始。",
                      ScreenStyle::kBodySize, engine::Align::Center);

    Sfx_manager& sfx = CommonParts::AddSound(scene, Audio_state::normalscene, MusicTrack::Normal);
    scene.Add<engine::WriterAudio>(SoundBank::Of(scene.GetEngine()).Typing());
    scene.Add<quill_soundController>();
    auto& home = ScreenStyle::PrimaryButton(card, "story/home", {170, 300, 260, 84}, "返回主畫面");
    LoadingSc& loader = CommonParts::AddLoader(scene, false);
    CommonParts::AddNotice(scene);
    home.AddListener([&loader, &sfx] {
        sfx.playSound(1);
        loader.Gosecne(LoadingSc::kHomeScreen);
    });
}
