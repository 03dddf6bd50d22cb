#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Control;
}

// One icon of the world map (a place, or a tower). A tap, while the icon
// reacts to taps, chooses it: the map stops dragging, the chosen-place
// animations start, the map shows the place, and every icon stops reacting
// until the place is left. A tower's tap then opens what the screen gave it.
// It holds a reference to its icon control, whose interactable flag follows
// `canclick`; the map and the animations are found when it is tapped.
class ClickIconSprite : public engine::Component {
public:
    ClickIconSprite(int iconid_, engine::Control& icon) : iconid(iconid_), icon_(icon) {}

    int iconid;
    bool canclick = true;
    std::vector<ClickIconSprite*> allclickiconsprite;  // the icons found at the last sweep
    engine::Control* skyTower = nullptr;                // not used
    engine::Control* skyTowerLock = nullptr;            // not used
    // Called after a tap chose the icon, with its id (the towers' panels).
    std::function<void(int iconid)> opened;

    void Tap();
    void CloseAllIconFunction();
    void RestoreAllIconFunction();
    // Sets `canclick` and shows it on the icon control.
    void SetClickable(bool clickable);

    engine::Control& IconControl() const { return icon_; }

private:
    void Sweep();

    engine::Control& icon_;
};
