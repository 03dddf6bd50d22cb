#include "screens/BattleScreen.h"

#include <array>
#include <string>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/Bs_storyChecker.h"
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
engine::Bar& Meter(engine::Control& parent, const std::string& id, engine::Rect rect, engine::Color color,
                   engine::Label*& text) {
    auto& bar = parent.Make<engine::Bar>(id + "_bar", rect, 1);
    bar.fillColor = color;
    bar.trackColor = engine::Color::Rgb(0x0B1020, 220);
    bar.cornerRadius = rect.h / 2;
    text = &Line(parent, id, {rect.x, rect.y - 4, rect.w, rect.h + 8}, ScreenStyle::kSmallSize, engine::Align::Center);
    return bar;
}

// The clearing where the enemy stands: its picture with its animations, the
// name and stage lines, its hit points, its states and the floating numbers.
// Returns the backdrop, which the run's region replaces.
engine::Image& BuildArena(engine::Scene& scene, engine::Control& panel, BattleManager& manager, TestDialogueTips& tips) {
    auto& arena = panel.Make<engine::Image>("battle/arena", kArena, EnemySet::kPlainArena);
    arena.preserveAspect = false;
    tips.EnemyName = &Line(arena, "battle/enemy_name", {22, 8, 400, 40}, 26, engine::Align::Start, ScreenStyle::kGold);
    manager.battleText = &Line(arena, "battle/stage", {400, 8, 258, 40}, ScreenStyle::kSmallSize, engine::Align::End, ScreenStyle::kAccent);

    auto& enemy = arena.Make<engine::Image>("battle/enemy", engine::Rect{332, 48, 190, 186}, kEmptyEnemy);
    manager.enemyImage = &enemy;
    manager.nullpic = kEmptyEnemy;
    manager.enemy_anim = &scene.Add<engine::Animator>(&enemy);
    BattleAnimations::Enemy(*manager.enemy_anim);
    // The enemy's picture carries its element badge; a long press on it tells which skills hurt it most.
    HelpTip::Of(scene).Attach(enemy, [&manager, &enemy] {
        return enemy.Source() == kEmptyEnemy ? std::string() : HelpTopics::EnemyElement(manager.enemy.Estate);
    });
    manager.damageLayer = &arena.Make<engine::Control>("battle/damage", engine::Rect{292, 40, 270, 190});

    manager.playerAbnormalText = &Line(arena, "battle/player_status", {156, 56, 170, 170}, kStatusSize);
    // Wide enough for "name【NN回合】" on one line; a state and its count never part.
    manager.abnormalText = &Line(arena, "battle/enemy_status", {496, 56, 176, 170}, kStatusSize, engine::Align::End);
    for (engine::Label* status : {manager.playerAbnormalText, manager.abnormalText}) {
        status->verticalAlign = engine::Align::Start;
        status->breakOnlyAfter = kStatusUnitEnd;
    }
    manager.enemyHpSlider = &Meter(arena, "battle/enemy_hp", {330, 236, 330, 24}, kEnemyHp, manager.enemyHptext);
    manager.enemyHpSlider->SetValue(0);   // empty until a foe stands there
    return arena;
}

// The player's own strip: portrait, HP and MP, the way out of the run and the red flash of a hit.
void BuildPlayerStrip(engine::Scene& scene, engine::Control& panel, BattleManager& manager, Player_battleScene& player,
                      Bs_storyChecker& checker) {
    auto& strip = ScreenStyle::Card(panel, "battle/player", kPlayerStrip);
    auto& frame = strip.Make<engine::Control>("battle/portrait_frame", engine::Rect{10, 8, 88, 88});
    frame.fill = ScreenStyle::kSecondary;
    frame.border = ScreenStyle::kAccent;
    frame.cornerRadius = 44;
    player.playerpic = &frame.Make<engine::Image>("battle/portrait", engine::Rect{4, 4, 80, 80});
    player.male = kMalePortrait;
    player.female = kFemalePortrait;

    Line(strip, "battle/hp_caption", {108, 12, 44, 34}, ScreenStyle::kSmallSize, engine::Align::Start, ScreenStyle::kMuted).SetText("HP");
    Line(strip, "battle/mp_caption", {108, 56, 44, 34}, ScreenStyle::kSmallSize, engine::Align::Start, ScreenStyle::kMuted).SetText("MP");
    manager.playerHpSlider = &Meter(strip, "battle/player_hp", {152, 16, 382, 26}, kPlayerHp, manager.playerHptext);
    manager.playerMpSlider = &Meter(strip, "battle/player_mp", {152, 60, 382, 26}, kPlayerMp, manager.playerMptext);

    auto& endTravel = ScreenStyle::SecondaryButton(strip, "battle/endtravel", {548, 4, 124, 96}, "結束\n探索");
    endTravel.Caption().SetFontSize(24);
    manager.endTravel_but = &endTravel;
    // Leaving early settles what the run has gathered so far and opens the result; a run ends only once.
    endTravel.AddListener([&checker] { checker.EndTravel(); });

    auto& flash = strip.Make<engine::Control>("battle/player_hurt", engine::Rect{0, 0, kPlayerStrip.w, kPlayerStrip.h});
    flash.fill = kHurtFlash;
    flash.cornerRadius = 22;
    flash.alpha = 0;
    manager.hurt_anim = &scene.Add<engine::Animator>(&flash);
    BattleAnimations::PlayerHurt(*manager.hurt_anim);
    manager.playerDamageLayer =
        &strip.Make<engine::Control>("battle/player_damage", engine::Rect{152, 0, 382, kPlayerStrip.h});
}

// The nine-line log in its card, with its scroll bar.
void BuildLog(engine::Control& panel, TestDialogueTips& tips) {
    auto& card = ScreenStyle::Card(panel, "battle/log_card", kLogCard);
    tips.target = &card.Make<engine::Control>("battle/log", engine::Rect{18, 10, 620, kLogCard.h - 20});
    auto& scroll = card.Make<engine::ScrollBar>("battle/log_scroll", engine::Rect{650, 14, 10, kLogCard.h - 28},
                                                engine::ScrollBar::Direction::BottomToTop);
    scroll.SetSize(0.4f);
    scroll.cornerRadius = 5;
    scroll.handleColor = ScreenStyle::kCardEdge;
    tips.thevalue = &scroll;
    tips.tipsPerfab.fontSize = kLogLineSize;
    tips.tipsPerfab.color = ScreenStyle::kText;
    tips.tipsPerfab.height = kLogLineHeight;
}

// The normal attack and the three slot buttons; their captions are the combatant's labels.
void BuildActions(engine::Control& panel, BattleManager& manager, Player_battleScene& player, HelpTip& help) {
    static constexpr std::array<const char*, 4> kIds{"battle/attack", "battle/skill1", "battle/skill2",
                                                     "battle/skill3"};
    const std::array<engine::Label**, 4> captions{&player.but0T, &player.but1T, &player.but2T, &player.but3T};
    const float width = (kArena.w - 3 * 10) / 4;
    for (int i = 0; i < 4; ++i) {
        const engine::Rect rect{kArena.x + static_cast<float>(i) * (width + 10), kActionTop, width, kActionHeight};
        // An empty slot keeps this caption: the combatant relabels only the slots that hold a skill.
        auto& button = i == 0 ? ScreenStyle::PrimaryButton(panel, kIds[i], rect, "")
                              : ScreenStyle::SecondaryButton(panel, kIds[i], rect, "未裝備");
        button.Caption().SetFontSize(ScreenStyle::kSmallSize);
        button.Caption().lineSpacing = 1.05f;
        button.cornerRadius = 18;
        button.SetInteractable(false);
        *captions[static_cast<std::size_t>(i)] = &button.Caption();
        manager.playerActionButton[static_cast<std::size_t>(i)] = &button;
        if (i == 0) button.AddListener([&manager] { manager.AttackButtonClicked(0); });
        else button.AddListener([&manager, i] { manager.ClickButtonActiveSkill(i); });
    }
    // A long press on a slot explains what its caption's cost means, or why it cannot be pressed.
    const std::array<const MagicMaterial* const*, 3> slots{&player.SlotA, &player.SlotB, &player.SlotC};
    for (std::size_t k = 0; k < slots.size(); ++k)
        help.Attach(*manager.playerActionButton[k + 1], [skill = slots[k]]() -> std::string {
            if (!*skill) return std::string(HelpTopics::kSkillEmpty);
            return std::string((*skill)->slotState == magicSlot::被動 ? HelpTopics::kSkillPassive : HelpTopics::kSkillCost);
        });
}

// The full figures of both looks, standing at the left of the clearing; the combatant shows the chosen one.
// Returns the figures' animator, which hops when a place of the map is chosen.
engine::Animator& BuildHero(engine::Scene& scene, engine::Control& root, Player_battleScene& player) {
    const engine::Rect place{kPanelArea.x + kArena.x + 40, kPanelArea.y + kArena.y + 52, 106, 212};
    auto& hero = root.Make<engine::Control>("battle/hero", place);
    const engine::Rect inside{0, 0, place.w, place.h};
    auto& boy = hero.Make<engine::Image>("battle/hero_male", inside, "art/player/player_male_figure.svg");
    auto& girl = hero.Make<engine::Image>("battle/hero_female", inside, "art/player/player_female_figure.svg");
    boy.SetVisible(false);
    girl.SetVisible(false);
    player.boyPic = &boy;
    player.girlPic = &girl;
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
std::array<engine::Button*, 2> BuildResult(engine::Scene& scene, BattleManager& manager) {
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
    manager.endgameText = &Line(card, "battle/result_text", {50, 140, 520, 390}, 26, engine::Align::Center);
    manager.endgameText->breakOnlyAfter = " ";  // the loot's "name(count)" pieces stay whole

    auto& offer = card.Make<engine::Control>("battle/ad_offer", engine::Rect{40, 548, 540, 124});
    manager.ad_obj = &offer;
    auto& frame = ScreenStyle::Card(offer, "battle/ad_frame", {0, 0, 540, 124});
    auto& icon = offer.Make<engine::Image>("battle/ad_icon", engine::Rect{14, 22, 80, 80}, "art/battle/ad_video.svg");
    manager.Redmana_returnText = &Line(offer, "battle/ad_text", {104, 12, 260, 100}, 24);
    manager.Redmana_returnText->SetText("看廣告得雙倍瑪娜");
    auto& watch = ScreenStyle::PrimaryButton(offer, "battle/ad", {376, 14, 150, 96}, "觀看廣告");
    watch.Caption().SetFontSize(24);
    manager.ad_obj_four = {&frame, &icon, manager.Redmana_returnText, &watch};
    ad_checker& ads = CommonParts::Adverts(scene);
    watch.AddListener([&ads] { ads.Click_Backhome(); });
    // The doubled mana is paid once: its notice leads home rather than back to the offer.
    scene.Root().FindAs<engine::Button>("ad/mana_ok")->AddListener([&scene] {
        if (LoadingSc* loader = scene.GetEngine().Find<LoadingSc>()) loader->Gosecne(LoadingSc::kHomeScreen);
    });

    auto& normal = ScreenStyle::PrimaryButton(card, "battle/normal_but", {160, 696, 300, 96}, "返回主畫面");
    auto& go = ScreenStyle::PrimaryButton(card, "battle/go_but", {160, 696, 300, 96}, "繼續");
    go.SetVisible(false);
    manager.normal_but = &normal;
    manager.go_but = &go;

    auto& opener = scene.Add<BattleResultPanel>(shade);
    manager.end_battle_anim = &scene.Add<engine::Animator>(&card, &opener);
    BattleAnimations::ResultPanel(*manager.end_battle_anim, BattleResultPanel::kOpenOperation);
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
    scene.Add<engine::WriterAudio>(SoundBank::Of(scene.GetEngine()).Typing());
    scene.Add<quill_soundController>();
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
    auto& panel = root.Make<engine::Control>("battle/panel", kPanelArea);
    panel.SetVisible(false);
    manager.battleScene = &panel;
    const RegionScene region = RegionScene::Build(root, kChooserArea, BuildArena(scene, panel, manager, tips),
                                                  context.content);
    BuildPlayerStrip(scene, panel, manager, player, checker);
    BuildLog(panel, tips);
    BuildActions(panel, manager, player, HelpTip::Of(scene));
    AutoBattleToggle::Build(scene, panel, manager);
    panel.BringToFront();  // the auto switch reaches up over the region's scene
    engine::Animator& figure = BuildHero(scene, root, player);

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
    WorldMapView::Build(scene, kChooserArea, context.content, sfx, &figure, std::move(actions));
    const auto leave = BuildResult(scene, manager);
    BuildOpeningStory(scene, context, checker);

    LoadingSc& loader = CommonParts::AddLoader(scene, false);
    manager.leaveAfterBossRun = [&loader](bool storyFollows) { loader.LeaveAfterBossRun(storyFollows); };
    CommonParts::AddNotice(scene);
    for (engine::Button* button : leave) button->AddListener([&loader] { loader.EndTravel(LoadingSc::kHomeScreen); });
}
