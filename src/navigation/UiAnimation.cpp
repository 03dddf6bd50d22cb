/*
 * Drives both animators through one shared boolean, and on closing undoes what
 * ClickIconSprite::Tap did to the map and its icons.
 */
#include "navigation/UiAnimation.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "navigation/ClickIconSprite.h"
#include "navigation/DragMap.h"

void UiAnimation::ChooseMap() { SetCall(true); }

void UiAnimation::CloseMap() {
    SetCall(false);
    DragMap* map = Attached() ? GetEngine().Find<DragMap>() : nullptr;
    // Without a map only the boolean is cleared, and the icons keep their state.
    if (!map) return;
    map->MoveMap({0, 0});
    map->canMov = true;
    for (ClickIconSprite* icon : GetEngine().CurrentScene()->FindAll<ClickIconSprite>()) {
        const bool tower = icon->iconid == DragMap::kSkyTower || icon->iconid == DragMap::kGroundTower;
        // Places always reopen; the sky tower, for one, needs story stage 7.
        icon->SetClickable(!tower || map->TowerOpens(icon->iconid));
    }
    if (ChosenMapAnim) ChosenMapAnim->Play(DragMap::kIdleHighlight);
}

void UiAnimation::SetCall(bool call) {
    for (engine::Animator* animator : {playerAnim, ChosenMapAnim})
        if (animator) animator->SetBool(kCall, call);
}
