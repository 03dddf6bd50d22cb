#include "navigation/UiAnimation.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "navigation/ClickIconSprite.h"
#include "navigation/DragMap.h"

void UiAnimation::ChooseMap() { SetCall(true); }

void UiAnimation::CloseMap() {
    SetCall(false);
    if (!Attached()) return;
    map_.MoveMap({0, 0});
    map_.canMov = true;
    for (ClickIconSprite* icon : GetEngine().CurrentScene()->FindAll<ClickIconSprite>()) {
        const bool tower = icon->iconid == DragMap::kSkyTower || icon->iconid == DragMap::kGroundTower;
        icon->SetClickable(!tower || map_.TowerOpens(icon->iconid));
    }
    ChosenMapAnim.Play(DragMap::kIdleHighlight);
}

void UiAnimation::SetCall(bool call) {
    ChosenMapAnim.SetBool(kCall, call);
    if (playerAnim) playerAnim->SetBool(kCall, call);
}
