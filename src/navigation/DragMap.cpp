#include "navigation/DragMap.h"

#include "battle/BattleManager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera2D.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "navigation/ClickIconSprite.h"
#include "records/PlayerSys.h"

namespace {

constexpr std::array<engine::Point DragMap::*, DragMap::kPlaces> kStored{
    &DragMap::雪山, &DragMap::冥界洞窟, &DragMap::深林, &DragMap::平原,
    &DragMap::沙漠, &DragMap::沼澤,     &DragMap::河岸, &DragMap::世界樹};

void Show(engine::Control* control, bool shown) {
    if (control) control->SetVisible(shown);
}

}  // namespace

void DragMap::OnOpen() {
    ps = GetEngine().Find<PlayerSys>();
    battle = GetEngine().Find<BattleManager>();
    if (BossWaits()) movePosto世界樹();
    else CheckLastBattle();
}

bool DragMap::BossWaits() const {
    const int gevent = ps ? ps->Gevent : 0;
    return ps && ps->Timeline == kBossPeriod && (gevent == 1 || gevent == 3 || gevent == 5);
}

void DragMap::CheckLastBattle() {
    if (skytower_t) skytower_t->SetText(kSkyTowerLocked);
    if (groundtower_t) groundtower_t->SetText(kGroundTowerLocked);
    const int gevent = ps ? ps->Gevent : 0;
    const int timeline = ps ? ps->Timeline : 0;
    if (gevent == 0) {
        ShowBoss(1);
        Show(back_button, false);
        PlayBossBGM(true);
        HideArrows();
        return;
    }
    if (BossWaits()) {
        HideArrows();
        PlayBossBGM(true);
        Cantmove();
        ShowBoss(gevent / 2 + 1);
    } else if (timeline == kBossPeriod && gevent == 7) {
        PlayBossBGM(true);
        ShowBoss(4);
    } else {
        PlayBossBGM(false);
    }
    SetTower(kSkyTower, gevent > 6);
    SetTower(kGroundTower, TowerOpens(kGroundTower));
}

void DragMap::SetPosition(int id) {
    currentmapId = id;
    if (id >= 0 && id < kPlaces) MoveMap(StoredPosition(id));
    if (ChosenMapAnim) ChosenMapAnim->Play("ChooseMap_" + std::to_string(id));
}

void DragMap::ChangePosition(bool left) {
    const int step = left ? -1 : 1;
    SetPosition(((currentmapId + step) % kPlaces + kPlaces) % kPlaces);
}

void DragMap::movePosto世界樹() {
    SetPosition(kWorldTree);
    canMov = false;
    for (engine::Control* button : butset) Show(button, false);
    for (std::size_t i : {0u, 1u, 3u, 4u})
        if (leftright[i]) leftright[i]->SetInteractable(false);
    CheckLastBattle();
}

void DragMap::Cantmove() {
    canMov = false;
    for (engine::Control* button : butset) Show(button, false);
}

void DragMap::setCol(bool open) { Show(col, open); }

void DragMap::Press(engine::Point touch) {
    if (!camera) return;
    const engine::Point position = MapPosition();
    screenSpace = camera->WorldToScreen(position);
    const engine::Point touched = camera->ScreenToWorld(touch);
    offset = {position.x - touched.x, position.y - touched.y};
}

void DragMap::Drag(engine::Point touch) {
    if (!canMov || !camera) return;
    const engine::Point touched = camera->ScreenToWorld(touch);
    const engine::Point next{touched.x + offset.x, touched.y + offset.y};
    const bool inside = next.x > kMinX && next.x < kMaxX && next.y > kMinY && next.y < kMaxY;
    MoveMap(inside ? next : engine::Point{0, 0});
}

engine::Point DragMap::MapPosition() const {
    if (!map || !camera) return {};
    const engine::Rect at = map->ScreenRect();
    return camera->ScreenToWorld({at.x, at.y});
}

void DragMap::MoveMap(engine::Point world) {
    if (!map || !camera) return;
    const engine::Point screen = camera->WorldToScreen(world);
    // The layer's frame is relative to its parent, the map's view.
    engine::Point parent{};
    if (const engine::Control* view = map->Parent()) parent = {view->ScreenRect().x, view->ScreenRect().y};
    const engine::Rect frame = map->Frame();
    map->SetFrame({screen.x - parent.x - map->offset.x, screen.y - parent.y - map->offset.y, frame.w, frame.h});
}

engine::Point& DragMap::StoredPosition(int place) { return this->*kStored[static_cast<std::size_t>(place)]; }

bool DragMap::TowerOpens(int iconid) const {
    const int gevent = ps ? ps->Gevent : 0;
    return iconid == kSkyTower ? gevent > 6 : gevent >= 1;
}

void DragMap::PlayBossBGM(bool bosstime) {
    if (battle) battle->PlayBossBGM(bosstime);
}

void DragMap::ShowBoss(int number) { Show(BossstageBut[static_cast<std::size_t>(number - 1)], true); }

void DragMap::HideArrows() {
    for (engine::Control* arrow : twoarrow) Show(arrow, false);
}

void DragMap::SetTower(int iconid, bool open) {
    if (ClickIconSprite* icon = Icon(iconid)) icon->SetClickable(open);
    if (!open) return;
    const bool sky = iconid == kSkyTower;
    if (engine::Image* picture = sky ? skyTower : groundTower) {
        picture->tint = skyTower_normal;
        picture->MarkDirty();
    }
    if (engine::Label* caption = sky ? skytower_t : groundtower_t) caption->SetText(sky ? kSkyTowerOpen : kGroundTowerOpen);
    Show(sky ? skyTowerLock : groundTowerLock, false);
}

ClickIconSprite* DragMap::Icon(int iconid) const {
    engine::Scene* scene = GetEngine().CurrentScene();
    if (!scene) return nullptr;
    for (ClickIconSprite* icon : scene->FindAll<ClickIconSprite>())
        if (icon->iconid == iconid) return icon;
    return nullptr;
}
