#include "screens/CraftingScreen.h"

#include <array>
#include <string>

#include "content/CompoundMaterial.h"
#include "content/GameContent.h"
#include "crafting/ButtonMaterial.h"
#include "crafting/CompoundManager.h"
#include "crafting/CreateMagic_animSFX.h"
#include "crafting/DrawPresenter.h"
#include "crafting/DrawRates.h"
#include "crafting/Mat_adapter.h"
#include "engine/Animator.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "growth/UI_adapter.h"
#include "navigation/LoadingSc.h"
#include "screens/CommonParts.h"
#include "screens/GameContext.h"
#include "screens/HelpTip.h"
#include "screens/HelpTopics.h"
#include "screens/ScreenStyle.h"
#include "services/Sfx_manager.h"

namespace {

using engine::Align;
using engine::Rect;

constexpr Rect kAltar{20, 168, 680, 432};
// Nearly the window's width: five grades of a material's two-line name side by side at the smallest size.
constexpr Rect kGrid{10, 614, 700, 652};
constexpr Rect kCircle{245, 50, 190, 190};
constexpr float kRowTop = 52, kRowHeight = 80, kRowGap = 6;
constexpr float kIconColumn = 52, kButtonGap = 4;

constexpr engine::Color kNormalTint = engine::Color::Rgb(0x2A3656);
constexpr engine::Color kSlottedTint = engine::Color::Rgb(0x2E7D4F);
constexpr engine::Color kEmptyTint = engine::Color::Rgb(0x171E30, 230);
constexpr engine::Color kSlotFill = engine::Color::Rgb(0x121A2E, 235);
constexpr engine::Color kChosenSlotFill = engine::Color::Rgb(0x3A3320, 240);
constexpr engine::Color kRunShade = engine::Color::Rgb(0x05070E, 200);
// The cards over a run are opaque: the grid under them must not show through their text.
constexpr engine::Color kSolidCard = engine::Color::Rgb(0x1C2740);

// One row of the grid: an element's five grades, or the five crystals.
struct GridRow {
    // Number of the row's first grade; the column is added to it, so the third water material is
    // 1205 + 2 = 1207. A row therefore needs five consecutive numbers.
    int firstNumber;
    const char* icon;
    const char* name;
};
constexpr std::array<GridRow, 7> kGridRows{{
    {1200, "art/elements/fire.svg", "火"},
    {1205, "art/elements/water.svg", "水"},
    {1210, "art/elements/wind.svg", "風"},
    {1215, "art/elements/earth.svg", "土"},
    {1220, "art/elements/light.svg", "光"},
    {1225, "art/elements/dark.svg", "暗"},
    {1300, "art/crafting/crystal.svg", "結晶"},
}};
constexpr int kGrades = 5;

std::string N(int i) { return std::to_string(i); }

engine::Label& Muted(engine::Control& parent, const std::string& id, Rect rect, std::string text, float size,
                     Align align = Align::Center) {
    auto& label = ScreenStyle::Text(parent, id, rect, std::move(text), size, align);
    label.color = ScreenStyle::kMuted;
    return label;
}

// The top bar: the portrait (Mat_adapter picks its look), both currencies and the way home.
engine::Button& BuildTopBar(engine::Scene& scene, Mat_adapter& adapter) {
    engine::Control& root = scene.Root();
    auto& frame = root.Make<engine::Control>("craft/portrait_frame", Rect{20, 16, 80, 80});
    frame.fill = ScreenStyle::kSecondary;
    frame.border = ScreenStyle::kAccent;
    frame.cornerRadius = 40;
    frame.Make<engine::Image>("craft/portrait", Rect{4, 4, 72, 72});
    adapter.male = "art/player/player_male_portrait.svg";
    adapter.female = "art/player/player_female_portrait.svg";

    const std::array<std::array<const char*, 3>, 2> chips{{
        {"status/bluemana", "art/ui/icon_bluemana.svg", "瑪娜"},
        {"status/redmana", "art/ui/icon_redmana.svg", "紅晶"},
    }};
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const std::string id = chips[i][0];
        auto& chip = ScreenStyle::Card(root, id + "_chip", {112 + 230.0f * static_cast<float>(i), 22, 220, 68});
        chip.Make<engine::Image>(id + "_icon", Rect{12, 12, 44, 44}, chips[i][1]);
        Muted(chip, id + "_caption", {60, 6, 56, 56}, chips[i][2], ScreenStyle::kSmallSize, Align::Start);
        ScreenStyle::Text(chip, id, {110, 6, 100, 56}, "", ScreenStyle::kSmallSize + 2, Align::End);
    }
    scene.Add<UI_adapter>(UI_adapterView::Bind(root));
    HelpTip::Of(scene).AttachCurrencies(root, "status/", "_chip");
    auto& home = ScreenStyle::SecondaryButton(root, "craft/home", {580, 20, 120, 72}, "返回");
    auto& title = ScreenStyle::Text(root, "craft/title", {0, 104, 720, 56}, "魔法合成", ScreenStyle::kTitleSize - 6,
                                    Align::Center);
    title.color = ScreenStyle::kGold;
    return home;
}

// A slot's box: its name, the label of the material in it and what the slot decides.
engine::Button& BuildSlot(engine::Control& altar, const char* key, const char* name, const char* role, float x) {
    const std::string id = std::string("craft/slot-") + key;
    auto& slot = altar.Make<engine::Button>(id, Rect{x, 56, 190, 170}, "");
    slot.tint = kSlotFill;
    slot.cornerRadius = 20;
    Muted(slot, id + "_name", {0, 12, 190, 34}, name, ScreenStyle::kSmallSize);
    ScreenStyle::Text(slot, id + "_text", {8, 56, 174, 90}, "", ScreenStyle::kBodySize, Align::Center).color =
        ScreenStyle::kGold;
    Muted(altar, id + "_role", {x - 10, 232, 210, 30}, role, ScreenStyle::kSmallSize);
    return slot;
}

// The circle the materials fuse in and its two states: waiting, and one draw up to its reveal.
engine::Animator& BuildCircle(engine::Scene& scene, engine::Control& altar, CreateMagic_animSFX& sound) {
    auto& circle = altar.Make<engine::Image>("craft/circle", kCircle, "art/crafting/circle.svg");
    auto& animator = scene.Add<engine::Animator>(&circle, &sound);
    using Channel = engine::AnimationClip::Channel;
    engine::AnimationClip idle;
    idle.duration = 3;
    idle.loop = true;
    // Both tracks end on the values they start with, scale 1 and alpha 0.85, so the loop restarts
    // without a jump.
    idle.tracks = {{Channel::Scale, {{0, 1}, {1.5f, 1.04f}, {3, 1}}}, {Channel::Alpha, {{0, 0.85f}, {1.5f, 1}, {3, 0.85f}}}};
    // Sounds from just after the start: a run drawn at once enters this state and leaves it in the same frame.
    engine::AnimationClip draw;
    draw.duration = 1.6f;
    // The circle shrinks, then swells to 1.22 while it fades to 0.4 at 1.25 s. Both tracks are
    // back at 1 by 1.4 s, so the circle is at rest when the last two events fire.
    draw.tracks = {{Channel::Scale, {{0, 1}, {0.3f, 0.9f}, {0.8f, 1.12f}, {1.25f, 1.22f}, {1.4f, 1}}},
                   {Channel::Alpha, {{0, 1}, {0.5f, 0.55f}, {0.9f, 1}, {1.25f, 0.4f}, {1.4f, 1}}}};
    const std::string sfx = CreateMagic_animSFX::kPlayAnimSound;
    // Event times are seconds into the clip and must stay within its 1.6 s. The reveal at 1.45
    // follows the event at 1.4, so keep that order when retiming the animation.
    draw.events = {{0.05f, sfx + "0"},
                   {0.6f, sfx + "1"},
                   {1.4f, CreateMagic_animSFX::kPlayDecideNumber},
                   {1.45f, DrawPresenter::kRevealOperation}};
    // The state names come from CompoundManager, which also receives this animator, so both sides
    // use the same constants.
    animator.AddState(CompoundManager::kIdleState, idle);
    animator.AddState(CompoundManager::kDrawState, draw);
    animator.SetDefaultState(CompoundManager::kIdleState);
    return animator;
}

// The altar: both slots around the circle, the draw controls, the rates and the skip switch; the circle's animator.
engine::Animator& BuildAltar(engine::Scene& scene, CompoundManager& manager, DrawPresenter& presenter,
                             DrawRates& rates, CreateMagic_animSFX& sound) {
    auto& altar = ScreenStyle::Card(scene.Root(), "craft/altar", kAltar);
    Muted(altar, "craft/hint", {20, 10, 640, 36}, "先點選欄位A或B，再點選下方的材料放入。", ScreenStyle::kSmallSize);
    engine::Animator& circle = BuildCircle(scene, altar, sound);
    std::array<engine::Button*, 2> slots{
        &BuildSlot(altar, "a", "欄位 A", "決定屬性與稀有度", 20),
        &BuildSlot(altar, "b", "欄位 B", "只增加稀有度", 470),
    };
    // The slot the next material tap fills glows warm, its name in gold.
    auto mark = [slots, &manager] {
        for (int i = 0; i < 2; ++i) {
            engine::Button& slot = *slots[static_cast<std::size_t>(i)];
            const bool chosen = manager.slotid == i;
            slot.tint = chosen ? kChosenSlotFill : kSlotFill;
            slot.border = chosen ? ScreenStyle::kGold : ScreenStyle::kCardEdge;
            slot.FindAs<engine::Label>(slot.Id() + "_name")->color = chosen ? ScreenStyle::kGold : ScreenStyle::kMuted;
            slot.MarkDirty();
        }
    };
    mark();
    for (int i = 0; i < 2; ++i)
        slots[static_cast<std::size_t>(i)]->AddListener([&manager, mark, i] {
            manager.SetSlotid(i);
            mark();
        });

    auto& single = ScreenStyle::PrimaryButton(altar, "craft/draw1", {20, 276, 310, 84},
                                              "合成一次\n<color=#BFD0F0>兩種材料各用1個</color>");
    auto& ten = ScreenStyle::PrimaryButton(altar, "craft/draw10", {350, 276, 310, 84},
                                           "合成十次\n<color=#BFD0F0>兩種材料各需10個</color>");
    for (engine::Button* draw : {&single, &ten}) {
        draw->Caption().SetFontSize(ScreenStyle::kSmallSize + 2);
        draw->SetVisible(false);
    }
    single.AddListener([&presenter] { presenter.Start(1); });
    ten.AddListener([&presenter] { presenter.Start(10); });

    auto& odds = ScreenStyle::SecondaryButton(altar, "craft/rates", {20, 372, 220, 48}, "合成機率");
    odds.Caption().SetFontSize(ScreenStyle::kSmallSize + 2);
    odds.AddListener([&rates] { rates.Open(); });
    auto& skip = ScreenStyle::SecondaryButton(altar, "craft/skip", {440, 372, 220, 48}, "");
    skip.Caption().SetFontSize(ScreenStyle::kSmallSize + 2);
    skip.AddListener([&presenter] { presenter.SetSkip(!presenter.Skip()); });
    return circle;
}

// One material's button: its name over its stock, edged in its grade's colour.
ButtonMaterial& BuildMaterial(engine::Scene& scene, engine::Control& grid, const CompoundMaterial& material, Rect rect,
                              CompoundManager& manager) {
    const std::string id = "craft/mat-" + N(material.number);
    auto& button = grid.Make<engine::Button>(id, rect, "", ScreenStyle::kSmallSize);
    button.cornerRadius = 12;
    // The grade's colour runs along the top edge, the same colours as the classes of skills it leads to.
    auto& grade = button.Make<engine::Control>(id + "_grade", Rect{12, 3, rect.w - 24, 4});
    grade.fill = DrawPresenter::ClassColor(material.Rare);
    grade.cornerRadius = 2;
    // A long name takes a second line, its grade beside the stock.
    engine::Label& name = button.Caption();
    name.SetFrame({2, 0, rect.w - 4, 66});
    name.lineSpacing = 0.8f;
    name.color = ScreenStyle::kText;
    ScreenStyle::Text(button, id + "_amount", {2, 42, rect.w - 4, 38}, "", ScreenStyle::kSmallSize, Align::End).color =
        ScreenStyle::kAccent;
    auto& bm = scene.Add<ButtonMaterial>(material, manager, ButtonMaterial::View::Bind(grid, material.number));
    bm.normal = kNormalTint;
    bm.green = kSlottedTint;
    bm.dimmed = kEmptyTint;
    bm.ChangeColor(true);
    button.AddListener([&bm] { bm.ClickMyself(); });
    return bm;
}

// The 35 materials, a row per element and one of crystals, each row led by its icon.
void BuildGrid(engine::Scene& scene, const GameContent& content, Mat_adapter& adapter, CompoundManager& manager) {
    auto& grid = ScreenStyle::Card(scene.Root(), "craft/materials", kGrid);
    auto& header = ScreenStyle::Text(grid, "craft/materials_title", {20, 8, 80, 40}, "材料", ScreenStyle::kBodySize);
    header.color = ScreenStyle::kGold;
    Muted(grid, "craft/materials_hint", {100, 8, 580, 40}, "R 越高越稀有，合成出高階魔法的機會越大", ScreenStyle::kSmallSize, Align::End);
    const float width = (kGrid.w - kIconColumn - 4 - (kGrades - 1) * kButtonGap) / kGrades;
    std::size_t index = 0;
    for (std::size_t row = 0; row < kGridRows.size(); ++row) {
        const GridRow& r = kGridRows[row];
        const float y = kRowTop + static_cast<float>(row) * (kRowHeight + kRowGap);
        auto& icon = grid.Make<engine::Image>("craft/row-icon-" + N(r.firstNumber), Rect{6, y + 2, 42, 42}, r.icon);
        // An element's materials draw that element's skills: its icon explains what they do.
        if (auto element = magicStateFromName(r.name)) HelpTip::Of(scene).Attach(icon, HelpTopics::SkillElement(*element));
        Muted(grid, "craft/row-name-" + N(r.firstNumber), {2, y + 48, 50, 28}, r.name, ScreenStyle::kSmallSize);
        for (int grade = 0; grade < kGrades; ++grade) {
            const CompoundMaterial* material = content.FindMaterial(r.firstNumber + grade);
            if (!material) continue;
            const Rect rect{kIconColumn + static_cast<float>(grade) * (width + kButtonGap), y, width, kRowHeight};
            adapter.buttons[index++] = &BuildMaterial(scene, grid, *material, rect, manager);
        }
    }
}

// The result card and the ten-draw summary, on a layer over the whole screen for the length of a run.
void BuildRunLayer(engine::Scene& scene, DrawPresenter& presenter) {
    auto& layer = scene.Root().Make<engine::Control>("craft/run", Rect{0, 0, 720, 1280});
    layer.onTap = [] {};  // swallows taps meant for the screen under the run
    layer.SetVisible(false);
    presenter.layerShade = kRunShade;

    auto& card = ScreenStyle::Card(layer, "craft/result", {60, 365, 600, 590});
    card.fill = kSolidCard;
    card.border = ScreenStyle::kGold;
    card.SetVisible(false);
    ScreenStyle::Text(card, "craft/result_new", {20, 22, 560, 44}, "", ScreenStyle::kBodySize,
                                              Align::Center);
    ScreenStyle::Text(card, "craft/result_name", {20, 72, 560, 64}, "", ScreenStyle::kTitleSize - 4, Align::Center);
    Muted(card, "craft/result_class", {20, 136, 560, 40}, "", ScreenStyle::kSmallSize);
    ScreenStyle::Text(card, "craft/result_figures", {20, 176, 560, 40}, "", ScreenStyle::kSmallSize, Align::Center)
        .color = ScreenStyle::kAccent;
    card.Make<engine::Control>("craft/result_rule", Rect{60, 220, 480, 2}).fill = ScreenStyle::kCardEdge;
    ScreenStyle::Text(card, "craft/result_text", {40, 228, 520, 176}, "", ScreenStyle::kBodySize - 2, Align::Center);
    Muted(card, "craft/result_count", {20, 410, 560, 40}, "", ScreenStyle::kSmallSize);
    auto& next = ScreenStyle::PrimaryButton(card, "craft/continue", {170, 476, 260, 84}, "繼續");
    next.AddListener([&presenter] { presenter.Next(); });

    auto& summary = ScreenStyle::Card(layer, "craft/summary", {40, 118, 640, 1044});
    summary.fill = kSolidCard;
    summary.border = ScreenStyle::kGold;
    summary.SetVisible(false);
    auto& title = ScreenStyle::Text(summary, "craft/summary_title", {0, 20, 640, 56}, "十次合成結果",
                                    ScreenStyle::kTitleSize - 8, Align::Center);
    title.color = ScreenStyle::kGold;
    for (std::size_t row = 0; row < DrawPresenter::kSummaryRows; ++row) {
        const float y = 90 + static_cast<float>(row) * 84;
        const std::string id = "craft/summary-" + N(static_cast<int>(row) + 1);
        if (row > 0) summary.Make<engine::Control>(id + "_rule", Rect{30, y - 6, 580, 1}).fill = ScreenStyle::kCardEdge;
        ScreenStyle::Text(summary, id + "_class", {30, y, 84, 78}, "", ScreenStyle::kSmallSize);
        ScreenStyle::Text(summary, id, {114, y, 256, 78}, "", ScreenStyle::kBodySize - 2);
        ScreenStyle::Text(summary, id + "_note", {370, y, 240, 78}, "", ScreenStyle::kSmallSize, Align::End);
    }
    auto& close = ScreenStyle::PrimaryButton(summary, "craft/summary_close", {190, 940, 260, 84}, "確定");
    close.AddListener([&presenter] { presenter.CloseSummary(); });
}

// The rates panel over a shade: the tiers' chances with bars, and the pools'.
void BuildRates(engine::Scene& scene, DrawRates& rates) {
    auto& shade = scene.Root().Make<engine::Control>("craft/rates_panel", Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kShade;
    shade.onTap = [] {};
    shade.SetVisible(false);
    auto& card = ScreenStyle::Card(shade, "craft/rates_card", {60, 300, 600, 650});
    card.fill = kSolidCard;
    auto& title = ScreenStyle::Text(card, "craft/rates_title", {0, 20, 600, 52}, "合成機率", ScreenStyle::kTitleSize - 8,
                                    Align::Center);
    title.color = ScreenStyle::kGold;
    ScreenStyle::Text(card, "craft/rates_materials", {30, 76, 540, 82}, "", ScreenStyle::kSmallSize, Align::Center);
    for (int tier = 1; tier <= DrawRates::kTiers; ++tier) {
        const std::size_t row = static_cast<std::size_t>(tier - 1);
        const float y = 166 + static_cast<float>(row) * 58;
        ScreenStyle::Text(card, "craft/rates-name" + N(tier), {30, y, 100, 48}, "第" + N(tier) + "階",
                          ScreenStyle::kSmallSize + 2)
            .color = DrawPresenter::ClassColor(tier);
        auto& bar = card.Make<engine::Bar>("craft/rates-bar" + N(tier), Rect{136, y + 15, 300, 18});
        bar.fillColor = DrawPresenter::ClassColor(tier);
        bar.trackColor = engine::Color::Rgb(0x0B1020, 220);
        bar.cornerRadius = 9;
        ScreenStyle::Text(card, "craft/rates-tier" + N(tier), {446, y, 124, 48}, "", ScreenStyle::kSmallSize + 2,
                          Align::End);
    }
    ScreenStyle::Text(card, "craft/rates_pools", {30, 464, 540, 40}, "", ScreenStyle::kSmallSize, Align::Center);
    Muted(card, "craft/rates_note", {30, 506, 540, 40}, "同一階中的每種魔法機率相同。", ScreenStyle::kSmallSize);
    auto& close = ScreenStyle::SecondaryButton(card, "craft/rates_close", {200, 560, 200, 68}, "關閉");
    close.AddListener([&rates] { rates.Close(); });
}

// Each controller's controls, found by id once the screen is laid out; a missing one stops the screen opening.
void BindViews(engine::Control& root, engine::Animator& circle, CompoundManager& manager, DrawPresenter& presenter,
               DrawRates& rates, Mat_adapter& adapter) {
    manager.Bind(CompoundManager::View::Bind(root, circle));
    presenter.Bind(DrawPresenter::View::Bind(root));
    rates.Bind(DrawRates::View::Bind(root));
    adapter.Bind(Mat_adapter::View::Bind(root));
    presenter.SetSkip(false);
}

}  // namespace

void CraftingScreen::Build(engine::Scene& scene, const GameContext& context) {
    ScreenStyle::Backdrop(scene.Root(), "craft/backdrop", "art/crafting/backdrop.svg");
    Sfx_manager& sfx = CommonParts::AddSound(scene, Audio_state::magicscene, MusicTrack::Normal);

    auto& sound = scene.Add<CreateMagic_animSFX>(sfx);
    auto& manager = scene.Add<CompoundManager>(context.content, sound);
    // The counts are copied before the buttons' own set-up shows them: components open in the order added.
    auto& adapter = scene.Add<Mat_adapter>();
    auto& presenter = scene.Add<DrawPresenter>(manager, sound);
    auto& rates = scene.Add<DrawRates>(manager);

    engine::Button& home = BuildTopBar(scene, adapter);
    engine::Animator& circle = BuildAltar(scene, manager, presenter, rates, sound);
    BuildGrid(scene, context.content, adapter, manager);
    BuildRunLayer(scene, presenter);
    BuildRates(scene, rates);
    BindViews(scene.Root(), circle, manager, presenter, rates, adapter);

    UI_adapter* status = scene.Find<UI_adapter>();
    manager.onDrawn = [&presenter, status](bool newSkill) {
        presenter.Record(newSkill);
        if (status) status->Refresh();  // a duplicate turns into either currency
    };

    LoadingSc& loader = CommonParts::AddLoader(scene, false);
    CommonParts::AddNotice(scene);
    home.AddListener([&loader, &presenter] {
        if (presenter.Running()) return;
        loader.Gosecne(LoadingSc::kHomeScreen);
    });
}
