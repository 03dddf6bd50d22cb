/*
 * Lays out the title scene in one pass: controls go under the scene root, services join the scene
 * as components, and the listeners that tie the two together are attached at the end. The version
 * check receives the entry button, its caption and the update panel as one bundle of pointers, so
 * those controls have to exist before the component is added. The settings and quit dialogs are
 * built hidden and later switched by visibility alone. Addresses in the content settings decide
 * which optional buttons show, and this must be settled before the row is centred.
 */
#include "screens/TitleScreen.h"

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/Engine.h"
#include "navigation/LoadingSc.h"
#include "screens/CommonParts.h"
#include "screens/FeedbackPanel.h"
#include "screens/GameContext.h"
#include "screens/ScreenStyle.h"
#include "services/AnotherGame_url.h"
#include "services/audio_buttonController.h"
#include "services/checkingupdate.h"

namespace {

// Centred on the 720-wide canvas: (720 - 460) / 2 = 130. It ends at y 956, which leaves 24 above
// the button row at 980.
constexpr engine::Rect kEnter{130, 860, 460, 96};
constexpr float kRowTop = 980, kRowButtonWidth = 190, kRowGap = 20;

// A hidden full-screen shade that swallows the taps meant for the title under it.
engine::Control& Shade(engine::Scene& scene, const std::string& id) {
    // The frame covers the whole 720 x 1280 canvas, so a card placed inside it uses the same
    // coordinates as the screen.
    auto& shade = scene.Root().Make<engine::Control>(id, engine::Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kShade;
    shade.onTap = [] {};
    shade.SetVisible(false);
    return shade;
}

// The settings panel: one card with the music and effects toggles.
void BuildSettings(engine::Scene& scene) {
    auto& shade = Shade(scene, "title/settings_panel");
    auto& card = ScreenStyle::Card(shade, "title/settings_card", {110, 400, 500, 480});
    ScreenStyle::Text(card, "title/settings_title", {0, 30, 500, 60}, "設定", ScreenStyle::kTitleSize - 6,
                      engine::Align::Center);
    // Both toggles start with an empty caption and are handed to their own audio_buttonController
    // below, where true goes with the music button and false with the effects button.
    auto& bgm = ScreenStyle::SecondaryButton(card, "title/bgm", {90, 130, 320, 84}, "");
    auto& sfxButton = ScreenStyle::SecondaryButton(card, "title/sfx", {90, 240, 320, 84}, "");
    auto& close = ScreenStyle::PrimaryButton(card, "title/settings_close", {150, 370, 200, 72}, "關閉");
    scene.Add<audio_buttonController>(true, bgm);
    scene.Add<audio_buttonController>(false, sfxButton);
    // The closure holds a reference to the shade, so the shade must stay in the scene for as long
    // as this button can be tapped.
    close.AddListener([&shade] { shade.SetVisible(false); });
}

// The question the back key asks on the title: leave the game, or stay.
void BuildQuitConfirm(engine::Scene& scene) {
    auto& shade = Shade(scene, "title/quit");
    auto& card = ScreenStyle::Card(shade, "title/quit_card", {110, 500, 500, 280});
    ScreenStyle::Text(card, "title/quit_text", {0, 40, 500, 70}, "要離開遊戲嗎？", ScreenStyle::kTitleSize - 8,
                      engine::Align::Center);
    auto& leave = ScreenStyle::PrimaryButton(card, "title/quit_yes", {40, 160, 200, 80}, "離開");
    auto& stay = ScreenStyle::SecondaryButton(card, "title/quit_no", {260, 160, 200, 80}, "取消");
    // The init capture binds a reference to the engine itself, so the listener needs nothing else
    // from the scene when it runs.
    leave.AddListener([&engine = scene.GetEngine()] { engine.Quit(); });
    stay.AddListener([&shade] { shade.SetVisible(false); });
}

// The update panel in place of the way in: the message and the button to the store.
checkingupdate::Controls BuildUpdatePanel(engine::Control& root, bool withStoreLink) {
    // Spans y 560 to 960 and x 70 to 650, which covers the entry button's frame (y 860 to 956).
    // Moving either one can uncover the other.
    auto& panel = ScreenStyle::Card(root, "title/update", {70, 560, 580, 400});
    panel.SetVisible(false);
    ScreenStyle::Text(panel, "title/update_title", {0, 26, 580, 56}, "公告", ScreenStyle::kTitleSize - 8,
                      engine::Align::Center)
        .color = ScreenStyle::kGold;
    auto& message = ScreenStyle::Text(panel, "title/update_text", {30, 96, 520, 170}, "", ScreenStyle::kBodySize,
                                      engine::Align::Center);
    auto& go = ScreenStyle::PrimaryButton(panel, "title/update_go", {150, 290, 280, 80}, "前往更新");
    // Without a store address the button is hidden but still created, because Build looks it up by
    // id and uses the result without a null check.
    go.SetVisible(withStoreLink);
    // These values are positional and follow the field order of Controls. Build assigns
    // CheckVersionText, updatabutton and ingamebut by name before the bundle reaches the version
    // check.
    return {nullptr, nullptr, &panel, &message, nullptr};
}

// The row under the way in: settings always, feedback and the other game when their addresses are set.
void LayOutRow(const std::vector<engine::Control*>& buttons) {
    // Visibility is read once here, so it must be set before the call; a button shown later would
    // keep the x of 0 it was created with.
    std::vector<engine::Control*> shown;
    for (engine::Control* b : buttons)
        if (b->Visible()) shown.push_back(b);
    // There is one gap fewer than there are buttons. Three buttons take 3 * 210 - 20 = 610 and
    // start at x 55; two take 400 and start at 160; one takes 190 and starts at 265.
    const float width = static_cast<float>(shown.size()) * (kRowButtonWidth + kRowGap) - kRowGap;
    float x = (720 - width) / 2;
    for (engine::Control* b : shown) {
        b->SetFrame({x, kRowTop, kRowButtonWidth, 72});
        x += kRowButtonWidth + kRowGap;
    }
}

}  // namespace

void TitleScreen::Build(engine::Scene& scene, const GameContext& context) {
    CommonParts::KeepRecords(scene, context.content);
    const GameSettings& settings = context.content.settings;
    engine::Control& root = scene.Root();
    ScreenStyle::Backdrop(root, "title/backdrop", "art/ui/title_backdrop.svg");
    auto& title = ScreenStyle::Text(root, "title/name", {0, 300, 720, 110}, "Vorn Story", 76, engine::Align::Center);
    title.color = ScreenStyle::kGold;
    auto& tagline = ScreenStyle::Text(root, "title/tagline", {60, 420, 600, 60}, "在鳥籠打開之前，時間不斷重來。",
                                      ScreenStyle::kBodySize, engine::Align::Center);
    tagline.color = ScreenStyle::kMuted;

    CommonParts::AddSound(scene, Audio_state::startscene, MusicTrack::Normal);
    auto& enter = ScreenStyle::PrimaryButton(root, "title/enter", kEnter, "");
    // The button's own caption stays empty. This child label fills the button's frame, and it is
    // the text the version check is given.
    auto& caption = ScreenStyle::Text(enter, "title/version", {0, 0, kEnter.w, kEnter.h}, "", ScreenStyle::kBodySize + 2,
                                      engine::Align::Center);
    checkingupdate::Controls controls = BuildUpdatePanel(root, !settings.storeLinkUrl.empty());
    controls.CheckVersionText = &caption;
    // One button fills both roles, so whatever the version check does through either pointer lands
    // on the same control.
    controls.updatabutton = &enter;
    controls.ingamebut = &enter;

    auto& settingsButton = ScreenStyle::SecondaryButton(root, "title/settings", {0, kRowTop, kRowButtonWidth, 72}, "設定");
    auto& feedback = ScreenStyle::SecondaryButton(root, "title/feedback", {0, kRowTop, kRowButtonWidth, 72}, "意見回饋");
    auto& another = ScreenStyle::SecondaryButton(root, "title/another_game", {0, kRowTop, kRowButtonWidth, 72}, "更多遊戲");
    // With one of the two addresses empty, the row closes up to two buttons at x 160 and 370
    // instead of leaving a hole.
    feedback.SetVisible(!settings.feedbackUrl.empty());
    another.SetVisible(!settings.anotherGameUrl.empty());
    LayOutRow({&settingsButton, &feedback, &another});
    ScreenStyle::Text(root, "title/build", {0, 1200, 700, 40}, std::string("版本 ") + VORN_VERSION,
                      ScreenStyle::kSmallSize, engine::Align::End)
        .color = ScreenStyle::kMuted;

    auto& check = scene.Add<checkingupdate>(controls, settings.versionNumber, settings.versionUrl, settings.storeLinkUrl);
    auto& link = scene.Add<AnotherGame_url>();
    BuildSettings(scene);
    // The panel is built even when the address is empty; the way to it is then closed because the
    // feedback button is hidden.
    engine::Control& feedbackPanel = FeedbackPanel::Build(scene, settings.feedbackUrl);
    BuildQuitConfirm(scene);
    LoadingSc& loader = CommonParts::AddLoader(scene, true);
    CommonParts::AddNotice(scene);

    enter.AddListener([&loader] { loader.Gosecne(LoadingSc::kHomeScreen); });
    // The id has to match the one used in BuildUpdatePanel, since the lookup result is
    // dereferenced directly.
    root.FindAs<engine::Button>("title/update_go")->AddListener([&check] { check.goUpdate(); });
    // This lookup must come after BuildSettings has created the shade. The pointer is found once
    // and kept by the listener.
    auto* settingsPanel = root.Find("title/settings_panel");
    settingsButton.AddListener([settingsPanel] { settingsPanel->SetVisible(true); });
    feedback.AddListener([&feedbackPanel] { feedbackPanel.SetVisible(true); });
    // The address is copied into the closure, so a later tap does not depend on the settings
    // reference taken from the context.
    another.AddListener([&link, url = settings.anotherGameUrl] { link.GoWebsite(url); });
}
