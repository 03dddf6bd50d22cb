#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Control;
}
class DragMap;
class UiAnimation;

// One icon of the world map (a place, or a tower). A tap, while the icon
// reacts to taps, chooses it: the map stops dragging, the chosen-place
// animations start, the map shows the place, and every icon stops reacting
// until the place is left. A tower's tap then opens what the screen gave it.
// It holds references to its icon control, whose interactable flag follows
// `canclick`, and to the map and the animations it sets going.
class ClickIconSprite : public engine::Component {
public:
    ClickIconSprite(int iconid_, engine::Control& icon, DragMap& map, UiAnimation& ui)
        : iconid(iconid_), icon_(icon), map_(map), ui_(ui) {}

    int iconid;
    bool canclick = true;
    std::vector<ClickIconSprite*> allclickiconsprite;  // the icons found at the last sweep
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
    DragMap& map_;
    UiAnimation& ui_;
};
