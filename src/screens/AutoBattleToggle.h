#pragma once

namespace engine {
class Control;
class Scene;
}  // namespace engine
class BattleManager;

// The battle screen's auto-battle toggle: a small "自動" switch with a sliding "開"/"關" knob that sits
// just above the battle panel's top right, over the empty sky the map leaves during a run, so it shows
// only while a run is on and covers nothing; beside it the "×2" switch that runs the battle at twice its
// pace. It binds the run's kept AutoBattleSwitch, sets the controller's pace from it and adds the
// screen's AutoBattle player.
class AutoBattleToggle {
public:
    // Builds the toggle as a child of the battle panel.
    static void Build(engine::Scene& scene, engine::Control& panel, BattleManager& manager);
};
