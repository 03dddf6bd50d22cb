#pragma once
#include <array>
#include <optional>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {
class Animator;
class Button;
struct Camera2D;
class Control;
class Image;
class Label;
}  // namespace engine
class BattleManager;
class ClickIconSprite;
class PlayerSys;

// The world map above the battle panel. It moves the map layer under the
// player's finger within a fixed box, moves it onto a place's stored position
// when a place is chosen or stepped to, and when the map opens decides from
// the story progress which boss button is offered, which music plays (through
// the battle controller) and whether the towers are open. It owns nothing: its
// view is bound once the screen has built the map, the screen hands it the
// player record, and the battle controller is found when the screen opens. Positions are in world units
// (100 logical pixels, y up, (0, 0) at the centre of the map's view), converted
// through the screen's camera; the map's position is where its layer's corner
// sits in that world.
class DragMap : public engine::Component {
public:
    static constexpr int kPlaces = 8;        // place ids 0..7
    static constexpr int kWorldTree = 7;
    static constexpr int kSkyTower = 8;      // icon ids of the two towers
    static constexpr int kGroundTower = 9;
    static constexpr int kBossPeriod = 15;   // the Timeline at which the bosses wait
    // Dragging keeps the map strictly inside this box, or it jumps back to (0, 0).
    static constexpr float kMinX = -3.2f, kMaxX = 3.0f, kMinY = -3.0f, kMaxY = 4.5f;
    static constexpr const char* kIdleHighlight = "ChooseMap_idle";
    static constexpr const char* kSkyTowerLocked = "<通關後開啟>";
    static constexpr const char* kSkyTowerOpen = "天之塔";
    static constexpr const char* kGroundTowerLocked = "<完成序章後開啟>";
    static constexpr const char* kGroundTowerOpen = "地之塔";

    // The controls the map drives, all present once bound.
    struct View {
        engine::Animator& ChosenMapAnim;
        std::array<engine::Control*, 4> butset;       // the exploration buttons
        std::array<engine::Control*, 4> BossstageBut;
        engine::Control& col;                         // the touch area
        engine::Control& back_button;                 // the way home, never frozen: a panel stays closable
        std::array<engine::Button*, 2> twoarrow;      // the arrows stepping between places
        engine::Image& skyTower;
        engine::Control& skyTowerLock;
        engine::Label& skytower_t;
        // The ground tower, which opens once the opening chapter is done.
        engine::Image& groundTower;
        engine::Control& groundTowerLock;
        engine::Label& groundtower_t;
        engine::Control& map;                         // the layer that moves
        const engine::Camera2D& camera;

        // The world map's controls under `root` by their ids (map/area, map/layer, ...); throws
        // std::logic_error naming the first one missing.
        static View Bind(engine::Control& root, engine::Animator& highlight, const engine::Camera2D& camera);
    };

    explicit DragMap(const PlayerSys& player) : ps(player) {}

    engine::Point screenSpace;  // the map on the screen when the press began
    engine::Point offset;       // map position minus the touch point when the press began
    // Where the map is moved to show each place.
    engine::Point 雪山, 冥界洞窟, 深林, 平原, 沙漠, 沼澤, 河岸, 世界樹;
    bool canMov = true;
    int currentmapId = 0;
    engine::Color skyTower_normal = engine::Color::Rgb(0xFFFFFF);

    // The map is added before the controls its view holds are built (its place among the screen's
    // components decides the order they open in), so the view comes once, whole, when they are.
    void Bind(View view);
    // The bound view; throws std::logic_error while none is.
    const View& view() const;

    // The story check runs once: through movePosto世界樹 while a cycle's boss waits, else by itself.
    void OnOpen() override;
    // The boss period of a cycle whose boss has not fallen (story stage 1, 3 or 5): the map is
    // frozen at the world tree. Every other story stage keeps the map free at the last period.
    bool BossWaits() const;

    // What the story check decides for a story stage (Gevent) and period (Timeline).
    struct StoryCheck {
        int boss = 0;             // the boss button offered, 1..4; 0 for none
        bool bossMusic = false;
        bool backShown = true;    // the way home; the opening fight hides it
        bool arrowsShown = true;
        bool frozen = false;      // the map stops dragging and puts its explorations away
        bool towersChecked = true;  // false: the towers stay as built, locked
        bool skyOpen = false, groundOpen = false;
        bool operator==(const StoryCheck&) const = default;
    };
    static StoryCheck Check(int gevent, int timeline);
    static bool BossWaitsAt(int gevent, int timeline);

    // Applies the story check to the view.
    void CheckLastBattle();
    // Shows place `id` (0..7) at its stored position; for any id plays its highlight state.
    void SetPosition(int id);
    void ChangePosition(bool left);
    void movePosto世界樹();
    void Cantmove();
    void setCol(bool open);

    // A press beginning on the map, and its drag, in logical screen pixels.
    void Press(engine::Point touch);
    void Drag(engine::Point touch);

    engine::Point MapPosition() const;
    void MoveMap(engine::Point world);
    engine::Point& StoredPosition(int place);
    // Whether the story lets the tower with that icon id be entered.
    bool TowerOpens(int iconid) const;

private:
    void PlayBossBGM(bool bosstime);
    void HideArrows();
    // Step 6 of the story check for one tower: tappable, coloured, captioned and unlocked, or not tappable.
    void SetTower(int iconid, bool open);
    ClickIconSprite* Icon(int iconid) const;

    View& V();

    std::optional<View> view_;
    const PlayerSys& ps;
    BattleManager* battle = nullptr;  // found at the opening
};
