#include "navigation/ClickIconSprite.h"

#include <string>

#include "engine/Control.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "navigation/DragMap.h"
#include "navigation/UiAnimation.h"

void ClickIconSprite::Tap() {
    if (!canclick || !Attached()) return;
    GetEngine().GetLog().Write("click" + std::to_string(iconid));
    map_.canMov = false;
    ui_.ChooseMap();
    map_.SetPosition(iconid);
    CloseAllIconFunction();
    if (opened) opened(iconid);
}

void ClickIconSprite::CloseAllIconFunction() {
    Sweep();
    for (ClickIconSprite* icon : allclickiconsprite) icon->SetClickable(false);
}

void ClickIconSprite::RestoreAllIconFunction() {
    Sweep();
    for (ClickIconSprite* icon : allclickiconsprite) icon->SetClickable(true);
}

void ClickIconSprite::SetClickable(bool clickable) {
    canclick = clickable;
    icon_.SetInteractable(clickable);
}

void ClickIconSprite::Sweep() {
    engine::Scene* scene = Attached() ? GetEngine().CurrentScene() : nullptr;
    // Without a scene the list holds just this icon, so closing still disables it.
    allclickiconsprite = scene ? scene->FindAll<ClickIconSprite>() : std::vector<ClickIconSprite*>{this};
}
