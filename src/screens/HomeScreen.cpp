#include "screens/HomeScreen.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/GameContent.h"
#include "engine/Engine.h"
#include "engine/Flowchart.h"
#include "engine/WriterAudio.h"
#include "growth/PlayerAdapter.h"
#include "growth/PlayerTouch.h"
#include "growth/Player_dialog.h"
#include "growth/TheScenemanager.h"
#include "navigation/LoadingSc.h"
#include "screens/BattleScreen.h"
#include "screens/CommonParts.h"
#include "screens/GameContext.h"
#include "screens/HelpTip.h"
#include "screens/HomeBadges.h"
#include "screens/OfflinePanel.h"
#include "screens/ScreenStyle.h"
#include "screens/SoulPanel.h"
#include "screens/TrainingPanel.h"
#include "services/ad_checker.h"
#include "services/SoundBank.h"
#include "time/GameCalendar.h"
#include "time/TimerRecorder.h"

namespace {

using engine::Rect;

// Screens 4 (crafting) and 5 (skill book) join the bar once they are registered.
constexpr int kCraftingScreen = 4;
constexpr int kBookScreen = 5;

constexpr float kAttributeRow = 38;
constexpr float kBubbleSize = 96;
constexpr float kSpeechWidth = 15 * 24;
constexpr Rect kJumpButton{HomeScreen::kStoryColumn.x + 30, HomeScreen::kStoryColumn.y + 366, 140, 72};
// The spawner stands under the stage, so a bubble rises into view; the sideways draw (-2..1 units)
// keeps every bubble inside the stage.
constexpr engine::Point kSpawnerScreen{300, HomeScreen::kStage.y + HomeScreen::kStage.h + kBubbleSize / 2};

constexpr engine::Color kBadgeFill = engine::Color::Rgb(0xE5484D);

const char* const kBossOfStage[] = {"荊棘守衛", "墮落樹靈", "時之看守者", "鳥籠之主"};

// The character's lines: the loop, the places of the map, training and crafting. Each breaks
// where it reads best; no row is longer than the speech box's fifteen characters.
const std::vector<std::string> kLines{
    "又是一月初的早晨……\n這一幕我已經看過好多次了。",
    "時間總在四月初倒轉回一月，\n只有打開鳥籠才能結束。",
    "雪山的霜兔和冰晶狼王\n會掉落水元素，很適合拿來合成。",
    "冥界洞窟好暗，\n鬼燈的火光反而讓人更害怕。",
    "深林的苔蘚熊看起來很溫和，\n力氣卻大得嚇人。",
    "平原的風很舒服，\n剛開始練習戰鬥就去那裡吧。",
    "沙漠白天熱得像火爐，\n沙地蠍就躲在沙子裡。",
    "沼澤的霧氣讓人頭暈，\n別在那裡待太久喔。",
    "河岸的河童很調皮，\n一不注意材料就被搶走了。",
    "世界樹在地圖正中央，\n四月初那裡會有強敵等著。",
    "多修煉一點吧，\n下一次重來的我一定會更強。",
    "把收集到的材料拿去合成，\n說不定能做出新技能。",
    "每出發探索一次，\n時間就會往前推進一個時段。",
    "就算重來了這麼多次，\n我也不會放棄的。",
    "點一下飄起來的泡泡，\n就能收集瑪娜喔。",
};

// The goal's normal wording: the boss the current stage of the story waits for.
std::string GoalOf(int gevent) {
    const int boss = std::clamp(gevent / 2, 0, static_cast<int>(std::size(kBossOfStage)) - 1);
    return std::string("在四月初前變強，擊敗世界樹的") + kBossOfStage[boss];
}

engine::Label& Muted(engine::Control& parent, const std::string& id, Rect rect, std::string text,
                     float size = ScreenStyle::kSmallSize, engine::Align align = engine::Align::Start) {
    auto& label = ScreenStyle::Text(parent, id, rect, std::move(text), size, align);
    label.color = ScreenStyle::kMuted;
    return label;
}

// A currency chip: an icon, its caption and its amount.
void Currency(engine::Control& hub, const char* id, Rect rect, const char* icon, const char* caption) {
    auto& chip = ScreenStyle::Card(hub, std::string(id) + "_chip", rect);
    chip.Make<engine::Image>(std::string(id) + "_icon", Rect{16, 12, 48, 48}, icon);
    Muted(chip, std::string(id) + "_caption", {74, 6, 56, 60}, caption);
    // Room for the largest amount a record holds (999999999) on one row.
    auto& amount = ScreenStyle::Text(chip, id, {130, 6, rect.w - 148, 60}, "", ScreenStyle::kBodySize,
                                     engine::Align::End);
    amount.wrap = false;
}

// The header under the currencies: the calendar period and the current goal.
void BuildHeader(engine::Control& hub) {
    auto& period = ScreenStyle::Card(hub, "home/period", HomeScreen::kPeriod);
    auto& time = ScreenStyle::Text(period, "home/time", {0, 0, HomeScreen::kPeriod.w, HomeScreen::kPeriod.h},
                                   std::string(*GameCalendar::PeriodLabel(0)), 26, engine::Align::Center);
    time.color = ScreenStyle::kGold;
    time.lineSpacing = 1.05f;

    auto& target = ScreenStyle::Card(hub, "home/target_card", HomeScreen::kTarget);
    Muted(target, "home/target_caption", {22, 6, 300, 32}, "目前目標", ScreenStyle::kSmallSize);
    ScreenStyle::Text(target, "home/target", {22, 36, HomeScreen::kTarget.w - 44, 42}, "", 24);
}

// The stage: the figure, the layer the bubbles rise in, and the speech over both.
void BuildStage(engine::Scene& scene, engine::Control& hub, PlayerAdapter& adapter) {
    const Rect stage = HomeScreen::kStage;
    auto& figure = hub.Make<engine::Image>("home/figure", Rect{stage.x + 100, stage.y + 138, 260, 358});
    adapter.male = "art/player/player_male_figure.svg";
    adapter.female = "art/player/player_female_figure.svg";
    scene.Add<PlayerTouch>(figure);

    auto& speech = ScreenStyle::Card(hub, "home/speech_card", {stage.x + 16, stage.y + 10, stage.w - 32, 104});
    auto& tail = ScreenStyle::Text(hub, "home/speech_tail", {stage.x + stage.w / 2 - 20, stage.y + 114, 40, 24}, "▼",
                                   ScreenStyle::kSmallSize, engine::Align::Center);
    tail.color = ScreenStyle::kCardEdge;
    tail.shadow = false;
    // Fifteen characters a row: the longer ending line then breaks before "在四月初".
    ScreenStyle::Text(speech, "home/speech", {(stage.w - 32 - kSpeechWidth) / 2, 8, kSpeechWidth, 88}, "",
                                   24, engine::Align::Center);
    // Over the speech, so a bubble rising through it can still be seen and caught.
    auto& bubbles = hub.Make<engine::Control>("home/bubbles", stage);
    bubbles.clipChildren = true;  // a bubble rises out of view under the header, not over it
    auto& dialog = scene.Add<Player_dialog>(Player_dialogView::Bind(speech));
    dialog.playerDialogue_TW = kLines;
    // The spawner opens after the speech, so the first line is drawn before the first wait.
    auto& spawner = scene.Add<TheScenemanager>();
    spawner.bubble = touchedBubble::Template{&bubbles, "art/ui/bubble.svg", kBubbleSize};
    spawner.position = scene.camera.ScreenToWorld(kSpawnerScreen);
}

// Beside the stage: the chapters to replay (a locked slot under each hidden button) and the skip to April.
void BuildStoryColumn(engine::Control& hub, PlayerAdapter& adapter, engine::Control& jumpDialog) {
    const Rect column = HomeScreen::kStoryColumn;
    Muted(hub, "home/story_caption", {column.x, column.y + 4, column.w, 36}, "回顧劇情", ScreenStyle::kSmallSize,
          engine::Align::Center);
    static constexpr std::array<const char*, PlayerAdapter::kStoryButtons> kChapters{"第一章", "第二章", "第三章",
                                                                                     "第四章"};
    for (int i = 0; i < PlayerAdapter::kStoryButtons; ++i) {
        const std::string id = "home/story-" + std::to_string(i + 1);
        const Rect slot{column.x, column.y + 46 + static_cast<float>(i) * 72, column.w, 62};
        auto& locked = hub.Make<engine::Control>(id + "_locked", slot);
        locked.border = ScreenStyle::kCardEdge;
        locked.cornerRadius = 16;
        Muted(locked, id + "_locked_text", {0, 0, slot.w, slot.h}, "尚未解鎖", ScreenStyle::kSmallSize, engine::Align::Center);
        auto& button = ScreenStyle::SecondaryButton(hub, id, slot, kChapters[static_cast<std::size_t>(i)]);
        button.cornerRadius = 16;
        button.SetVisible(false);
        button.AddListener([&adapter, i] { adapter.ReadStory(i + 1); });
    }
    // A quiet way to give up the rest of the cycle: smaller than every button that plays, still a finger's height.
    auto& jump = ScreenStyle::SecondaryButton(hub, "home/jumptime", kJumpButton, "跳至四月初");
    jump.Caption().SetFontSize(ScreenStyle::kSmallSize + 2);
    jump.cornerRadius = 16;
    Muted(hub, "home/jumptime_note", {column.x, column.y + 446, column.w, 40}, "直接結束本輪時段", ScreenStyle::kSmallSize,
          engine::Align::Center);
    jump.AddListener([&jumpDialog] { jumpDialog.SetVisible(true); });
}

// One attribute row of the status card: its caption on the left, its value label on the right.
void AttributeRow(engine::Control& card, int row, const char* id, const char* caption) {
    const float y = 64 + static_cast<float>(row) * kAttributeRow;
    Muted(card, std::string(id) + "_caption", {40, y, 160, kAttributeRow}, caption, ScreenStyle::kSmallSize);
    ScreenStyle::Text(card, id, {200, y, HomeScreen::kStatus.w - 240, kAttributeRow}, "", 26, engine::Align::End);
}

void BuildStatus(engine::Control& hub) {
    auto& card = ScreenStyle::Card(hub, "home/status", HomeScreen::kStatus);
    ScreenStyle::Text(card, "home/name", {24, 10, HomeScreen::kStatus.w - 48, 52}, "?", 34, engine::Align::Center)
        .color = ScreenStyle::kGold;
    constexpr std::array<std::pair<const char*, const char*>, PlayerAdapter::kAttributes> kRows{{
        {"home/hp", "生命"}, {"home/mp", "魔力"}, {"home/stamina", "耐力"},
        {"home/speed", "反應"}, {"home/power", "熟練度"}, {"home/luk", "幸運"},
    }};
    for (std::size_t row = 0; row < kRows.size(); ++row)
        AttributeRow(card, static_cast<int>(row), kRows[row].first, kRows[row].second);
}

// The advert for mana: what it would pay, and the offer.
void BuildAdvert(engine::Scene& scene, engine::Control& hub) {
    const Rect area = HomeScreen::kAdvert;
    auto& card = ScreenStyle::Card(hub, "home/ad_card", area);
    card.Make<engine::Image>("home/ad_icon", Rect{16, 16, 56, 56}, "art/battle/ad_video.svg");
    Muted(card, "home/ad_caption", {88, 6, 370, 32}, "廣告獎勵", ScreenStyle::kSmallSize);
    // The scene's own text stands until the first refresh (UIset) writes the amount.
    ScreenStyle::Text(card, "home/ad_preview", {88, 38, 380, 42}, "看完廣告即可領取瑪娜。", 24);
    auto& offer = ScreenStyle::PrimaryButton(card, "home/ad_mana", {area.w - 184, 12, 168, 64}, "觀看廣告");
    offer.Caption().SetFontSize(24);
    offer.cornerRadius = 16;
    offer.AddListener([&ads = CommonParts::Adverts(scene)] { ads.GetMana(); });
}

// The panels that open over the hub: training (its payouts run whether or not it is shown),
// the souls, and the offline reward, which opens by itself when there is something to claim.
struct Panels {
    engine::Control& training;
    engine::Control& souls;
};

Panels BuildPanels(engine::Scene& scene, engine::Control& root) {
    auto training = TrainingPanel::Build(scene, root, HomeScreen::kPanelArea);
    auto souls = SoulPanel::Build(scene, root, HomeScreen::kPanelArea);
    OfflinePanel::Build(scene, root, HomeScreen::kOfflineArea);
    return {training.panel, souls.panel};
}

// A round mark on a way out's top right corner, hidden until its rule shows it; none when the way is left out.
void Badge(engine::Control& bar, const std::string& wayId) {
    engine::Control* way = bar.Find(wayId);
    if (!way) return;
    constexpr float kSide = 30;
    auto& badge = way->Make<engine::Control>(wayId + "_badge", Rect{way->Frame().w - kSide - 4, 4, kSide, kSide});
    badge.fill = kBadgeFill;
    badge.border = ScreenStyle::kText;
    badge.cornerRadius = kSide / 2;
    ScreenStyle::Text(badge, wayId + "_badge_mark", {0, 0, kSide, kSide}, "!", ScreenStyle::kSmallSize, engine::Align::Center).shadow = false;
    badge.SetVisible(false);
}

void AddBadges(engine::Scene& scene, engine::Control& bar, const GameContext& context) {
    for (const char* way : {"home/crafting", "home/book", "home/training"}) Badge(bar, way);
    scene.Add<HomeBadges>(HomeBadges::View::Bind(bar), context.Materials(), context.Player());
}

struct WayOut {
    const char* id;
    const char* caption;
    bool primary;
    std::function<void()> go;
};

// The bar of ways out, spread evenly over the width; screens that do not exist yet are left out.
void BuildBar(engine::Scene& scene, engine::Control& hub, LoadingSc& loader, Panels panels, const GameContext& context) {
    engine::Engine& engine = scene.GetEngine();
    auto go = [&loader](int screen) { return [&loader, screen] { loader.Gosecne(screen); }; };
    std::vector<WayOut> ways{{"home/explore", "出發探索", true, go(BattleScreen::kNumber)},
                             {"home/training", "修煉", false, [&panel = panels.training] { panel.SetVisible(true); }},
                             {"home/souls", "靈魂", false, [&panel = panels.souls] { panel.SetVisible(true); }}};
    if (engine.HasScene(kCraftingScreen)) ways.push_back({"home/crafting", "合成", false, go(kCraftingScreen)});
    if (engine.HasScene(kBookScreen)) ways.push_back({"home/book", "技能書", false, go(kBookScreen)});
    ways.push_back({"home/title", "返回標題", false, go(0)});

    const Rect area = HomeScreen::kBar;
    auto& bar = hub.Make<engine::Control>("home/bar", area);
    bar.fill = ScreenStyle::kCard;
    bar.border = ScreenStyle::kCardEdge;
    constexpr float kMargin = 20, kGap = 12, kTop = 22, kHeight = 100;
    const auto count = static_cast<float>(ways.size());
    const float width = (area.w - 2 * kMargin - (count - 1) * kGap) / count;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        const Rect rect{kMargin + static_cast<float>(i) * (width + kGap), kTop, width, kHeight};
        WayOut& way = ways[i];
        auto& button = way.primary ? ScreenStyle::PrimaryButton(bar, way.id, rect, way.caption)
                                   : ScreenStyle::SecondaryButton(bar, way.id, rect, way.caption);
        button.cornerRadius = 18;
        if (ways.size() > 4) button.Caption().SetFontSize(ScreenStyle::kSmallSize);
        button.AddListener(std::move(way.go));
    }
    AddBadges(scene, bar, context);
}

// A full-screen shade that swallows taps, with a card on it; hidden until opened.
engine::Control& Modal(engine::Control& root, const std::string& id, Rect card) {
    auto& shade = root.Make<engine::Control>(id, Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kShade;
    shade.onTap = [] {};
    shade.SetVisible(false);
    return ScreenStyle::Card(shade, id + "_card", card);
}

// Asks before skipping to April: the rest of the cycle's periods are gone and the boss comes.
engine::Control& BuildJumpDialog(engine::Control& root, PlayerAdapter& adapter) {
    auto& card = Modal(root, "home/jumptime_dialog", {60, 420, 600, 410});
    auto& shade = *card.Parent();
    auto& title = ScreenStyle::Text(card, "home/jumptime_title", {0, 28, 600, 52}, "跳至四月初", 34,
                                    engine::Align::Center);
    title.color = ScreenStyle::kGold;
    auto& text = ScreenStyle::Text(card, "home/jumptime_text", {44, 92, 512, 196},
                                   "確定要直接跳到「4月初」嗎？\n本輪剩下的時段會全部結束，\n世界樹的首領戰隨即開啟。\n"
                                   "跳過的時段無法再回來。",
                                   26);
    text.verticalAlign = engine::Align::Start;
    // The safe answer is the highlighted one: skipping cannot be taken back.
    auto& yes = ScreenStyle::SecondaryButton(card, "home/jumptime_yes", {44, 306, 246, 80}, "確定跳過");
    auto& no = ScreenStyle::PrimaryButton(card, "home/jumptime_no", {310, 306, 246, 80}, "取消");
    yes.AddListener([&shade, &adapter] {
        shade.SetVisible(false);
        adapter.JumpTime();
    });
    no.AddListener([&shade] { shade.SetVisible(false); });
    return shade;
}

// The first-time tip's box: speaker, line and "next" on a card that the home flowchart shows and
// hides (its block opens with "show home/tip" and ends with "hide home/tip"). Small on purpose, so the
// story screen's reusable dialogue box can take its place.
void BuildTipBox(engine::Scene& scene, engine::Flowchart& flowchart) {
    auto& card = Modal(scene.Root(), "home/tip", {40, 440, 640, 300});
    auto& speaker = ScreenStyle::Text(card, "home/tip_speaker", {36, 16, 300, 48}, "", 30);
    speaker.color = ScreenStyle::kGold;
    auto& line = ScreenStyle::Text(card, "home/tip_line", {36, 68, 568, 150}, "", 26);
    line.verticalAlign = engine::Align::Start;
    auto& next = ScreenStyle::PrimaryButton(card, "home/tip_next", {448, 224, 160, 60}, "繼續");
    next.Caption().SetFontSize(24);
    next.cornerRadius = 16;
    engine::Flowchart::View view;
    view.speaker = &speaker;
    view.line = &line;
    view.next = &next;
    flowchart.SetView(std::move(view));
    scene.Add<engine::WriterAudio>(SoundBank::Of(scene.GetEngine()).Typing());
}

}  // namespace

void HomeScreen::Build(engine::Scene& scene, const GameContext& context) {
    engine::Control& root = scene.Root();
    ScreenStyle::Backdrop(root, "home/backdrop", "art/ui/home_backdrop.svg");
    // Everything of the hub in one panel: its becoming active again refreshes the soul bonus preview.
    auto& hub = root.Make<engine::Control>("home/hub", Rect{0, 0, 720, 1280});
    scene.camera = engine::Camera2D{};  // 100 pixels a world unit, (0, 0) at the screen's centre

    CommonParts::AddSound(scene, Audio_state::normalscene, MusicTrack::Normal);
    auto& flowchart = scene.Add<engine::Flowchart>(context.content.Story("home.json"));
    Currency(hub, "home/bluemana", kBlueChip, "art/ui/icon_bluemana.svg", "瑪娜");
    Currency(hub, "home/redmana", kRedChip, "art/ui/icon_redmana.svg", "紅晶");
    HelpTip::Of(scene).AttachCurrencies(hub, "home/", "_chip");
    BuildHeader(hub);
    BuildStatus(hub);
    BuildAdvert(scene, hub);
    auto& adapter = scene.Add<PlayerAdapter>(PlayerAdapter::Labels::Bind(hub));
    adapter.targetWording = GoalOf;
    flowchart.RegisterOperation("TipsUp", [&adapter](const engine::FlowchartArgs&) { adapter.TipsUp(); });
    hub.onShown = [&adapter] { adapter.OnEnable(); };
    scene.Add<TimerRecorder>();

    BuildStage(scene, hub, adapter);
    auto& jumpDialog = BuildJumpDialog(root, adapter);
    BuildStoryColumn(hub, adapter, jumpDialog);
    adapter.Bind(PlayerAdapter::Hub::Bind(hub, flowchart));
    BuildTipBox(scene, flowchart);
    LoadingSc& loader = CommonParts::AddLoader(scene, false);
    BuildBar(scene, hub, loader, BuildPanels(scene, root), context);
    CommonParts::AddNotice(scene);
}
