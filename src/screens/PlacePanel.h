#pragma once
#include <array>
#include <optional>
#include <string>

#include "battle/BattleOdds.h"
#include "content/enemyState.h"
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Animator;
class Button;
class Control;
class Image;
class Label;
}  // namespace engine
class DragMap;
class GameContent;
class PlayerSys;
class Player_materials;

// A screen part of the world map: the chosen place's panel. While a place is
// chosen it shows the place's name and one exploration button per template of
// its enemy set, each with the difficulty, how the fight looks for the player as they stand
// (BattleOdds: 輕鬆, 勢均力敵 or 困難), the enemy's element and its name
// (the world tree shows a word on its bosses instead, and so does a place while the map has put its
// explorations away). It only writes captions and shows the panel: whether the
// exploration buttons themselves are offered is the map's decision. It holds
// references to its controls and to the records the odds are judged from; the
// map and the highlight's "call" tell it what is chosen.
class PlacePanel : public engine::Component {
public:
    static constexpr int kButtons = 4;
    static constexpr const char* kBossWaiting = "首領已在世界樹現身。\n點選右側的按鈕挑戰。";
    static constexpr const char* kBossAbsent = "首領只在時間輪迴的\n最後一個時段現身。";
    static constexpr const char* kExploringClosed = "首領已在世界樹現身，\n此時無法在這裡探索。";

    // The panel's controls, all present once bound.
    struct Controls {
        engine::Control& panel;
        engine::Label& title;
        engine::Control& row;       // the exploration buttons' row
        engine::Label& treeHint;    // the world tree's word in the row's place
        std::array<engine::Control*, kButtons> slots;  // each holds one button, shown when it has a template
        std::array<engine::Button*, kButtons> buttons;
        std::array<engine::Image*, kButtons> elements;

        // The panel's controls under `root` by their ids (map/panel, map/title, map/explore-0 ...);
        // throws std::logic_error naming the first one missing.
        static Controls Bind(engine::Control& root);
    };

    PlacePanel(const DragMap& map, const engine::Animator& highlight, const GameContent& content,
               const PlayerSys& player, const Player_materials& materials, Controls controls);

    void OnOpen() override { Refresh(); }
    void Update() override { Refresh(); }
    bool Resting() const override;
    // Follows the map now, not at the next frame (the controls that change it call this).
    void Refresh();

    // Exploration buttons take the colour of their difficulty, so the hard ones stand out at a glance;
    // the hues are deep enough that the caption's small text reads at 7:1 and no card looks greyed out.
    static engine::Color DifficultyTint(int hardId);
    static std::string ElementPicture(enemyState element);
    static std::string Caption(int hardId, const std::string& enemyName);
    // The caption with the odds after the difficulty, in the odds' colour.
    static std::string Caption(int hardId, const std::string& enemyName, BattleOdds::Mark odds);
    // The player as the odds see them: the record's attributes, the normal attack the battle will
    // choose and the equipped skills.
    static BattleOdds::Player Fighter(const PlayerSys& player, const Player_materials& materials,
                                      const GameContent& content);
    // The element of the enemy exploration button `t` offers now; nullopt when it offers none.
    std::optional<enemyState> ElementShown(std::size_t t) const;

private:
    void Fill(int place);
    bool BossOffered() const;
    // The map has put every exploration button away (while a boss waits).
    bool ExploringClosed() const;
    // Whether the panel belongs on screen: the map's chosen place is called up.
    bool Wanted() const;

    const DragMap& map_;
    const engine::Animator& highlight_;
    const int call_;  // the figure's "call" bool, read every frame
    const GameContent& content_;
    Controls c_;
    const PlayerSys& player_;
    const Player_materials& materials_;
    int filled_ = -1;
    bool bossOffered_ = false;
};
