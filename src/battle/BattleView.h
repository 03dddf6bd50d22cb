#pragma once
#include <array>

namespace engine {
class Animator;
class Bar;
class Button;
class Control;
class Image;
class Label;
class Scene;
class ScrollBar;
}  // namespace engine

// The controls and animations the battle's parts drive (the controller, its log and the player's
// combatant), under the names those parts have always used. Bind fills every field in one go from a built screen, found by the ids below, and throws naming
// the first control it cannot find, so every field of a bound view points at a live part of the screen.
// It owns nothing: the screen owns the controls, the scene the animators.
struct BattleView {
    // The ids the battle screen gives the controls; a scene of its own (the rule tests) uses the same.
    struct Id {
        static constexpr const char* battleScene = "battle/panel";
        static constexpr const char* battleText = "battle/stage";
        static constexpr const char* enemyHptext = "battle/enemy_hp";
        static constexpr const char* enemyHpSlider = "battle/enemy_hp_bar";
        static constexpr const char* enemyImage = "battle/enemy";
        static constexpr const char* damageLayer = "battle/damage";
        static constexpr const char* abnormalText = "battle/enemy_status";
        static constexpr const char* playerAbnormalText = "battle/player_status";
        static constexpr const char* playerHptext = "battle/player_hp";
        static constexpr const char* playerHpSlider = "battle/player_hp_bar";
        static constexpr const char* playerMptext = "battle/player_mp";
        static constexpr const char* playerMpSlider = "battle/player_mp_bar";
        static constexpr const char* endTravel_but = "battle/endtravel";
        static constexpr const char* playerDamageLayer = "battle/player_damage";
        static constexpr std::array<const char*, 4> playerActionButton{"battle/attack", "battle/skill1", "battle/skill2",
                                                                       "battle/skill3"};
        static constexpr const char* endgameText = "battle/result_text";
        static constexpr const char* ad_obj = "battle/ad_offer";
        static constexpr const char* Redmana_returnText = "battle/ad_text";
        // The advert offer's frame, icon, text and button, shown together.
        static constexpr std::array<const char*, 4> ad_obj_four{"battle/ad_frame", "battle/ad_icon", Redmana_returnText,
                                                                "battle/ad"};
        static constexpr const char* normal_but = "battle/normal_but";
        static constexpr const char* go_but = "battle/go_but";
        // The battle log and the enemy's name line over it.
        static constexpr const char* target = "battle/log";
        static constexpr const char* thevalue = "battle/log_scroll";
        static constexpr const char* EnemyName = "battle/enemy_name";
        // The player's portrait and full figures of both looks.
        static constexpr const char* playerpic = "battle/portrait";
        static constexpr const char* boyPic = "battle/hero_male";
        static constexpr const char* girlPic = "battle/hero_female";
    };
    // The animations are components, not controls: whoever made them hands them over.
    struct Motions {
        engine::Animator& enemy_anim;       // the enemy's idle, hurt and fall
        engine::Animator& hurt_anim;        // the red flash of the player's strip
        engine::Animator& end_battle_anim;  // opens the result panel on "show"
    };

    // The view of the controls under `root`; throws std::logic_error "battle view: no control <id>".
    static BattleView Bind(engine::Control& root, const Motions& motions);
    // Bare controls under every id above, for a scene that runs the battle's rules without the screen's
    // look (the rule tests, the benchmark); the damage layers get the room their numbers are placed in.
    static void BuildPlain(engine::Control& root);
    // The view of bare controls built under `scene`'s root, with animators that play nothing: for a
    // scene that needs the controller but watches none of its controls.
    static BattleView BindPlain(engine::Scene& scene);

    // ---- the panel and the stage line
    engine::Control* battleScene;
    engine::Label* battleText;
    // ---- enemy side
    engine::Label* enemyHptext;
    engine::Bar* enemyHpSlider;
    engine::Image* enemyImage;
    engine::Animator* enemy_anim;
    engine::Control* damageLayer;  // holds the floating damage numbers over the enemy
    engine::Label* abnormalText;
    // ---- player side
    engine::Label* playerAbnormalText;
    engine::Label* playerHptext;
    engine::Label* playerMptext;
    engine::Bar* playerHpSlider;
    engine::Bar* playerMpSlider;
    engine::Animator* hurt_anim;
    engine::Control* playerDamageLayer;  // holds the numbers of the damage the player takes
    engine::Button* endTravel_but;
    std::array<engine::Button*, 4> playerActionButton;  // 0 normal attack, 1..3 the equip slots
    // ---- settlement
    engine::Label* endgameText;
    engine::Label* Redmana_returnText;
    engine::Control* go_but;
    engine::Control* normal_but;
    engine::Control* ad_obj;
    std::array<engine::Control*, 4> ad_obj_four;
    engine::Animator* end_battle_anim;
    // ---- the log (TestDialogueTips)
    engine::Control* target;  // holds the log's lines
    engine::ScrollBar* thevalue;
    engine::Label* EnemyName;
    // ---- the player's combatant (Player_battleScene); the action buttons' captions are its labels
    engine::Image* playerpic;
    engine::Control* boyPic;
    engine::Control* girlPic;
};
