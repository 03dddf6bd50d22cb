#include "navigation/DragMap.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "battle/BattleManager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera2D.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ViewBinding.h"
#include "navigation/ClickIconSprite.h"
#include "records/PlayerSys.h"

namespace {

// Indexed by place id, so the order is fixed: 世界樹 has to stay at index 7, kWorldTree.
constexpr std::array<engine::Point DragMap::*, DragMap::kPlaces> kStored{
    &DragMap::雪山, &DragMap::冥界洞窟, &DragMap::深林, &DragMap::平原,
    &DragMap::沙漠, &DragMap::沼澤,     &DragMap::河岸, &DragMap::世界樹};

template <std::size_t N, class T = engine::Control>
std::array<T*, N> Numbered(const engine::ViewBinding& bind, const std::string& prefix, int first) {
    std::array<T*, N> controls{};
    for (std::size_t i = 0; i < N; ++i) controls[i] = &bind.Get<T>(prefix + std::to_string(first + static_cast<int>(i)));
    return controls;
}

}  // namespace

DragMap::View DragMap::View::Bind(engine::Control& root, engine::Animator& highlight, const engine::Camera2D& camera) {
    const engine::ViewBinding bind(root, "DragMap");
    return View{highlight,
                Numbered<4>(bind, "map/explore-", 0),
                Numbered<4>(bind, "map/boss-", 1),
                bind.Get<engine::Control>("map/area"),
                bind.Get<engine::Control>("map/back"),
                {&bind.Get<engine::Button>("map/prev"), &bind.Get<engine::Button>("map/next")},
                bind.Get<engine::Image>("map/skytower_icon"),
                bind.Get<engine::Control>("map/skytower_lock"),
                bind.Get<engine::Label>("map/skytower_name"),
                bind.Get<engine::Image>("map/groundtower_icon"),
                bind.Get<engine::Control>("map/groundtower_lock"),
                bind.Get<engine::Label>("map/groundtower_name"),
                bind.Get<engine::Control>("map/layer"),
                camera};
}

void DragMap::Bind(View view) { view_.emplace(view); }

const DragMap::View& DragMap::view() const {
    if (!view_) throw std::logic_error("DragMap: used before its view was bound");
    return *view_;
}

DragMap::View& DragMap::V() { return const_cast<View&>(std::as_const(*this).view()); }

void DragMap::OnOpen() {
    view();  // a screen that never bound the map does not open
    battle = GetEngine().Find<BattleManager>();
    if (BossWaits()) movePosto世界樹();
    else CheckLastBattle();
}

bool DragMap::BossWaits() const { return BossWaitsAt(ps.Gevent, ps.Timeline); }

bool DragMap::BossWaitsAt(int gevent, int timeline) {
    return timeline == kBossPeriod && (gevent == 1 || gevent == 3 || gevent == 5);
}

DragMap::StoryCheck DragMap::Check(int gevent, int timeline) {
    StoryCheck check;
    if (gevent == 0) {  // the opening fight: its boss alone, no way home
        check.boss = 1;
        check.backShown = false;
        check.bossMusic = true;
        check.arrowsShown = false;
        check.towersChecked = false;
        return check;
    }
    if (BossWaitsAt(gevent, timeline)) {
        check.arrowsShown = false;
        check.bossMusic = true;
        check.frozen = true;
        check.boss = gevent / 2 + 1;
    } else if (timeline == kBossPeriod && gevent == 7) {
        check.bossMusic = true;
        check.boss = 4;
    }
    check.skyOpen = gevent > 6;
    check.groundOpen = gevent >= 1;
    return check;
}

void DragMap::CheckLastBattle() {
    V().skytower_t.SetText(kSkyTowerLocked);
    V().groundtower_t.SetText(kGroundTowerLocked);
    const StoryCheck check = Check(ps.Gevent, ps.Timeline);
    if (check.boss > 0) V().BossstageBut[static_cast<std::size_t>(check.boss - 1)]->SetVisible(true);
    if (!check.backShown) V().back_button.SetVisible(false);
    PlayBossBGM(check.bossMusic);
    if (!check.arrowsShown) HideArrows();
    if (check.frozen) Cantmove();
    if (!check.towersChecked) return;
    SetTower(kSkyTower, check.skyOpen);
    SetTower(kGroundTower, check.groundOpen);
}

void DragMap::SetPosition(int id) {
    currentmapId = id;
    if (id >= 0 && id < kPlaces) MoveMap(StoredPosition(id));
    V().ChosenMapAnim.Play("ChooseMap_" + std::to_string(id));
}

void DragMap::ChangePosition(bool left) {
    const int step = left ? -1 : 1;
    // Wraps both ways: left from 0 gives -1, then 7, and right from 7 gives 0. Adding kPlaces is
    // needed because % keeps the minus sign.
    SetPosition(((currentmapId + step) % kPlaces + kPlaces) % kPlaces);
}

void DragMap::movePosto世界樹() {
    SetPosition(kWorldTree);
    canMov = false;
    for (engine::Control* button : V().butset) button->SetVisible(false);
    // The arrows freeze; the way home does not, so a boss period never leaves the panel unclosable.
    for (engine::Button* arrow : V().twoarrow) arrow->SetInteractable(false);
    CheckLastBattle();
}

void DragMap::Cantmove() {
    canMov = false;
    for (engine::Control* button : V().butset) button->SetVisible(false);
}

void DragMap::setCol(bool open) { V().col.SetVisible(open); }

void DragMap::Press(engine::Point touch) {
    const engine::Camera2D& camera = V().camera;
    const engine::Point position = MapPosition();
    screenSpace = camera.WorldToScreen(position);
    const engine::Point touched = camera.ScreenToWorld(touch);
    offset = {position.x - touched.x, position.y - touched.y};
}

void DragMap::Drag(engine::Point touch) {
    if (!canMov) return;
    const engine::Point touched = V().camera.ScreenToWorld(touch);
    const engine::Point next{touched.x + offset.x, touched.y + offset.y};
    const bool inside = next.x > kMinX && next.x < kMaxX && next.y > kMinY && next.y < kMaxY;
    MoveMap(inside ? next : engine::Point{0, 0});
}

engine::Point DragMap::MapPosition() const {
    const engine::Rect at = view().map.ScreenRect();
    return view().camera.ScreenToWorld({at.x, at.y});
}

void DragMap::MoveMap(engine::Point world) {
    engine::Control& map = V().map;
    const engine::Point screen = V().camera.WorldToScreen(world);
    // The layer's frame is relative to its parent, the map's view.
    engine::Point parent{};
    if (const engine::Control* shown = map.Parent()) parent = {shown->ScreenRect().x, shown->ScreenRect().y};
    const engine::Rect frame = map.Frame();
    map.SetFrame({screen.x - parent.x - map.offset.x, screen.y - parent.y - map.offset.y, frame.w, frame.h});
}

// Does no range check: the place must be 0 to 7, which SetPosition tests first.
engine::Point& DragMap::StoredPosition(int place) { return this->*kStored[static_cast<std::size_t>(place)]; }

bool DragMap::TowerOpens(int iconid) const {
    const StoryCheck check = Check(ps.Gevent, ps.Timeline);
    return iconid == kSkyTower ? check.skyOpen : check.groundOpen;
}

void DragMap::PlayBossBGM(bool bosstime) {
    if (battle) battle->PlayBossBGM(bosstime);
}

void DragMap::HideArrows() {
    for (engine::Control* arrow : V().twoarrow) arrow->SetVisible(false);
}

void DragMap::SetTower(int iconid, bool open) {
    if (ClickIconSprite* icon = Icon(iconid)) icon->SetClickable(open);
    if (!open) return;
    const bool sky = iconid == kSkyTower;
    engine::Image& picture = sky ? V().skyTower : V().groundTower;
    picture.tint = skyTower_normal;
    picture.MarkDirty();
    (sky ? V().skytower_t : V().groundtower_t).SetText(sky ? kSkyTowerOpen : kGroundTowerOpen);
    (sky ? V().skyTowerLock : V().groundTowerLock).SetVisible(false);
}

ClickIconSprite* DragMap::Icon(int iconid) const {
    engine::Scene* scene = GetEngine().CurrentScene();
    if (!scene) return nullptr;
    for (ClickIconSprite* icon : scene->FindAll<ClickIconSprite>())
        if (icon->iconid == iconid) return icon;
    return nullptr;
}
