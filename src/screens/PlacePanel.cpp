#include "screens/PlacePanel.h"

#include <utility>

#include "content/GameContent.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ViewBinding.h"
#include "navigation/DragMap.h"
#include "navigation/UiAnimation.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"

namespace {

constexpr std::pair<enemyState, const char*> kElementPictures[] = {
    {enemyState::水, "art/elements/water.svg"}, {enemyState::火, "art/elements/fire.svg"},
    {enemyState::風, "art/elements/wind.svg"},  {enemyState::土, "art/elements/earth.svg"},
    {enemyState::光, "art/elements/light.svg"}, {enemyState::暗, "art/elements/dark.svg"},
};

// Every region run fights this many battles.
constexpr int kRegionBattles = 5;

const char* OddsColour(BattleOdds::Mark odds) {
    switch (odds) {
        case BattleOdds::Mark::Easy: return "#7CE08A";
        case BattleOdds::Mark::Even: return "#FFD479";
        case BattleOdds::Mark::Hard: return "#FF8A8A";
    }
    return "#FFFFFF";
}

void SetText(engine::Label& label, const std::string& text) {
    if (label.Text() != text) label.SetText(text);
}

}  // namespace

PlacePanel::Controls PlacePanel::Controls::Bind(engine::Control& root) {
    const engine::ViewBinding bind(root, "PlacePanel");
    std::array<engine::Control*, kButtons> slots{};
    std::array<engine::Button*, kButtons> buttons{};
    std::array<engine::Image*, kButtons> elements{};
    for (std::size_t t = 0; t < kButtons; ++t) {
        const std::string id = "map/explore-" + std::to_string(t);
        slots[t] = &bind.Get<engine::Control>(id + "_slot");
        buttons[t] = &bind.Get<engine::Button>(id);
        elements[t] = &bind.Get<engine::Image>(id + "_element");
    }
    return {bind.Get<engine::Control>("map/panel"), bind.Get<engine::Label>("map/title"),
            bind.Get<engine::Control>("map/explore_row"), bind.Get<engine::Label>("map/tree_hint"),
            slots, buttons, elements};
}

PlacePanel::PlacePanel(const DragMap& map, const engine::Animator& highlight, const GameContent& content,
                       const PlayerSys& player, const Player_materials& materials, Controls controls)
    : map_(map),
      highlight_(highlight),
      call_(highlight.BoolId(UiAnimation::kCall)),
      content_(content),
      c_(controls),
      player_(player),
      materials_(materials) {}

BattleOdds::Player PlacePanel::Fighter(const PlayerSys& player, const Player_materials& materials,
                                       const GameContent& content) {
    BattleOdds::Player fighter;
    fighter.hp = static_cast<float>(player.Hp);
    fighter.power = static_cast<float>(player.Power);
    fighter.speed = static_cast<float>(player.Speed);
    fighter.stamina = static_cast<float>(player.Stamina);
    // The best normal attack owned, as the battle chooses it.
    for (int id : {1002, 1001, 1000})
        if (materials.M(id) == 1) {
            fighter.attacks.push_back(content.FindSkill(id));
            break;
        }
    for (int id : {materials.Skill01, materials.Skill02, materials.Skill03})
        if (id != 0) fighter.attacks.push_back(content.FindSkill(id));
    return fighter;
}

engine::Color PlacePanel::DifficultyTint(int hardId) {
    switch (hardId) {
        case 1: return engine::Color::Rgb(0x204139);
        case 2: return engine::Color::Rgb(0x243C65);
        case 3: return engine::Color::Rgb(0x453365);
        case 4: return engine::Color::Rgb(0x54341F);
        default: return engine::Color::Rgb(0x353C50);
    }
}

// An element that is not in the table gets the picture for none.
std::string PlacePanel::ElementPicture(enemyState element) {
    for (const auto& [state, picture] : kElementPictures)
        if (state == element) return picture;
    return "art/elements/none.svg";
}

// The colour tag covers the first line only; the enemy's name on the second keeps the button's
// caption colour.
std::string PlacePanel::Caption(int hardId, const std::string& enemyName) {
    return "<color=#C8D2EA>難度 " + std::to_string(hardId) + "</color>\n" + enemyName;
}

std::string PlacePanel::Caption(int hardId, const std::string& enemyName, BattleOdds::Mark odds) {
    return "<color=#C8D2EA>難度 " + std::to_string(hardId) + "</color>　<color=" + OddsColour(odds) + ">" +
           BattleOdds::Text(odds) + "</color>\n" + enemyName;
}

std::optional<enemyState> PlacePanel::ElementShown(std::size_t t) const {
    if (filled_ < 0 || filled_ >= static_cast<int>(content_.enemySets.size())) return std::nullopt;
    const auto& templates = content_.enemySets[static_cast<std::size_t>(filled_)].templates;
    if (t >= templates.size() || t >= kButtons || !c_.panel.IsShown()) return std::nullopt;
    return templates[t].myState;
}

bool PlacePanel::BossOffered() const {
    for (const engine::Control* button : map_.view().BossstageBut)
        if (button->Visible()) return true;
    return false;
}

bool PlacePanel::ExploringClosed() const {
    for (const engine::Control* button : map_.view().butset)
        if (button->Visible()) return false;
    return true;
}

bool PlacePanel::Wanted() const {
    const int place = map_.currentmapId;
    return highlight_.GetBool(call_) && place >= 0 && place < DragMap::kPlaces;
}

bool PlacePanel::Resting() const {
    const bool shown = Wanted();
    const bool boss = BossOffered();
    if (boss != bossOffered_ || (shown && map_.currentmapId != filled_)) return false;
    return c_.panel.Visible() == shown;
}

void PlacePanel::Refresh() {
    const int place = map_.currentmapId;
    const bool shown = Wanted();
    const bool boss = BossOffered();
    if (shown && (place != filled_ || boss != bossOffered_)) Fill(place);
    bossOffered_ = boss;
    c_.panel.SetVisible(shown);
}

void PlacePanel::Fill(int place) {
    filled_ = place;
    const EnemySet* set = place < static_cast<int>(content_.enemySets.size())
                              ? &content_.enemySets[static_cast<std::size_t>(place)]
                              : nullptr;
    SetText(c_.title, set ? set->name : "");
    const bool tree = place == DragMap::kWorldTree;
    const bool word = tree || ExploringClosed();
    c_.row.SetVisible(!word);
    c_.treeHint.SetVisible(word);
    SetText(c_.treeHint, !tree ? kExploringClosed : BossOffered() ? kBossWaiting : kBossAbsent);
    if (word || !set) return;
    for (std::size_t t = 0; t < kButtons; ++t) {
        const bool has = t < set->templates.size();
        c_.slots[t]->SetVisible(has);
        if (!has) continue;
        const EnemyCreate& enemy = set->templates[t];
        engine::Button& button = *c_.buttons[t];
        button.SetCaption(Caption(enemy.HardId, enemy.enemyName,
                                  BattleOdds::Judge(Fighter(player_, materials_, content_), enemy, kRegionBattles)));
        button.tint = DifficultyTint(enemy.HardId);
        button.MarkDirty();
        c_.elements[t]->SetSource(ElementPicture(enemy.myState));
    }
}
