#include "screens/StoryScreen.h"

#include <array>
#include <limits>
#include <string>

#include "content/GameContent.h"
#include "content/StoryRequirements.h"
#include "engine/Engine.h"
#include "engine/Flowchart.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/WriterAudio.h"
#include "growth/CharacterCreation.h"
#include "growth/StorySc.h"
#include "growth/StorySc_buttonClick.h"
#include "growth/StorySkip_but.h"
#include "navigation/LoadingSc.h"
#include "screens/CommonParts.h"
#include "screens/GameContext.h"
#include "screens/ScreenStyle.h"
#include "screens/StoryDialogBox.h"
#include "services/SoundBank.h"
#include "services/Sfx_manager.h"
#include "services/audio_controller.h"
#include "services/quill_soundController.h"

namespace {

constexpr engine::Rect kCard{16, 24, 688, 1232};
// The looks end at 494, the column heads stand 44 above this line, and the rows follow in steps of
// 78, each 70 high.
constexpr float kRowsTop = 566;
constexpr float kRowStep = 78;
constexpr std::array<const char*, StorySc::kAttributes> kAttributeNames{"HP", "MP", "耐力", "反應", "熟練度", "幸運"};
constexpr std::array<const char*, 2> kLookIds{"create/male", "create/female"};
constexpr std::array<const char*, 2> kLookNames{"男性", "女性"};
constexpr std::array<const char*, 2> kLookFigures{"art/player/player_male_figure.svg",
                                                  "art/player/player_female_figure.svg"};

std::string Numbered(const char* id, int i) { return std::string(id) + "-" + std::to_string(i); }

engine::Label& Muted(engine::Control& parent, const std::string& id, engine::Rect rect, std::string text,
                     engine::Align align = engine::Align::Start) {
    auto& label = ScreenStyle::Text(parent, id, rect, std::move(text), ScreenStyle::kSmallSize, align);
    label.color = ScreenStyle::kMuted;
    return label;
}

// A full-screen shade that swallows the taps meant for what lies under it.
engine::Control& Shade(engine::Control& parent, const std::string& id) {
    // Covers the full 720 by 1280 and starts hidden. The confirm question uses a second one inside
    // the creation panel, so that while it is open the form under it takes no taps.
    auto& shade = parent.Make<engine::Control>(id, engine::Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kShade;
    shade.onTap = [] {};
    shade.SetVisible(false);
    return shade;
}

// Plain pointers to controls that the card owns, so that BuildCreation can pass them on to both
// controllers.
struct NameRow {
    engine::InputField* field;
    engine::Button* ok;
    engine::Label* state;
};

NameRow BuildNameRow(engine::Control& card) {
    ScreenStyle::Text(card, "create/name_caption", {28, 92, 84, 72}, "名字");
    // The field is given the name length that the story's requirements are written for, so the
    // limit is shared and not repeated here.
    auto& field = card.Make<engine::InputField>("create/name", engine::Rect{112, 92, 380, 72}, "輸入名字",
                                                StoryRequirements::kNameLength);
    auto& ok = ScreenStyle::PrimaryButton(card, "create/name_ok", {508, 92, 152, 72}, "確定");
    auto& state = Muted(card, "create/name_state", {112, 168, 548, 40}, "");
    return {&field, &ok, &state};
}

// The two looks as the home screen's figures, each with a frame shown when it is chosen.
void BuildLooks(engine::Control& card, CharacterCreation::Controls& controls) {
    for (std::size_t i = 0; i < kLookIds.size(); ++i) {
        // The two looks are 200 wide and 240 apart, at 124 and 364, which leaves 124 on either
        // side of the 688 wide card. The index here is also the number ChooseLook gets.
        const std::string id = kLookIds[i];
        auto& look = ScreenStyle::SecondaryButton(card, id, {124 + 240.0f * static_cast<float>(i), 222, 200, 272}, "");
        look.Make<engine::Image>(id + "_figure", engine::Rect{24, 10, 152, 214}, kLookFigures[i]);
        ScreenStyle::Text(look, id + "_caption", {0, 224, 200, 42}, kLookNames[i], ScreenStyle::kBodySize,
                          engine::Align::Center);
        // A frame as large as the button, with only a border; it is a separate control so that it
        // can be shown or hidden without touching the button.
        auto& mark = look.Make<engine::Control>(id + "_mark", engine::Rect{0, 0, 200, 272});
        mark.border = ScreenStyle::kGold;
        mark.cornerRadius = 14;
        controls.looks[i] = &look;
        controls.lookMarks[i] = &mark;
    }
}

// One attribute row: name, level with its range, rolled value, price, the buy button (held, it repeats)
// and the ×10 / MAX buttons beside it.
engine::Button& BuildAttributeRow(engine::Control& card, StorySc& sc, int i) {
    const float y = kRowsTop + kRowStep * static_cast<float>(i);
    ScreenStyle::Text(card, Numbered("create/attr", i), {24, y, 88, 70}, kAttributeNames[static_cast<std::size_t>(i)]);
    auto& level = ScreenStyle::Text(card, Numbered("create/level", i), {122, y, 216, 70}, "", ScreenStyle::kSmallSize + 2);
    auto& value = ScreenStyle::Text(card, Numbered("create/value", i), {338, y, 64, 70}, "", ScreenStyle::kBodySize,
                                    engine::Align::Center);
    card.Make<engine::Image>(Numbered("create/price_icon", i), engine::Rect{404, y + 21, 28, 28},
                             "art/ui/icon_redmana.svg");
    auto& price = ScreenStyle::Text(card, Numbered("create/price", i), {434, y, 66, 70}, "", ScreenStyle::kSmallSize + 2);
    auto& buy = ScreenStyle::PrimaryButton(card, Numbered("create/limit", i), {500, y + 6, 66, 58}, "解放");
    buy.Caption().SetFontSize(ScreenStyle::kSmallSize + 2);
    auto bulk = [&](const char* id, float x, const char* caption, int times) -> engine::Button& {
        auto& button = ScreenStyle::SecondaryButton(card, Numbered(id, i), {x, y + 6, 56, 58}, caption);
        button.Caption().SetFontSize(ScreenStyle::kSmallSize);
        button.AddListener([&sc, i, times] { sc.UplevelTimes(i, times); });
        return button;
    };
    bulk("create/limit10", 570, "×10", 10);
    bulk("create/limitmax", 628, "MAX", std::numeric_limits<int>::max());
    sc.SetRowControls(i, {&level, &price, &value, &buy});
    return buy;
}

// Press and release of a buy button drive its hold-to-repeat; a button that cannot buy takes no press.
// It clicks as the finger comes down, not again when a long hold lets go.
void HoldToRepeat(engine::Scene& scene, engine::Button& buy, StorySc& sc, Sfx_manager& sfx, int id) {
    // Each button has its own repeater, which carries the attribute's number and needs sc set
    // before the first press.
    auto& repeat = scene.Add<StorySc_buttonClick>(id);
    repeat.sc = &sc;
    buy.tapSound = false;
    buy.onPress = [&buy, &repeat, &sfx](engine::Point) {
        // The press handler has to ask for itself, since onPress is separate from the button's
        // listeners.
        if (!buy.Interactable()) return;
        sfx.playSound(Sfx_manager::kButtonClick);
        repeat.OnPointerDown();
    };
    // Release has no such check: a button may stop being usable during a hold, and the repeater
    // must still hear that the finger has left. OnPointerUp can therefore come without an
    // OnPointerDown before it.
    buy.onRelease = [&repeat](engine::Point) { repeat.OnPointerUp(); };
}

// The question whether the typed name is right, over the panel.
void BuildConfirm(engine::Control& panel, CharacterCreation::Controls& controls) {
    auto& shade = Shade(panel, "create/confirm");
    auto& card = ScreenStyle::Card(shade, "create/confirm_card", {80, 480, 560, 300});
    ScreenStyle::Text(card, "create/confirm_text", {30, 30, 500, 130}, "", ScreenStyle::kBodySize + 2,
                      engine::Align::Center);
    controls.confirm = &shade;
    controls.confirmYes = &ScreenStyle::PrimaryButton(card, "create/confirm_yes", {70, 190, 190, 76}, "是");
    controls.confirmNo = &ScreenStyle::SecondaryButton(card, "create/confirm_no", {300, 190, 190, 76}, "否");
}

void BuildCreation(engine::Scene& scene, StorySc& sc, Sfx_manager& sfx) {
    auto& panel = Shade(scene.Root(), "create/panel");
    panel.fill = ScreenStyle::kNight.WithAlpha(0.8f);
    auto& card = ScreenStyle::Card(panel, "create/card", kCard);
    auto& title = ScreenStyle::Text(card, "create/title", {0, 16, kCard.w, 64}, "創造角色", ScreenStyle::kTitleSize - 4,
                                    engine::Align::Center);
    title.color = ScreenStyle::kGold;

    CharacterCreation::Controls controls{};
    controls.panel = &panel;
    const NameRow name = BuildNameRow(card);
    controls.name = name.field;
    controls.nameOk = name.ok;
    controls.nameState = name.state;
    BuildLooks(card, controls);

    Muted(card, "create/head_level", {122, kRowsTop - 44, 216, 40}, "解放等級（範圍）");
    Muted(card, "create/head_value", {338, kRowsTop - 44, 64, 40}, "數值", engine::Align::Center);
    Muted(card, "create/head_price", {404, kRowsTop - 44, 96, 40}, "紅晶");
    for (int i = 0; i < StorySc::kAttributes; ++i) HoldToRepeat(scene, BuildAttributeRow(card, sc, i), sc, sfx, i);

    const float bottom = kRowsTop + kRowStep * StorySc::kAttributes + 8;
    auto& roll = ScreenStyle::SecondaryButton(card, "create/roll", {28, bottom, 236, 76}, "重新擲骰");
    auto& balance = ScreenStyle::Card(card, "create/balance", {296, bottom, 364, 76});
    balance.Make<engine::Image>("create/redmana_icon", engine::Rect{16, 18, 40, 40}, "art/ui/icon_redmana.svg");
    Muted(balance, "create/redmana_caption", {64, 0, 120, 76}, "擁有紅晶");
    ScreenStyle::Text(balance, "create/redmana", {170, 0, 176, 76}, "", ScreenStyle::kBodySize, engine::Align::End);
    controls.done = &ScreenStyle::PrimaryButton(card, "create/done", {194, bottom + 92, 300, 76}, "完成");
    BuildConfirm(panel, controls);
    sc.Bind(StorySc::CreationView::Bind(panel));

    auto& creation = scene.Add<CharacterCreation>(sc, controls);
    panel.onShown = [&creation] { creation.Open(); };
    name.field->onValueChanged = [&creation](const std::string&) { creation.NameChanged(); };
    name.ok->AddListener([&creation] { creation.AskName(); });
    controls.confirmYes->AddListener([&creation] { creation.ConfirmName(); });
    controls.confirmNo->AddListener([&creation] { creation.RejectName(); });
    for (int look = 0; look < 2; ++look)
        controls.looks[static_cast<std::size_t>(look)]->AddListener([&creation, look] { creation.ChooseLook(look); });
    roll.AddListener([&sc] { sc.RandomizeState(); });
    controls.done->AddListener([&creation] { creation.Finish(); });
}

// The question before 跳過 drops a chapter the player has not seen yet, over everything else.
// Returns the two answers, wired once the skip is bound.
std::pair<engine::Button&, engine::Button&> BuildSkipQuestion(engine::Control& root) {
    auto& shade = Shade(root, "story/skip_ask");
    auto& card = ScreenStyle::Card(shade, "story/skip_ask_card", {80, 480, 560, 300});
    ScreenStyle::Text(card, "story/skip_ask_text", {30, 30, 500, 130}, "這一章還沒看過，\n要跳過嗎？",
                      ScreenStyle::kBodySize + 2, engine::Align::Center);
    auto& yes = ScreenStyle::PrimaryButton(card, "story/skip_yes", {70, 190, 190, 76}, "跳過");
    auto& no = ScreenStyle::SecondaryButton(card, "story/skip_no", {300, 190, 190, 76}, "繼續觀看");
    return {yes, no};
}

}  // namespace

void StoryScreen::Build(engine::Scene& scene, const GameContext& context) {
    engine::Control& root = scene.Root();
    auto& backdrop = ScreenStyle::Backdrop(root, "story/backdrop", "art/ui/story_backdrop.svg");
    auto& flowchart = scene.Add<engine::Flowchart>(context.content.Story("story.json"));
    StoryDialogBox::Parts dialog =
        StoryDialogBox::Build(root, "story/", {0, 0, engine::Scene::kWidth, engine::Scene::kHeight}, *StoryRequirements::Find("story.json"));
    dialog.view.backdrop = &backdrop;
    StoryDialogBox::Attach(scene, flowchart, dialog);

    scene.Add<quill_soundController>(scene.Add<engine::WriterAudio>(SoundBank::Of(scene.GetEngine()).Typing()));
    auto& calm = scene.Add<audio_controller>(Audio_state::normalscene, MusicTrack::Normal);
    auto& boss = scene.Add<audio_controller>(Audio_state::normalscene, MusicTrack::Boss);
    boss.enabled = false;   // a "music" step chooses it
    auto& sfx = scene.Add<Sfx_manager>();

    auto& skipButton = ScreenStyle::SecondaryButton(root, "story/skip", {552, 36, 144, 64}, "跳過 »");

    auto& sc = scene.Add<StorySc>(&flowchart);
    sc.Calm_BGM = &calm;
    sc.Boss_BGM = &boss;
    BuildCreation(scene, sc, sfx);
    auto [yes, no] = BuildSkipQuestion(root);
    // Added after the story's own components: it only shows the target they set, so its opening comes last.
    auto& skip = scene.Add<StorySkip_but>(StorySkip_butView::Bind(root), flowchart);
    skipButton.AddListener([&skip] { skip.OnClick(); });
    yes.AddListener([&skip] { skip.ConfirmSkip(); });
    no.AddListener([&skip] { skip.CancelSkip(); });
    sc.skipButton = &skip;
    sc.loader = &CommonParts::AddLoader(scene, false);
    CommonParts::AddNotice(scene);
}
