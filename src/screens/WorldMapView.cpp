#include "screens/WorldMapView.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/GameContent.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "navigation/ClickIconSprite.h"
#include "navigation/DragMap.h"
#include "navigation/UiAnimation.h"
#include "screens/BattleAnimations.h"
#include "screens/MapZoom.h"
#include "screens/HelpTip.h"
#include "screens/HelpTopics.h"
#include "screens/GameContext.h"
#include "screens/PlacePanel.h"
#include "screens/ScreenStyle.h"
#include "services/Sfx_manager.h"

namespace {

// The pixel of the drawn world that is the map's corner (world (0, 0)).
constexpr engine::Point kWorldOrigin{680, 550};
// The camera, the glow points and MapZoom all take this one scale, so drags, glow and icons agree
// on where a world point lies.
constexpr float kPixelsPerUnit = 100;

// Where each place lies on the map (units from the corner, y up) and its icon.
struct PlaceArt {
    engine::Point place;
    const char* picture;
    // Side of the square picture in pixels. It also sets the icon's height and anchor: 96 gives a
    // control of 160 x 134 anchored at (80, 48).
    float size;
};
// The index is the place's id: it selects the enemy set that names the icon, the stored map
// position and the glow point, so entries can't be reordered on their own.
constexpr std::array<PlaceArt, DragMap::kPlaces> kPlaces{{
    {{-2.5f, 2.7f}, "art/map/place_snow.svg", 96},
    {{2.5f, 2.6f}, "art/map/place_cave.svg", 96},
    {{-3.1f, 0.2f}, "art/map/place_forest.svg", 96},
    {{-2.1f, -2.2f}, "art/map/place_plain.svg", 96},
    {{3.6f, -0.6f}, "art/map/place_desert.svg", 96},
    {{2.2f, -2.4f}, "art/map/place_swamp.svg", 96},
    {{-0.1f, -3.6f}, "art/map/place_river.svg", 96},
    {{0, 0}, "art/map/place_tree.svg", 124},
}};

struct TowerArt {
    int iconid;
    const char* id;
    engine::Point place;
    const char* picture;
};
// GlowPlaces appends these after the places, so their order has to follow the icon ids, sky before
// ground.
constexpr std::array<TowerArt, 2> kTowers{{
    {DragMap::kSkyTower, "map/skytower", {0.4f, 4.1f}, "art/map/tower_sky.svg"},
    {DragMap::kGroundTower, "map/groundtower", {-4.2f, -4.0f}, "art/map/tower_ground.svg"},
}};

// A chosen place comes to this point of the view (world units), above the place panel.
constexpr engine::Point kFocus{0, 1.15f};
constexpr float kIconWidth = 160, kPlateHeight = 34, kHintWidth = 190;
constexpr engine::Rect kTowerPicture{32, 0, 96, 128};  // in a tower icon as wide as a place's
constexpr engine::Color kLockedTower = engine::Color::Rgb(0x6E7794);
constexpr engine::Color kPlate = engine::Color::Rgb(0x0B1226, 205);
constexpr engine::Color kBossTint = engine::Color::Rgb(0x7A2436);
constexpr engine::Rect kBossButton{88, -42, 180, 84};  // beside the world tree, from its centre
// The card's top lies this much plus 8 above the view's bottom edge. The card is made 32 taller,
// so its last 24 pixels fall below the edge and are clipped.
constexpr float kPanelHeight = 214;
constexpr engine::Color kPanelFill = engine::Color::Rgb(0x18223A);

// The parts built so far that the next ones are bound to.
struct MapParts {
    engine::Scene* scene = nullptr;
    Sfx_manager* sfx = nullptr;
    DragMap* map = nullptr;
    UiAnimation* ui = nullptr;
    PlacePanel* panel = nullptr;
    engine::Control* touch = nullptr;  // the map's touch area
    engine::Control* layer = nullptr;
    // Each piece pairs a control with its world point and the pixel inside the control that has to
    // land on that point.
    std::vector<MapZoom::Piece> pieces;
};

// A radius of half the height turns the label into a pill. The text starts empty, so a plate
// nobody fills stays blank.
engine::Label& Plate(engine::Control& parent, const std::string& id, engine::Rect rect, float size) {
    auto& label = ScreenStyle::Text(parent, id, rect, "", size, engine::Align::Center);
    label.fill = kPlate;
    label.border = ScreenStyle::kCardEdge;
    label.cornerRadius = rect.h / 2;
    return label;
}

// Where the glow stands for each icon id once it is chosen: a place magnified, a tower not.
std::vector<engine::Point> GlowPlaces() {
    std::vector<engine::Point> at;
    // Turns world units into layer pixels; y is negated because the map counts up and the screen
    // down. The forest at (-3.1, 0.2) with zoom 1.5 gives (-465, -30).
    auto add = [&at](engine::Point place, float zoom) {
        at.push_back({zoom * place.x * kPixelsPerUnit, -zoom * place.y * kPixelsPerUnit});
    };
    for (const PlaceArt& art : kPlaces) add(art.place, WorldMapView::kZoom);
    for (const TowerArt& art : kTowers) add(art.place, 1);
    return at;
}

// An operation of a map button (clicked by the screen's tap sound), with the panel following at once.
std::function<void()> Bound(MapParts& parts, std::function<void()> operation) {
    // Copies the panel pointer instead of capturing parts, which is a local of Build and is gone
    // by the time a button is tapped. Refresh comes after the operation so that the panel shows
    // its result.
    return [panel = parts.panel, operation = std::move(operation)] {
        operation();
        panel->Refresh();
    };
}

// An icon that can be tapped; a press on it is also a press on the map's touch area, so it drags the map.
ClickIconSprite& Icon(MapParts& parts, engine::Control& icon, int iconid) {
    auto& sprite = parts.scene->Add<ClickIconSprite>(iconid, icon, *parts.map, *parts.ui);
    icon.SetInteractable(true);
    icon.onTap = [&sprite, sfx = parts.sfx, panel = parts.panel] {
        if (sprite.canclick) sfx->playSound(Sfx_manager::kButtonClick);
        sprite.Tap();
        panel->Refresh();
    };
    engine::Control& touch = *parts.touch;
    icon.onPress = [&touch](engine::Point p) {
        if (touch.IsShown()) touch.onPress(p);
    };
    icon.onDrag = [&touch](engine::Point p) {
        if (touch.IsShown()) touch.onDrag(p);
    };
    return sprite;
}

void BuildPlaces(const GameContent& content, MapParts& parts) {
    for (int id = 0; id < DragMap::kPlaces; ++id) {
        const PlaceArt& art = kPlaces[static_cast<std::size_t>(id)];
        const std::string name = "map/place-" + std::to_string(id);
        auto& icon = parts.layer->Make<engine::Control>(name, engine::Rect{0, 0, kIconWidth, art.size + kPlateHeight + 4});
        icon.Make<engine::Image>(name + "_icon", engine::Rect{(kIconWidth - art.size) / 2, 0, art.size, art.size},
                                 art.picture);
        auto& plate = Plate(icon, name + "_name", {20, art.size + 2, kIconWidth - 40, kPlateHeight}, ScreenStyle::kSmallSize);
        if (static_cast<std::size_t>(id) < content.enemySets.size())
            plate.SetText(content.enemySets[static_cast<std::size_t>(id)].name);
        Icon(parts, icon, id);
        parts.pieces.push_back({&icon, art.place, {kIconWidth / 2, art.size / 2}});
    }
}

void BuildTowers(MapParts& parts, const WorldMapView::Actions& actions) {
    for (const TowerArt& art : kTowers) {
        const std::string name = art.id;
        auto& icon = parts.layer->Make<engine::Control>(name, engine::Rect{0, 0, kIconWidth, kTowerPicture.h + 34});
        auto& picture = icon.Make<engine::Image>(name + "_icon", kTowerPicture, art.picture);
        picture.tint = kLockedTower;
        icon.Make<engine::Image>(name + "_lock", engine::Rect{(kIconWidth - 52) / 2, 58, 52, 52},
                                              "art/map/lock.svg");
        auto& caption = Plate(icon, name + "_name", {5, kTowerPicture.h + 2, kIconWidth - 10, 32}, ScreenStyle::kSmallSize);
        const bool sky = art.iconid == DragMap::kSkyTower;
        caption.SetText(sky ? DragMap::kSkyTowerLocked : DragMap::kGroundTowerLocked);
        ClickIconSprite& sprite = Icon(parts, icon, art.iconid);
        sprite.SetClickable(false);  // until the story check opens it
        sprite.opened = actions.openTower;
        parts.pieces.push_back({&icon, art.place, {kIconWidth / 2, kTowerPicture.h / 2}});
    }
}

// The four boss buttons wait beside the world tree; the story check shows the one it offers.
void BuildBosses(const GameContent& content, MapParts& parts, const WorldMapView::Actions& actions) {
    constexpr int kBossSet = DragMap::kWorldTree;
    const EnemySet* bosses = static_cast<int>(content.enemySets.size()) > kBossSet
                                 ? &content.enemySets[static_cast<std::size_t>(kBossSet)]
                                 : nullptr;
    for (int k = 1; k <= 4; ++k) {
        const std::size_t index = static_cast<std::size_t>(k - 1);
        const std::string name = bosses && index < bosses->templates.size() ? bosses->templates[index].enemyName : "";
        auto& button = parts.layer->Make<engine::Button>("map/boss-" + std::to_string(k), kBossButton,
                                                        "<color=#FFD479>挑戰首領</color>\n" + name, ScreenStyle::kSmallSize);
        button.tint = kBossTint;
        button.border = ScreenStyle::kGold;
        button.cornerRadius = 20;
        button.Caption().color = ScreenStyle::kText;
        button.SetVisible(false);
        button.AddListener(Bound(parts, [explore = actions.explore, index] { explore(kBossSet, static_cast<int>(index)); }));
        parts.pieces.push_back({&button, kPlaces[kBossSet].place, {-kBossButton.x, -kBossButton.y}, false});
    }
}

engine::Button& Arrow(engine::Control& parent, const std::string& id, engine::Rect rect, const char* glyph) {
    auto& button = ScreenStyle::SecondaryButton(parent, id, rect, glyph);
    button.Caption().SetFontSize(24);
    button.cornerRadius = 14;
    return button;
}

// The chosen place's panel: its name between the arrows, the way back to the map, the four exploration buttons.
void BuildPanel(engine::Control& view, const GameContext& game, MapParts& parts,
                const WorldMapView::Actions& actions) {
    DragMap& map = *parts.map;
    const engine::Rect area = view.Frame();
    // It runs on below the view's bottom edge, which clips its lower corners: no sliver of map shows under it.
    auto& panel = ScreenStyle::Card(view, "map/panel", {8, area.h - 8 - kPanelHeight, area.w - 16, kPanelHeight + 32});
    panel.fill = kPanelFill;  // opaque: the map's icons must not show through the buttons
    panel.onTap = [] {};  // swallows taps meant for the map underneath
    panel.SetVisible(false);
    const float width = panel.Frame().w;

    auto& prev = Arrow(panel, "map/prev", {14, 10, 60, 48}, "◀");
    ScreenStyle::Text(panel, "map/title", {80, 10, 180, 48}, "", ScreenStyle::kBodySize, engine::Align::Center).color =
        ScreenStyle::kGold;
    auto& next = Arrow(panel, "map/next", {266, 10, 60, 48}, "▶");
    auto& close = ScreenStyle::SecondaryButton(panel, "map/close", {width - 14 - 150, 10, 150, 48}, "返回地圖");
    close.Caption().SetFontSize(ScreenStyle::kSmallSize);
    close.cornerRadius = 14;

    auto& row = panel.Make<engine::Control>("map/explore_row", engine::Rect{14, 68, width - 28, 136});
    const float gap = 10, cell = (row.Frame().w - 3 * gap) / 4;
    for (std::size_t t = 0; t < PlacePanel::kButtons; ++t) {
        const std::string id = "map/explore-" + std::to_string(t);
        auto& slot = row.Make<engine::Control>(id + "_slot",
                                               engine::Rect{static_cast<float>(t) * (cell + gap), 0, cell, 136});
        auto& button = slot.Make<engine::Button>(id, engine::Rect{0, 0, cell, 136}, "", ScreenStyle::kSmallSize);
        button.border = ScreenStyle::kCardEdge;
        button.cornerRadius = 16;
        button.Caption().color = ScreenStyle::kText;
        button.Caption().lineSpacing = 1.1f;
        button.Caption().SetFrame({4, 50, cell - 8, 82});
        button.Make<engine::Image>(id + "_element", engine::Rect{(cell - 44) / 2, 8, 44, 44});
    }
    auto& treeHint = ScreenStyle::Text(panel, "map/tree_hint", {24, 68, width - 48, 136}, "", ScreenStyle::kBodySize - 2,
                                       engine::Align::Center);
    treeHint.color = ScreenStyle::kMuted;
    treeHint.SetVisible(false);

    const PlacePanel::Controls c = PlacePanel::Controls::Bind(panel);
    parts.panel = &parts.scene->Add<PlacePanel>(map, parts.ui->ChosenMapAnim, game.content, game.Player(),
                                                game.Materials(), c);
    prev.AddListener(Bound(parts, [&map] { map.ChangePosition(true); }));
    next.AddListener(Bound(parts, [&map] { map.ChangePosition(false); }));
    close.AddListener(Bound(parts, [ui = parts.ui] { ui->CloseMap(); }));
    for (std::size_t t = 0; t < PlacePanel::kButtons; ++t)
        c.buttons[t]->AddListener(Bound(parts, [&map, explore = actions.explore, t] {
            explore(map.currentmapId, static_cast<int>(t));
        }));
    // A long press on an exploration button explains its enemy's element instead of setting out.
    for (std::size_t t = 0; t < PlacePanel::kButtons; ++t)
        HelpTip::Of(*parts.scene).Attach(*c.buttons[t], [panel = parts.panel, t] {
            auto element = panel->ElementShown(t);
            return element ? HelpTopics::EnemyElement(*element) : std::string();
        });
}

}  // namespace

WorldMapView::Landmark WorldMapView::LandmarkOf(int iconid) {
    auto pixel = [](engine::Point place) {
        return engine::Point{kWorldOrigin.x + place.x * kPixelsPerUnit, kWorldOrigin.y - place.y * kPixelsPerUnit};
    };
    if (iconid >= 0 && iconid < DragMap::kPlaces) {
        const PlaceArt& art = kPlaces[static_cast<std::size_t>(iconid)];
        return {pixel(art.place), art.picture, art.size, art.size};
    }
    const TowerArt& art = kTowers[iconid == DragMap::kSkyTower ? 0 : 1];
    return {pixel(art.place), art.picture, kTowerPicture.w, kTowerPicture.h};
}

engine::Control& WorldMapView::Build(engine::Scene& scene, engine::Rect area, const GameContext& game,
                                     Sfx_manager& sfx, engine::Animator* figure, Actions actions) {
    const GameContent& content = game.content;
    auto& view = scene.Root().Make<engine::Control>("map/view", area);
    view.clipChildren = true;
    view.fill = ScreenStyle::kNight;
    scene.camera.origin = area.Center();
    scene.camera.position = {0, 0};
    scene.camera.pixelsPerUnit = kPixelsPerUnit;

    MapParts parts;
    parts.scene = &scene;
    parts.sfx = &sfx;
    DragMap& map = scene.Add<DragMap>(game.Player());
    parts.map = &map;
    auto& touch = view.Make<engine::Control>("map/area", engine::Rect{0, 0, area.w, area.h});
    touch.onPress = [&map](engine::Point p) { map.Press(p); };
    touch.onDrag = [&map](engine::Point p) { map.Drag(p); };
    parts.touch = &touch;
    for (int id = 0; id < DragMap::kPlaces; ++id) {
        const engine::Point place = kPlaces[static_cast<std::size_t>(id)].place;
        map.StoredPosition(id) = {kFocus.x - kZoom * place.x, kFocus.y - kZoom * place.y};
    }

    // The layer first (under everything else of the view), its glow and the map's animations.
    auto& layer = view.Make<engine::Control>("map/layer", engine::Rect{area.w / 2, area.h / 2, 0, 0});
    parts.layer = &layer;
    auto& world = layer.Make<engine::Image>(
        "map/world", engine::Rect{-kWorldOrigin.x, -kWorldOrigin.y, kWorldPicture.w, kWorldPicture.h},
        WorldMapView::kWorldArt);
    world.preserveAspect = false;
    auto& glow = layer.Make<engine::Image>("map/highlight", engine::Rect{-80, -80, 160, 160}, "art/map/highlight.svg");
    auto& highlight = scene.Add<engine::Animator>(&glow);
    BattleAnimations::MapHighlight(highlight, GlowPlaces());
    parts.ui = &scene.Add<UiAnimation>(map, figure, highlight);

    // Over the layer: the hint that the map drags (some places lie past its edges), the way home, the
    // place panel and the window's frame. At rest both lie where the map shows no place, the way home
    // above where a chosen place's panel opens, so it stays in reach in the boss period.
    auto& hint = Plate(view, "map/drag_hint", {(area.w - kHintWidth) / 2, area.h - 14 - kPlateHeight, kHintWidth,
                                               kPlateHeight}, ScreenStyle::kSmallSize);
    hint.SetText("◀ 拖曳地圖 ▶");
    hint.color = ScreenStyle::kMuted;
    auto& back = ScreenStyle::SecondaryButton(view, "map/back", {(area.w - 176) / 2, 12, 176, 56}, "返回主畫面");
    back.Caption().SetFontSize(ScreenStyle::kSmallSize);
    back.cornerRadius = 16;
    BuildPanel(view, game, parts, actions);
    back.AddListener(Bound(parts, actions.goHome));
    auto& frame = view.Make<engine::Image>("map/frame", engine::Rect{0, 0, area.w, area.h}, "art/map/view_frame.svg");
    frame.preserveAspect = false;

    // The layer's pieces, bound to the panel built above.
    BuildPlaces(content, parts);
    BuildTowers(parts, actions);
    BuildBosses(content, parts, actions);
    map.Bind(DragMap::View::Bind(view, highlight, scene.camera));
    auto& zoom = scene.Add<MapZoom>(map, highlight, world, kWorldOrigin, kZoom, kPixelsPerUnit);
    for (const MapZoom::Piece& piece : parts.pieces) zoom.Add(piece);
    return view;
}
