#include "screens/BattleScreen.h"

#include <array>
#include <string>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/Bs_storyChecker.h"
#include "battle/BattleView.h"
#include "battle/Player_battleScene.h"
#include "battle/TestDialogueTips.h"
#include "content/GameContent.h"
#include "content/StoryRequirements.h"
#include "engine/Animator.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Flowchart.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollBar.h"
#include "engine/WriterAudio.h"
#include "growth/UI_adapter.h"
#include "navigation/DragMap.h"
#include "navigation/LoadingSc.h"
#include "navigation/UiAnimation.h"
#include "screens/AutoBattleToggle.h"
#include "screens/BattleAnimations.h"
#include "screens/BattleResultPanel.h"
#include "screens/CommonParts.h"
#include "screens/GameContext.h"
#include "screens/HelpTip.h"
#include "screens/HelpTopics.h"
#include "screens/PlacePanel.h"
#include "screens/RegionScene.h"
#include "screens/ScreenStyle.h"
#include "screens/StoryDialogBox.h"
#include "screens/TowerCards.h"
#include "screens/WorldMapView.h"
#include "services/Sfx_manager.h"
#include "services/SoundBank.h"
#include "services/ad_checker.h"
#include "services/audio_controller.h"
#include "services/quill_soundController.h"
#include "time/GameCalendar.h"

namespace {

// The screen is cut in two: the world map fills the top, the battle panel the rest; a thin status
// bar above the map keeps both currencies and the period in view.
constexpr engine::Rect kStatusBar{10, 4, 700, 56};  // tall enough for the period's two lines
constexpr engine::Rect kChooserArea{10, 64, 700, 428};
constexpr engine::Rect kPanelArea{0, 500, 720, 780};
// Inside the panel.
constexpr engine::Rect kArena{20, 6, 680, 270};
constexpr engine::Rect kPlayerStrip{20, 282, 680, 104};
constexpr engine::Rect kLogCard{20, 392, 680, 246};
constexpr float kActionTop = 646, kActionHeight = 124;

constexpr engine::Color kEnemyHp = engine::Color::Rgb(0xE0474C);
constexpr engine::Color kPlayerHp = engine::Color::Rgb(0x4CC46A);
constexpr engine::Color kPlayerMp = engine::Color::Rgb(0x3D8BFF);
constexpr engine::Color kHurtFlash = engine::Color::Rgb(0xFF2A3A, 190);
constexpr engine::Color kStoryShade = engine::Color::Rgb(0x05070E, 150);
constexpr float kLogLineSize = ScreenStyle::kSmallSize;
constexpr float kLogLineHeight = 25;
constexpr float kStatusSize = ScreenStyle::kSmallSize;
// The period in the header: two lines at the size of a phone's small system text.
constexpr float kPeriodSize = 24;

const char* const kStatusUnitEnd = "】";  // each state's text ends its count with it
const char* const kMalePortrait = "art/player/player_male_portrait.svg";
const char* const kFemalePortrait = "art/player/player_female_portrait.svg";
const char* const kEmptyEnemy = "art/battle/enemy_none.svg";

engine::Label& Line(engine::Control& parent, const std::string& id, engine::Rect rect, float size,
                    engine::Align align = engine::Align::Start, engine::Color color = ScreenStyle::kText) {
    auto& label = ScreenStyle::Text(parent, id, rect, "", size, align);
    label.color = color;
    return label;
}

// A meter with its numbers written over it.
engine::Bar& Meter(engine::Control& parent, const std::string& id, engine::Rect rect, engine::Color color) {
    auto& bar = parent.Make<engine::Bar>(id + "_bar", rect, 1);
    bar.fillColor = color;
    bar.trackColor = engine::Color::Rgb(0x0B1020, 220);
    bar.cornerRadius = rect.h / 2;
    Line(parent, id, {rect.x, rect.y - 4, rect.w, rect.h + 8}, ScreenStyle::kSmallSize, engine::Align::Center);
    return bar;
}

using Id = BattleView::Id;

// The animations the battle's rules play, gathered as their parts are built and handed over with the view.
struct BattleMotions {
    engine::Animator* enemy = nullptr;
    engine::Animator* hurt = nullptr;
    engine::Animator* result = nullptr;
};

// The clearing where the enemy stands: its picture with its animations, the
// name and stage lines, its hit points, its states and the floating numbers.
// Returns the backdrop, which the run's region replaces.
engine::Image& BuildArena(engine::Scene& scene, engine::Control& panel, BattleManager& manager, BattleMotions& motions) {
    auto& arena = panel.Make<engine::Image>("battle/arena", kArena, EnemySet::kPlainArena);
    arena.preserveAspect = false;
    Line(arena, Id::EnemyName, {22, 8, 400, 40}, 26, engine::Align::Start, ScreenStyle::kGold);
    Line(arena, Id::battleText, {400, 8, 258, 40}, ScreenStyle::kSmallSize, engine::Align::End, ScreenStyle::kAccent);

    auto& enemy = arena.Make<engine::Image>(Id::enemyImage, engine::Rect{332, 48, 190, 186}, kEmptyEnemy);
    manager.nullpic = kEmptyEnemy;
    motions.enemy = &scene.Add<engine::Animator>(&enemy);
    BattleAnimations::Enemy(*motions.enemy);
    // The enemy's picture carries its element badge; a long press on it tells which skills hurt it most.
    HelpTip::Of(scene).Attach(enemy, [&manager, &enemy] {
        return enemy.Source() == kEmptyEnemy ? std::string() : HelpTopics::EnemyElement(manager.enemy.Estate);
    });
    arena.Make<engine::Control>(Id::damageLayer, engine::Rect{292, 40, 270, 190});

    engine::Label& playerStatus = Line(arena, Id::playerAbnormalText, {156, 56, 170, 170}, kStatusSize);
    // Wide enough for "name【NN回合】" on one line; a state and its count never part.
    engine::Label& enemyStatus = Line(arena, Id::abnormalText, {496, 56, 176, 170}, kStatusSize, engine::Align::End);
    for (engine::Label* status : {&playerStatus, &enemyStatus}) {
        status->verticalAlign = engine::Align::Start;
        status->breakOnlyAfter = kStatusUnitEnd;
    }
    Meter(arena, Id::enemyHptext, {330, 236, 330, 24}, kEnemyHp).SetValue(0);  // empty until a foe stands there
    return arena;
}

// The player's own strip: portrait, HP and MP, the way out of the run and the red flash of a hit.
void BuildPlayerStrip(engine::Scene& scene, engine::Control& panel, Player_battleScene& player,
                      Bs_storyChecker& checker, BattleMotions& motions) {
    auto& strip = ScreenStyle::Card(panel, "battle/player", kPlayerStrip);
    auto& frame = strip.Make<engine::Control>("battle/portrait_frame", engine::Rect{10, 8, 88, 88});
    frame.fill = ScreenStyle::kSecondary;
    frame.border = ScreenStyle::kAccent;
    frame.cornerRadius = 44;
    frame.Make<engine::Image>(Id::playerpic, engine::Rect{4, 4, 80, 80});
    player.male = kMalePortrait;
    player.female = kFemalePortrait;

    Line(strip, "battle/hp_caption", {108, 12, 44, 34}, ScreenStyle::kSmallSize, engine::Align::Start, ScreenStyle::kMuted).SetText("HP");
    Line(strip, "battle/mp_caption", {108, 56, 44, 34}, ScreenStyle::kSmallSize, engine::Align::Start, ScreenStyle::kMuted).SetText("MP");
    Meter(strip, Id::playerHptext, {152, 16, 382, 26}, kPlayerHp);
    Meter(strip, Id::playerMptext, {152, 60, 382, 26}, kPlayerMp);

    auto& endTravel = ScreenStyle::SecondaryButton(strip, Id::endTravel_but, {548, 4, 124, 96}, "結束\n探索");
    endTravel.Caption().SetFontSize(24);
    // Leaving early settles what the run has gathered so far and opens the result; a run ends only once.
    endTravel.AddListener([&checker] { checker.EndTravel(); });

    auto& flash = strip.Make<engine::Control>("battle/player_hurt", engine::Rect{0, 0, kPlayerStrip.w, kPlayerStrip.h});
    flash.fill = kHurtFlash;
    flash.cornerRadius = 22;
    flash.alpha = 0;
    motions.hurt = &scene.Add<engine::Animator>(&flash);
    BattleAnimations::PlayerHurt(*motions.hurt);
    strip.Make<engine::Control>(Id::playerDamageLayer, engine::Rect{152, 0, 382, kPlayerStrip.h});
}

// The nine-line log in its card, with its scroll bar.
void BuildLog(engine::Control& panel, TestDialogueTips& tips) {
    auto& card = ScreenStyle::Card(panel, "battle/log_card", kLogCard);
    card.Make<engine::Control>(Id::target, engine::Rect{18, 10, 620, kLogCard.h - 20});
    auto& scroll = card.Make<engine::ScrollBar>(Id::thevalue, engine::Rect{650, 14, 10, kLogCard.h - 28},
                                                engine::ScrollBar::Direction::BottomToTop);
    scroll.SetSize(0.4f);
    scroll.cornerRadius = 5;
    scroll.handleColor = ScreenStyle::kCardEdge;
    tips.tipsPerfab.fontSize = kLogLineSize;
    tips.tipsPerfab.color = ScreenStyle::kText;
    tips.tipsPerfab.height = kLogLineHeight;
}

// The normal attack and the three slot buttons; their captions are the combatant's labels.
void BuildActions(engine::Control& panel, BattleManager& manager, Player_battleScene& player, HelpTip& help) {
    std::array<engine::Button*, 4> buttons{};
    const float width = (kArena.w - 3 * 10) / 4;
    for (int i = 0; i < 4; ++i) {
        const engine::Rect rect{kArena.x + static_cast<float>(i) * (width + 10), kActionTop, width, kActionHeight};
        // An empty slot keeps this caption: the combatant relabels only the slots that hold a skill.
        auto& button = i == 0 ? ScreenStyle::PrimaryButton(panel, Id::playerActionButton[static_cast<std::size_t>(i)], rect, "")
                              : ScreenStyle::SecondaryButton(panel, Id::playerActionButton[static_cast<std::size_t>(i)], rect, "未裝備");
        button.Caption().SetFontSize(ScreenStyle::kSmallSize);
        button.Caption().lineSpacing = 1.05f;
        button.cornerRadius = 18;
        button.SetInteractable(false);
        buttons[static_cast<std::size_t>(i)] = &button;
        if (i == 0) button.AddListener([&manager] { manager.AttackButtonClicked(0); });
        else button.AddListener([&manager, i] { manager.ClickButtonActiveSkill(i); });
    }
    // A long press on a slot explains what its caption's cost means, or why it cannot be pressed.
    const std::array<const MagicMaterial* const*, 3> slots{&player.SlotA, &player.SlotB, &player.SlotC};
    for (std::size_t k = 0; k < slots.size(); ++k)
        help.Attach(*buttons[k + 1], [skill = slots[k]]() -> std::string {
            if (!*skill) return std::string(HelpTopics::kSkillEmpty);
            return std::string((*skill)->slotState == magicSlot::被動 ? HelpTopics::kSkillPassive : HelpTopics::kSkillCost);
        });
}

// The full figures of both looks, standing at the left of the clearing; the combatant shows the chosen one.
// Returns the figures' animator, which hops when a place of the map is chosen.
engine::Animator& BuildHero(engine::Scene& scene, engine::Control& root) {
    const engine::Rect place{kPanelArea.x + kArena.x + 40, kPanelArea.y + kArena.y + 52, 106, 212};
    auto& hero = root.Make<engine::Control>("battle/hero", place);
    const engine::Rect inside{0, 0, place.w, place.h};
    auto& boy = hero.Make<engine::Image>(Id::boyPic, inside, "art/player/player_male_figure.svg");
    auto& girl = hero.Make<engine::Image>(Id::girlPic, inside, "art/player/player_female_figure.svg");
    boy.SetVisible(false);
    girl.SetVisible(false);
    auto& animator = scene.Add<engine::Animator>(&hero);
    BattleAnimations::PlayerCall(animator);
    return animator;
}

// What the lower half shows before a run: the clearing waiting and a hint.
void BuildCamp(engine::Control& root) {
    auto& camp = root.Make<engine::Control>("battle/camp", kPanelArea);
    auto& arena = camp.Make<engine::Image>("battle/camp_arena", kArena, EnemySet::kPlainArena);
    arena.preserveAspect = false;
    auto& card = ScreenStyle::Card(camp, "battle/camp_card", {20, 300, 680, 300});
    auto& title = ScreenStyle::Text(card, "battle/camp_title", {0, 30, 680, 56}, "夜色正深", ScreenStyle::kTitleSize - 8,
                                    engine::Align::Center);
    title.color = ScreenStyle::kGold;
    ScreenStyle::Text(card, "battle/camp_hint", {40, 100, 600, 170},
                      "在上方的地圖點選地點，\n再選擇要挑戰的敵人。\n每次探索推進一個時段。", ScreenStyle::kBodySize - 2,
                      engine::Align::Center)
        .color = ScreenStyle::kMuted;
}

// The run's result: its text, the advert offer (state 0, or 2 after a boss run) and the two ways out,
// hidden until the rules open it.
std::array<engine::Button*, 2> BuildResult(engine::Scene& scene, BattleMotions& motions) {
    auto& shade = scene.Root().Make<engine::Control>("battle/result", engine::Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kShade;
    shade.onTap = [] {};  // swallows taps meant for the battle underneath
    shade.SetVisible(false);
    auto& card = shade.Make<engine::Image>("battle/result_card", engine::Rect{50, 210, 620, 820},
                                           "art/battle/result_frame.svg");
    card.preserveAspect = false;
    auto& title = ScreenStyle::Text(card, "battle/result_title", {150, 40, 320, 60}, "探索結果", 30,
                                    engine::Align::Center);
    title.color = ScreenStyle::kGold;
    Line(card, Id::endgameText, {50, 140, 520, 390}, 26, engine::Align::Center).breakOnlyAfter = " ";  // the loot's "name(count)" pieces stay whole

    auto& offer = card.Make<engine::Control>(Id::ad_obj, engine::Rect{40, 548, 540, 124});
    ScreenStyle::Card(offer, Id::ad_obj_four[0], {0, 0, 540, 124});
    offer.Make<engine::Image>(Id::ad_obj_four[1], engine::Rect{14, 22, 80, 80}, "art/battle/ad_video.svg");
    Line(offer, Id::Redmana_returnText, {104, 12, 260, 100}, 24).SetText("看廣告得雙倍瑪娜");
    auto& watch = ScreenStyle::PrimaryButton(offer, Id::ad_obj_four[3], {376, 14, 150, 96}, "觀看廣告");
    watch.Caption().SetFontSize(24);
    ad_checker& ads = CommonParts::Adverts(scene);
    watch.AddListener([&ads] { ads.Click_Backhome(); });
    // The doubled mana is paid once: its notice leads home rather than back to the offer.
    scene.Root().FindAs<engine::Button>("ad/mana_ok")->AddListener([&scene] {
        if (LoadingSc* loader = scene.GetEngine().Find<LoadingSc>()) loader->Gosecne(LoadingSc::kHomeScreen);
    });

    auto& normal = ScreenStyle::PrimaryButton(card, Id::normal_but, {160, 696, 300, 96}, "返回主畫面");
    auto& go = ScreenStyle::PrimaryButton(card, Id::go_but, {160, 696, 300, 96}, "繼續");
    go.SetVisible(false);

    auto& opener = scene.Add<BattleResultPanel>(shade);
    motions.result = &scene.Add<engine::Animator>(&card, &opener);
    BattleAnimations::ResultPanel(*motions.result, BattleResultPanel::kOpenOperation);
    return {&normal, &go};
}

// The status bar: blue mana, red crystals and the calendar period, filled when the screen opens.
void BuildStatusBar(engine::Scene& scene, engine::Control& root) {
    auto& bar = ScreenStyle::Card(root, "status/bar", kStatusBar);
    bar.cornerRadius = kStatusBar.h / 2;
    const std::array<std::pair<const char*, const char*>, 2> currencies{
        {{"art/ui/icon_bluemana.svg", "status/bluemana"}, {"art/ui/icon_redmana.svg", "status/redmana"}}};
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        const float x = 18 + static_cast<float>(i) * 250;
        bar.Make<engine::Image>(std::string(currencies[i].second) + "_icon", engine::Rect{x, (kStatusBar.h - 30) / 2, 30, 30},
                                currencies[i].first);
        Line(bar, currencies[i].second, {x + 40, 0, 190, kStatusBar.h}, ScreenStyle::kSmallSize);
    }
    auto& period = bar.Make<engine::Control>("status/time_pill", engine::Rect{kStatusBar.w - 128, 2, 122, kStatusBar.h - 4});
    period.fill = ScreenStyle::kSecondary;
    period.cornerRadius = 20;
    // The first period's label is the screen's own text: the bar rewrites periods 1 to 15 only.
    auto& time = Line(period, "status/time", {0, 0, 122, kStatusBar.h - 4}, kPeriodSize, engine::Align::Center, ScreenStyle::kGold);
    time.SetText(std::string(*GameCalendar::PeriodLabel(GameCalendar::kFirstPeriod)));
    time.lineSpacing = 0.8f;  // both lines of the period in the bar's height
    scene.Add<UI_adapter>(UI_adapterView::Bind(bar));
    HelpTip& help = HelpTip::Of(scene);
    help.AttachCurrencies(bar, "status/", "_icon");
    help.AttachCurrencies(bar, "status/", "");
}

// Both themes wait switched off; starting a run chooses which one plays.
void BuildMusic(engine::Scene& scene, BattleManager& manager) {
    auto& normal = scene.Add<audio_controller>(Audio_state::battlescene, MusicTrack::Normal);
    auto& boss = scene.Add<audio_controller>(Audio_state::battlescene, MusicTrack::Boss);
    normal.enabled = false;
    boss.enabled = false;
    manager.Normal_BGM = &normal;
    manager.Boss_BGM = &boss;
}

// The opening's words before the first fight: "E01" talks in a dialogue box over
// the whole screen, so nothing under it can be tapped until the story lets go.
void BuildOpeningStory(engine::Scene& scene, const GameContext& context, Bs_storyChecker& checker) {
    const std::string file = "battle.json";
    auto& chart = scene.Add<engine::Flowchart>(context.content.Story(file));
    StoryDialogBox::Parts dialog = StoryDialogBox::Build(scene.Root(), "battle/story_",
                                                         {0, 0, engine::Scene::kWidth, engine::Scene::kHeight},
                                                         *StoryRequirements::Find(file));
    dialog.layer->fill = kStoryShade;
    dialog.layer->SetVisible(false);
    StoryDialogBox::Attach(scene, chart, dialog);
    scene.Add<quill_soundController>(scene.Add<engine::WriterAudio>(SoundBank::Of(scene.GetEngine()).Typing()));
    engine::Control* layer = dialog.layer;
    chart.RegisterOperation("EndStory", [layer](const engine::FlowchartArgs&) { layer->SetVisible(false); });
    checker.executeBlock = [&chart, layer](const std::string& block) {
        layer->SetVisible(true);
        if (!chart.ExecuteBlock(block)) layer->SetVisible(false);
    };
}

}  // namespace

void BattleScreen::Build(engine::Scene& scene, const GameContext& context) {
    engine::Control& root = scene.Root();
    ScreenStyle::Backdrop(root, "battle/backdrop", "art/battle/backdrop.svg");

    Sfx_manager& sfx = scene.Add<Sfx_manager>();
    auto& player = scene.Add<Player_battleScene>();
    auto& tips = scene.Add<TestDialogueTips>();
    auto& manager = scene.Add<BattleManager>(context.content);
    auto& checker = scene.Add<Bs_storyChecker>();
    BuildMusic(scene, manager);

    BuildCamp(root);
    BuildStatusBar(scene, root);
    auto& panel = root.Make<engine::Control>(Id::battleScene, kPanelArea);
    panel.SetVisible(false);
    BattleMotions motions;
    const RegionScene region = RegionScene::Build(root, kChooserArea, BuildArena(scene, panel, manager, motions),
                                                  context.content);
    BuildPlayerStrip(scene, panel, player, checker, motions);
    BuildLog(panel, tips);
    BuildActions(panel, manager, player, HelpTip::Of(scene));
    AutoBattleToggle::Build(scene, panel, manager);
    panel.BringToFront();  // the auto switch reaches up over the region's scene
    engine::Animator& figure = BuildHero(scene, root);

    WorldMapView::Actions actions;
    // Starting a run puts the map and the waiting camp away for the rest of the screen's life; the run's
    // region takes their place.
    auto start = [&root, &manager, &scene, region](int set, int index) {
        for (const char* id : {"map/view", "battle/camp"}) root.Find(id)->SetVisible(false);
        const DragMap* map = scene.GetEngine().Find<DragMap>();
        region.Show(set, map ? map->currentmapId : -1);
        manager.SetStateIID(index);
        manager.SetEnemiesSet(set);
    };
    actions.explore = start;
    auto& towers = scene.Add<TowerCards>(scene, root, kChooserArea, start, [&scene] {
        if (UiAnimation* ui = scene.GetEngine().Find<UiAnimation>()) ui->CloseMap();
    });
    actions.openTower = [&towers](int tower) { towers.Open(tower); };
    actions.goHome = [&scene] {
        if (LoadingSc* loader = scene.GetEngine().Find<LoadingSc>()) loader->Gosecne(LoadingSc::kHomeScreen);
    };
    WorldMapView::Build(scene, kChooserArea, context, sfx, &figure, std::move(actions));
    const auto leave = BuildResult(scene, motions);
    const BattleView view = BattleView::Bind(root, {*motions.enemy, *motions.hurt, *motions.result});
    manager.SetView(view);
    tips.SetView(view);
    player.SetView(view);
    BuildOpeningStory(scene, context, checker);

    LoadingSc& loader = CommonParts::AddLoader(scene, false);
    manager.leaveAfterBossRun = [&loader](bool storyFollows) { loader.LeaveAfterBossRun(storyFollows); };
    CommonParts::AddNotice(scene);
    for (engine::Button* button : leave) button->AddListener([&loader] { loader.EndTravel(LoadingSc::kHomeScreen); });
}
