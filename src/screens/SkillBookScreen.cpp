#include "screens/SkillBookScreen.h"

#include <array>
#include <iterator>
#include <string>

#include "content/GameContent.h"
#include "content/MagicMaterial.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollBar.h"
#include "equipment/Magic_adapter.h"
#include "equipment/Skill_Seperatebutton.h"
#include "growth/UI_adapter.h"
#include "navigation/LoadingSc.h"
#include "screens/CommonParts.h"
#include "screens/GameContext.h"
#include "screens/HelpTip.h"
#include "screens/HelpTopics.h"
#include "screens/ScreenStyle.h"
#include "screens/ScrollList.h"
#include "services/Sfx_manager.h"

namespace {

constexpr float kChipGap = 12;

// One currency chip: its icon, its name and the amount, right-aligned; the amount label.
engine::Label& Chip(engine::Control& parent, const std::string& id, engine::Rect rect, const char* icon,
                    const char* caption) {
    auto& chip = ScreenStyle::Card(parent, id + "_chip", rect);
    chip.cornerRadius = rect.h / 2;
    const float side = rect.h - 20;
    chip.Make<engine::Image>(id + "_icon", engine::Rect{12, 10, side, side}, icon);
    ScreenStyle::Text(chip, id + "_caption", {side + 20, 0, 64, rect.h}, caption, ScreenStyle::kSmallSize)
        .color = ScreenStyle::kMuted;
    auto& amount = ScreenStyle::Text(chip, id, {side + 76, 0, rect.w - side - 94, rect.h}, "",
                                     ScreenStyle::kSmallSize + 2, engine::Align::End);
    amount.wrap = false;
    return amount;
}

// The status bar of this screen away from home: both currencies in two chips side by side.
void BuildStatusChips(engine::Scene& scene, engine::Control& parent, engine::Rect area) {
    const float width = (area.w - kChipGap) / 2;
    Chip(parent, "status/bluemana", {area.x, area.y, width, area.h}, "art/ui/icon_bluemana.svg", "瑪娜");
    Chip(parent, "status/redmana", {area.x + width + kChipGap, area.y, width, area.h}, "art/ui/icon_redmana.svg", "紅晶");
    scene.Add<UI_adapter>(UI_adapterView::Bind(parent));
    HelpTip::Of(scene).AttachCurrencies(parent, "status/", "_chip");
}


constexpr float kMargin = 24, kWidth = 720 - 2 * kMargin;
constexpr engine::Rect kTopBar{kMargin, 24, kWidth, 68};
constexpr engine::Rect kSlotsCard{kMargin, 168, kWidth, 152};
constexpr engine::Rect kPickedCard{kMargin, 334, kWidth, 298};
constexpr engine::Rect kListCard{kMargin, 646, kWidth, 1256 - 646};
constexpr float kPad = 16;

// The list: two columns of entries under a heading for the active and the passive skills.
constexpr float kListPad = 12, kScrollWidth = 10;
constexpr float kColumnGap = 10, kRowGap = 10;
constexpr float kEntryWidth = (kWidth - 2 * kListPad - kScrollWidth - 8 - kColumnGap) / 2;
constexpr float kEntryHeight = 84, kHeadingHeight = 52;
constexpr float kIconSide = 40;
constexpr float kNameSize = 26, kClassSize = ScreenStyle::kSmallSize;

constexpr engine::Color kNormalTint = engine::Color::Rgb(0x2A3656);
constexpr engine::Color kEquippedTint = engine::Color::Rgb(0x1E5648);
constexpr engine::Color kEquippedMark = engine::Color::Rgb(0x9FF2D4);
constexpr engine::Color kEmptyTint = engine::Color::Rgb(0x131A2C, 220);
constexpr engine::Color kSlotFill = engine::Color::Rgb(0x121A2E, 235);
constexpr engine::Color kNoEdge{0, 0, 0, 0};

// The element icons by the skill's element, in magicState order.
constexpr const char* kElementIcons[] = {
    "art/elements/none.svg",  "art/elements/fire.svg",  "art/elements/water.svg", "art/elements/wind.svg",
    "art/elements/earth.svg", "art/elements/light.svg", "art/elements/dark.svg",
};

// The element's number is the index into kElementIcons, so the table must keep the enum's order. A
// number past its end, or a negative one, which turns huge as size_t, falls back to the first
// icon.
const char* ElementIcon(magicState element) {
    const auto i = static_cast<std::size_t>(element);
    return i < std::size(kElementIcons) ? kElementIcons[i] : kElementIcons[0];
}

std::string N(int n) { return std::to_string(n); }

// Top: the way home, both currencies and the screen's name. The caller binds the way home to its loader.
engine::Button& BuildTop(engine::Scene& scene, engine::Control& root) {
    auto& home = ScreenStyle::SecondaryButton(root, "book/home", {kTopBar.x, kTopBar.y, 188, kTopBar.h}, "返回主畫面");
    home.Caption().SetFontSize(ScreenStyle::kSmallSize + 2);
    // The home button's 188 and a gap of 16 make the 204 by which the chips are moved right and
    // narrowed.
    BuildStatusChips(scene, root, {kTopBar.x + 204, kTopBar.y, kTopBar.w - 204, kTopBar.h});
    auto& title = ScreenStyle::Text(root, "book/title", {kMargin + 4, 100, 220, 64}, "技能書", ScreenStyle::kTitleSize - 4);
    title.color = ScreenStyle::kGold;
    ScreenStyle::Text(root, "book/hint", {kMargin + 220, 100, kWidth - 224, 64}, "點選技能與欄位，再按裝備",
                      ScreenStyle::kSmallSize, engine::Align::End)
        .color = ScreenStyle::kMuted;
    return home;
}

// The three slot panels; a tap chooses the slot the equip and unequip controls act on.
void BuildSlots(engine::Control& root, Magic_adapter& book, Sfx_manager& sfx) {
    auto& card = ScreenStyle::Card(root, "book/slots", kSlotsCard);
    const float width = (kSlotsCard.w - 2 * kPad - 2 * 10) / Magic_adapter::kSlots;
    for (int s = 0; s < Magic_adapter::kSlots; ++s) {
        const std::string id = "book/slot-" + N(s + 1);
        auto& slot = card.Make<engine::Control>(
            id, engine::Rect{kPad + static_cast<float>(s) * (width + 10), kPad, width, kSlotsCard.h - 2 * kPad});
        slot.fill = kSlotFill;
        slot.cornerRadius = 16;
        slot.onTap = [&book, &sfx, s] {
            sfx.playSound(Sfx_manager::kButtonClick);
            book.ClickPanel(s);
        };
        ScreenStyle::Text(slot, id + "_caption", {0, 6, width, 36}, "欄位 " + N(s + 1), ScreenStyle::kSmallSize,
                          engine::Align::Center)
            .color = ScreenStyle::kMuted;
        ScreenStyle::Text(slot, id + "_name", {8, 44, width - 16, 60}, Magic_adapter::kEmptySlot, kNameSize,
                          engine::Align::Center);
    }
    book.chosenEdge = ScreenStyle::kGold;
    book.slotEdge = ScreenStyle::kCardEdge;
}

// The picked skill: its name and kind, its description, and the equip and unequip controls.
void BuildPicked(engine::Control& root, Magic_adapter& book) {
    auto& card = ScreenStyle::Card(root, "book/picked", kPickedCard);
    const float inner = kPickedCard.w - 2 * kPad;
    auto& title = ScreenStyle::Text(card, "book/picked_name", {kPad + 4, 10, inner - 8, 44}, "", kNameSize);
    title.color = ScreenStyle::kGold;
    title.wrap = false;
    auto& figures = ScreenStyle::Text(card, "book/figures", {kPad + 4, 54, inner - 8, 38}, "", ScreenStyle::kSmallSize);
    figures.color = ScreenStyle::kAccent;
    figures.wrap = false;
    ScreenStyle::Text(card, "book/description", {kPad + 4, 92, inner - 8, 118}, "", ScreenStyle::kSmallSize)
        .verticalAlign = engine::Align::Start;

    const float top = kPickedCard.h - kPad - 64;
    auto& equip = ScreenStyle::PrimaryButton(card, "book/equip", {kPad, top, inner - 200 - 12, 64},
                                             Magic_adapter::kEquipCaption);
    equip.Caption().SetFontSize(ScreenStyle::kBodySize - 2);
    equip.AddListener([&book] { book.EquitSkill(); });
    auto& unequip = ScreenStyle::SecondaryButton(card, "book/unequip", {kPad + inner - 200, top, 200, 64}, "卸下");
    unequip.AddListener([&book] { book.DesEq_Button(); });
    unequip.SetVisible(false);
}

// One list entry: its button with the caption after the element icon and the class mark under the caption.
engine::Button& BuildEntry(engine::Control& list, engine::Rect rect, const MagicMaterial* skill, int magicId) {
    auto& button = list.Make<engine::Button>("book/entry-" + N(magicId), rect, "", kNameSize);
    button.cornerRadius = 14;
    button.tint = kNormalTint;
    button.disabledTint = kEmptyTint;
    button.SetInteractable(false);
    engine::Label& caption = button.Caption();
    caption.SetFrame({kIconSide + 22, 4, rect.w - kIconSide - 32, 40});
    caption.align = engine::Align::Start;
    caption.color = ScreenStyle::kText;
    caption.wrap = false;
    if (!skill) return button;
    button.Make<engine::Image>(button.Id() + "_element",
                               engine::Rect{12, (rect.h - kIconSide) / 2, kIconSide, kIconSide}, ElementIcon(skill->mState));
    ScreenStyle::Text(button, button.Id() + "_class", {kIconSide + 22, 42, rect.w - kIconSide - 32, 38},
                      Magic_adapter::ClassMark(magicId), kClassSize);
    auto& equipped = ScreenStyle::Text(button, button.Id() + "_equipped", {rect.w - 96, 40, 84, 40}, "裝備中",
                                       kClassSize + 1, engine::Align::End);
    equipped.color = kEquippedMark;
    equipped.SetVisible(false);
    auto& fresh = ScreenStyle::Text(button, button.Id() + "_new", {rect.w - 96, 40, 84, 40}, "新！", kClassSize + 1,
                                    engine::Align::End);
    fresh.color = ScreenStyle::kGold;
    fresh.SetVisible(false);
    return button;
}

// The list's two groups of entries, by entry number: the active skills, then the passive ones.
struct Group {
    const char* id;
    const char* title;
    // Both ends are inclusive, and the second group starts right after the first one ends, so
    // together they cover the entry numbers 0 to kEntries - 1 without a gap.
    int first, last;
};
constexpr Group kGroups[] = {
    {"book/heading-active", "主動技能", 0, Magic_adapter::kActiveEntries - 1},
    {"book/heading-passive", "被動技能", Magic_adapter::kActiveEntries, Magic_adapter::kEntries - 1},
};

// Entry n's button and its list entry; a tap picks the entry's skill.
void AddEntry(engine::Scene& scene, engine::Control& list, engine::Rect rect, int n, Magic_adapter& book,
              const GameContent& content) {
    const int magicId = Magic_adapter::EntrySkillId(n);
    const MagicMaterial* skill = content.FindSkill(magicId);
    engine::Button& button = BuildEntry(list, rect, skill, magicId);
    auto& entry = scene.Add<Skill_Seperatebutton>(book, skill, button);
    button.AddListener([&entry] { entry.ClickmySelf(); });
    // A long press explains the skill's element, once its icon shows (the skill is owned).
    if (entry.marks)
        HelpTip::Of(scene).Attach(button, [&icon = entry.marks->elementIcon, element = skill->mState] {
            return icon.Visible() ? HelpTopics::SkillElement(element) : std::string();
        });
    book.allMagicbut[static_cast<std::size_t>(n)] = &entry;
}

// Place k (0, 1, ...) of a group whose first row starts at `top`: two columns, row by row.
engine::Rect PlaceOf(int k, float top) {
    constexpr float kRow = kEntryHeight + kRowGap;
    return {kListPad + static_cast<float>(k % 2) * (kEntryWidth + kColumnGap), top + static_cast<float>(k / 2) * kRow,
            kEntryWidth, kEntryHeight};
}

// Puts the entries in the book's order into their groups' places, and scrolls the newest entry
// (-1 for none) to the top of the view with its group's heading above it when that fits.
void Arrange(Magic_adapter& book, ScrollList& scroll, const std::array<float, std::size(kGroups)>& tops,
             const std::array<int, Magic_adapter::kEntries>& order, int newest) {
    for (std::size_t g = 0, next = 0; g < std::size(kGroups); ++g)
        for (int k = 0; k <= kGroups[g].last - kGroups[g].first; ++k) {
            book.allMagicbut[static_cast<std::size_t>(order[next++])]->myself.SetFrame(PlaceOf(k, tops[g]));
        }
    if (newest < 0) return;
    if (const Skill_Seperatebutton* entry = book.allMagicbut[static_cast<std::size_t>(newest)])
        scroll.ScrollTo(entry->myself.Frame().y - kHeadingHeight - kListPad);
}

// The list in its clipping card, with the scroll bar; the entries are added to the scene after the book.
void BuildList(engine::Scene& scene, engine::Control& root, Magic_adapter& book, const GameContent& content) {
    auto& card = ScreenStyle::Card(root, "book/list", kListCard);
    card.clipChildren = true;
    auto& list = card.Make<engine::Control>("book/list_content", engine::Rect{0, 0, kListCard.w, 0});
    constexpr float kRow = kEntryHeight + kRowGap;
    std::array<float, std::size(kGroups)> tops{};
    float y = kListPad;
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
        const Group& group = kGroups[g];
        ScreenStyle::Text(list, group.id, {kListPad + 4, y, 2 * kEntryWidth, kHeadingHeight}, group.title,
                          ScreenStyle::kSmallSize + 2)
            .color = ScreenStyle::kAccent;
        y += kHeadingHeight;
        tops[g] = y;
        for (int n = group.first; n <= group.last; ++n) AddEntry(scene, list, PlaceOf(n - group.first, y), n, book, content);
        y += static_cast<float>((group.last - group.first + 2) / 2) * kRow;
    }
    list.SetFrame({0, 0, kListCard.w, y - kRowGap + kListPad});

    auto& bar = card.Make<engine::ScrollBar>(
        "book/scroll", engine::Rect{kListCard.w - kScrollWidth - 10, 14, kScrollWidth, kListCard.h - 28},
        engine::ScrollBar::Direction::BottomToTop);
    bar.handleColor = ScreenStyle::kAccent;
    auto& scroll = scene.Add<ScrollList>(card, list, bar);
    for (Skill_Seperatebutton* entry : book.allMagicbut) scroll.Forward(entry->myself);
    book.arrange = [&book, &scroll, tops](const std::array<int, Magic_adapter::kEntries>& order, int newest) {
        Arrange(book, scroll, tops, order, newest);
    };
}


}  // namespace

void SkillBookScreen::Build(engine::Scene& scene, const GameContext& context) {
    engine::Control& root = scene.Root();
    ScreenStyle::Backdrop(root, "book/backdrop", "art/ui/home_backdrop.svg");
    // The book first: its set-up copies the owned flags in before the entries take their captions.
    auto& book = scene.Add<Magic_adapter>(context.content.SkillList());
    book.normalcolor = kNormalTint;
    book.equitcolor = kEquippedTint;
    book.pickedEdge = ScreenStyle::kGold;
    book.entryEdge = kNoEdge;

    Sfx_manager& sfx = CommonParts::AddSound(scene, Audio_state::magicscene, MusicTrack::Normal);
    engine::Button& home = BuildTop(scene, root);
    BuildSlots(root, book, sfx);
    BuildPicked(root, book);
    BuildList(scene, root, book, context.content);
    book.Bind(Magic_adapter::View::Bind(root));
    // The loading and notice panels lie over everything, so they are made last.
    LoadingSc& loader = CommonParts::AddLoader(scene, false);
    CommonParts::AddNotice(scene);
    home.AddListener([&loader] { loader.Gosecne(LoadingSc::kHomeScreen); });
}
