#include "screens/RegionScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/GameContent.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ViewBinding.h"
#include "navigation/DragMap.h"
#include "screens/ScreenStyle.h"
#include "screens/WorldMapView.h"

namespace {

constexpr float kIconScale = 1.4f;  // the icon is drawn larger than on the map, as the map is
constexpr float kFocusHeight = 0.42f;  // the icon's centre, as a share of the scene's height
constexpr engine::Rect kPlate{0, 0, 220, 44};
constexpr engine::Color kPlateFill = engine::Color::Rgb(0x0B1226, 215);
constexpr float kPlateText = 26;

}  // namespace

RegionScene RegionScene::Build(engine::Control& root, engine::Rect area, engine::Image& arena,
                               const GameContent& content) {
    auto& view = root.Make<engine::Control>("battle/scene", area);
    view.clipChildren = true;
    view.fill = ScreenStyle::kNight;
    view.SetVisible(false);
    view.Make<engine::Image>("battle/scene_world", engine::Rect{}, WorldMapView::kWorldArt).preserveAspect = false;
    view.Make<engine::Image>("battle/scene_icon", engine::Rect{});
    auto& name = ScreenStyle::Text(view, "battle/scene_name", kPlate, "", kPlateText, engine::Align::Center);
    name.color = ScreenStyle::kGold;
    name.fill = kPlateFill;
    name.border = ScreenStyle::kCardEdge;
    name.cornerRadius = kPlate.h / 2;
    auto& frame = view.Make<engine::Image>("battle/scene_frame", engine::Rect{0, 0, area.w, area.h},
                                           "art/map/view_frame.svg");
    frame.preserveAspect = false;
    return RegionScene(content, View::Bind(view, arena));
}

RegionScene::View RegionScene::View::Bind(engine::Control& root, engine::Image& arena) {
    const engine::ViewBinding bind(root, "RegionScene");
    return {bind.Get<engine::Control>("battle/scene"), arena, bind.Get<engine::Image>("battle/scene_world"),
            bind.Get<engine::Image>("battle/scene_icon"), bind.Get<engine::Label>("battle/scene_name")};
}

engine::Rect RegionScene::ShownPart(engine::Point pixel, engine::Point focus, engine::Rect area) {
    const engine::Rect world = WorldMapView::kWorldPicture;
    // The world's pixels that fall inside the view, widened to whole pixels of the picture so they are
    // rasterized on the same grid as the whole picture would be.
    const float left = std::clamp(std::floor(pixel.x - focus.x / kZoom), 0.0f, world.w);
    const float top = std::clamp(std::floor(pixel.y - focus.y / kZoom), 0.0f, world.h);
    const float right = std::clamp(std::ceil(pixel.x + (area.w - focus.x) / kZoom), left, world.w);
    const float bottom = std::clamp(std::ceil(pixel.y + (area.h - focus.y) / kZoom), top, world.h);
    return {left, top, right - left, bottom - top};
}

// Sets below kPlaces map to themselves. A later set belongs to a tower, and whatever was chosen
// other than the ground tower counts as the sky tower.
int RegionScene::IconOf(int set, int chosenIcon) {
    if (set < DragMap::kPlaces) return set;  // the regions' sets and the bosses' are numbered as their places
    return chosenIcon == DragMap::kGroundTower ? DragMap::kGroundTower : DragMap::kSkyTower;
}

void RegionScene::Show(int set, int chosenIcon) const {
    if (set < 0 || static_cast<std::size_t>(set) >= content_.enemySets.size()) return;
    const EnemySet& fought = content_.enemySets[static_cast<std::size_t>(set)];
    v_.arena.SetSource(fought.arenaPic);

    const int icon = IconOf(set, chosenIcon);
    const WorldMapView::Landmark mark = WorldMapView::LandmarkOf(icon);
    const engine::Rect area = v_.view.Frame();
    const engine::Point focus{area.w / 2, area.h * kFocusHeight};
    v_.world.crop = ShownPart(mark.pixel, focus, area);
    const engine::Rect crop = v_.world.crop;
    v_.world.SetFrame({focus.x + (crop.x - mark.pixel.x) * kZoom, focus.y + (crop.y - mark.pixel.y) * kZoom,
                       crop.w * kZoom, crop.h * kZoom});
    const float w = mark.width * kIconScale, h = mark.height * kIconScale;
    v_.icon.SetSource(mark.picture);
    v_.icon.SetFrame({focus.x - w / 2, focus.y - h / 2, w, h});
    v_.name.SetFrame({focus.x - kPlate.w / 2, focus.y + h / 2 + 6, kPlate.w, kPlate.h});
    if (icon < DragMap::kPlaces) v_.name.SetText(content_.enemySets[static_cast<std::size_t>(icon)].name);
    else v_.name.SetText(icon == DragMap::kSkyTower ? DragMap::kSkyTowerOpen : DragMap::kGroundTowerOpen);
    v_.view.SetVisible(true);
}
