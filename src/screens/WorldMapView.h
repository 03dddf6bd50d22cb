#pragma once
#include <functional>

#include "engine/Geometry.h"

namespace engine {
class Animator;
class Control;
class Scene;
}  // namespace engine
class GameContent;
class Sfx_manager;
struct GameContext;

// A screen part of the battle screen: the world map in its view above the
// battle panel. It lays out the drawn map (larger than the view, which clips
// it) with the eight places, the two towers and the four boss buttons, the
// chosen place's panel, the arrows and the ways out; it creates the map's
// components (DragMap, ClickIconSprite per icon, UiAnimation, MapZoom,
// PlacePanel) and binds the controls to their operations. What an exploration,
// a tower or the way home starts is the battle screen's, given as actions.
class WorldMapView {
public:
    static constexpr float kZoom = 1.5f;  // how much a chosen place is magnified

    struct Actions {
        std::function<void(int set, int templateIndex)> explore;  // an exploration or boss button
        std::function<void(int tower)> openTower;                 // an open tower's icon: 8 sky, 9 ground
        std::function<void()> goHome;
    };

    // The drawn world, and a map icon as it stands on it: the pixel of the picture under its centre,
    // its picture and that picture's size.
    static constexpr const char* kWorldArt = "art/map/world.svg";
    static constexpr engine::Rect kWorldPicture{0, 0, 1360, 1250};
    struct Landmark {
        engine::Point pixel;
        const char* picture;
        float width, height;
    };
    static Landmark LandmarkOf(int iconid);  // a place 0..7 or a tower, DragMap::kSkyTower or kGroundTower

    // Lays the map into `area` of the screen and returns its view; the map and its panel take the
    // content and records from `game`. `figure` is the character's animator that follows the chosen
    // place; may be null.
    static engine::Control& Build(engine::Scene& scene, engine::Rect area, const GameContext& game, Sfx_manager& sfx,
                                  engine::Animator* figure, Actions actions);
};
