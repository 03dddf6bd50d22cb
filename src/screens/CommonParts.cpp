#include "screens/CommonParts.h"

#include <memory>

#include "content/GameContent.h"
#include "engine/Engine.h"
#include "engine/RewardedVideoAd.h"
#include "engine/ScrollBar.h"
#include "navigation/LoadingSc.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"
#include "screens/AdvertCard.h"
#include "screens/NoticeOverlay.h"
#include "screens/ScreenStyle.h"
#include "services/SoundBank.h"
#include "services/Sfx_manager.h"
#include "services/ad_checker.h"
#include "services/admanager.h"
#include "services/audio_controller.h"

namespace {

// A notice over the whole screen: a shade that swallows taps, a card with a text and an ok button.
using Notice = NoticeOverlay::Parts;

// The result refers to controls that live in the tree under root, so it may be a short-lived
// local. The part prefix keeps the inner ids apart: "ad/mana_" gives "ad/mana_text" and
// "ad/mana_ok".
Notice BuildNotice(engine::Control& root, const std::string& id, const std::string& part, engine::Align align) {
    auto& shade = root.Make<engine::Control>(id, engine::Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kShade;
    shade.onTap = [] {};  // the shade swallows taps meant for the screen below
    shade.SetVisible(false);
    auto& card = ScreenStyle::Card(shade, part + "card", {70, 470, 580, 340});
    // Opaque: the labels of the panel under the shade must not show through the notice's text.
    card.fill = {ScreenStyle::kCard.r, ScreenStyle::kCard.g, ScreenStyle::kCard.b, 255};
    auto& view = card.Make<engine::Control>(part + "view", engine::Rect{36, 30, 508, 190});
    auto& text = ScreenStyle::Text(view, part + "text", {0, 0, 508, 190}, "", ScreenStyle::kBodySize, align);
    auto& ok = ScreenStyle::PrimaryButton(card, part + "ok", {190, 244, 200, 72}, "確定");
    return {shade, card, view, text, ok};
}

}  // namespace

LoadingSc& CommonParts::AddLoader(engine::Scene& scene, bool startGameScene) {
    auto& shade = scene.Root().Make<engine::Control>("loading/panel", engine::Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kNight;
    shade.SetVisible(false);
    ScreenStyle::Text(shade, "loading/text", {0, 560, 720, 60}, "載入中…", ScreenStyle::kBodySize,
                      engine::Align::Center);
    auto& bar = shade.Make<engine::ScrollBar>("loading/bar", engine::Rect{160, 650, 400, 18});
    bar.SetSize(0);
    bar.handleColor = ScreenStyle::kGold;
    return scene.Add<LoadingSc>(LoadingSc::View::Bind(shade), startGameScene);
}

void CommonParts::AddNotice(engine::Scene& scene) {
    Notice notice = BuildNotice(scene.Root(), "notice/panel", "notice/", engine::Align::Start);
    auto& overlay = scene.Add<NoticeOverlay>(notice);
    // The listener holds a reference to the overlay, so the component must live as long as the
    // button.
    notice.ok.AddListener([&overlay] { overlay.Close(); });
}

ad_checker& CommonParts::Adverts(engine::Scene& scene) {
    if (ad_checker* existing = scene.Find<ad_checker>()) return *existing;
    Notice notReady = BuildNotice(scene.Root(), "ad/notready", "ad/notready_", engine::Align::Center);
    notReady.text.SetText("廣告尚未準備好，請稍後再試。");
    notReady.ok.AddListener([&shade = notReady.shade] { shade.SetVisible(false); });
    Notice mana = BuildNotice(scene.Root(), "ad/mana", "ad/mana_", engine::Align::Center);
    mana.ok.AddListener([&shade = mana.shade] { shade.SetVisible(false); });

    return scene.Add<ad_checker>(ad_checker::View::Bind(scene.Root()));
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
    // Called for its effect on the engine; the returned value is not needed here.
    SoundBank::Of(engine);
    if (!engine.Find<engine::RewardedVideoAd>()) engine.KeepAlive(AdvertCard::Service(content.settings));
    admanager::Summon(engine, content.settings);
}
