#pragma once
#include "engine/Geometry.h"

namespace engine {
class Control;
class Image;
class Label;
}  // namespace engine
class GameContent;

// A screen part of the battle screen: where the run is fought. When a run
// starts it puts the set's arena backdrop behind the enemy and, in the top of
// the screen that the world map leaves, the map zoomed on the place, tower or
// world tree of the run with its name, so the sky above the battle is never
// empty. It holds the arena's picture and its own controls, which the screen's
// tree owns; the screen says which set starts and which map icon it came from.
class RegionScene {
public:
    static constexpr float kZoom = 2;  // the world picture's magnification in the scene

    // Lays the scene, hidden, into `area` of `root`; `arena` is the picture behind the enemy.
    static RegionScene Build(engine::Control& root, engine::Rect area, engine::Image& arena,
                             const GameContent& content);

    // Shows the run of enemy set `set`; `chosenIcon` is the map icon chosen last, which names the
    // tower of a tower run (a region or boss run shows its own place whatever was chosen).
    void Show(int set, int chosenIcon) const;

    // The scene's controls.
    struct View {
        engine::Control& view;
        engine::Image& arena;
        engine::Image& world;
        engine::Image& icon;
        engine::Label& name;

        // The scene's controls under `root` by their ids (battle/scene, battle/scene_world, ...) and the
        // arena's picture; throws std::logic_error naming the first one missing.
        static View Bind(engine::Control& root, engine::Image& arena);
    };

    RegionScene(const GameContent& content, View view) : content_(content), v_(view) {}

private:
    static int IconOf(int set, int chosenIcon);
    // The part of the world picture the view shows with the landmark's `pixel` at `focus`: only that
    // part is rasterized, not the whole world at the scene's zoom.
    static engine::Rect ShownPart(engine::Point pixel, engine::Point focus, engine::Rect area);

    const GameContent& content_;
    View v_;
};
