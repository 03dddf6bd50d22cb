#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "navigation/DragMap.h"
#include "navigation/UiAnimation.h"
#include "screens/PlacePanel.h"
#include "screens/ScreenStyle.h"
#include "screens/WorldMapView.h"
#include "support/BattleScreenHost.h"
#include "support/ScreenPixels.h"

namespace {

// Edges count as inside, so a rectangle is inside itself and an icon may touch the border of the
// view.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
// The comparisons are strict, so neighbours that only share an edge do not overlap: with a
// spanning 0 to 10 and b starting at 10, 10 < 10 is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Gives the ids of the map's tappable icons, numbered places first and then the two towers, for
// the tests that must hold for each of them.
std::vector<std::string> IconIds() {
    std::vector<std::string> ids;
    for (int id = 0; id < DragMap::kPlaces; ++id) ids.push_back("map/place-" + std::to_string(id));
    ids.insert(ids.end(), {"map/skytower", "map/groundtower"});
    return ids;
}

// Lets the zoom ease in or out completely.
void Settle(BattleScreenHost& host) { host.tester.Run(0.4); }

// ---- each place's panel ----

class PlacePanelOf : public testing::TestWithParam<int> {};

TEST_P(PlacePanelOf, ShowsEveryTemplateWithItsDifficultyElementAndEnemy) {
    static const std::map<std::string, std::string> kElementFiles{{"水", "water"}, {"火", "fire"}, {"風", "wind"},
                                                                  {"土", "earth"}, {"光", "light"}, {"暗", "dark"}};
    BattleScreenHost host;
    host.Open(1, 3);
    const int place = GetParam();
    host.pointer.TapOn(host.Control("map/place-" + std::to_string(place)));
    host.tester.Frame();
    const EnemySet& set = BattleScreenHost::Content().enemySets[static_cast<std::size_t>(place)];
    EXPECT_EQ(host.Control("map/title").Text(), set.name);
    ASSERT_EQ(set.templates.size(), 4u);
    std::vector<engine::Color> tints;
    for (std::size_t t = 0; t < 4; ++t) {
        const std::string id = "map/explore-" + std::to_string(t);
        const EnemyCreate& enemy = set.templates[t];
        ASSERT_TRUE(host.Shown(id));
        const std::string caption = engine::RichText::Plain(host.Control(id).Text());
        EXPECT_EQ(caption.rfind("難度 " + std::to_string(enemy.HardId) + "　", 0), 0u) << caption;
        EXPECT_EQ(caption.substr(caption.find('\n') + 1), enemy.enemyName);
        EXPECT_EQ(host.As<engine::Image>(id + "_element").Source(),
                  "art/elements/" + kElementFiles.at(std::string(enemyStateName(enemy.myState))) + ".svg");
        EXPECT_TRUE(Inside(host.Control(id).ScreenRect(), host.Control("map/view").ScreenRect())) << id;
        tints.push_back(host.As<engine::Button>(id).tint);
    }
    for (std::size_t a = 0; a < tints.size(); ++a)
        for (std::size_t b = a + 1; b < tints.size(); ++b) EXPECT_FALSE(tints[a] == tints[b]) << "difficulties look alike";
    EXPECT_FALSE(host.Shown("map/tree_hint"));
}

// Range leaves out its end, so this runs places 0 to 6. Place 7, the world tree, offers bosses
// instead of templates and has its own test below.
INSTANTIATE_TEST_SUITE_P(Regions, PlacePanelOf, testing::Range(0, 7),
                         [](const auto& info) { return "Place" + std::to_string(info.param); });

// A difficulty card's caption on its coloured fill: the difficulty and the enemy's name are small text
// and read at 7:1 or more, the coloured odds mark at 4.5:1 or more, so no card looks greyed out.
struct DifficultyCase {
    const char* name;
    int hardId;
};
void PrintTo(const DifficultyCase& c, std::ostream* os) { *os << c.name; }

class DifficultyCard : public testing::TestWithParam<DifficultyCase> {};

TEST_P(DifficultyCard, ItsCaptionReadsClearlyOnItsFill) {
    const engine::Color fill = PlacePanel::DifficultyTint(GetParam().hardId);
    for (BattleOdds::Mark odds : {BattleOdds::Mark::Easy, BattleOdds::Mark::Even, BattleOdds::Mark::Hard}) {
        const auto lines = engine::RichText::Parse(PlacePanel::Caption(GetParam().hardId, "霜兔", odds), ScreenStyle::kText);
        ASSERT_EQ(lines.size(), 2u);
        for (const auto& line : lines)
            for (const engine::TextRun& run : line) {
                const bool mark = run.text == BattleOdds::Text(odds);
                EXPECT_GE(ScreenPixels::Contrast(run.color, fill), mark ? 4.5 : 7.0) << "\"" << run.text << "\"";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DifficultyCard,
                         testing::Values(DifficultyCase{"One", 1}, DifficultyCase{"Two", 2}, DifficultyCase{"Three", 3},
                                         DifficultyCase{"Four", 4}, DifficultyCase{"Beyond", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlacePanel, TheWorldTreeTellsWhenItsBossesWait) {
    // Stage 1 at timeline 3 has no boss waiting, so the tree shows its hint and no row of explore
    // buttons.
    BattleScreenHost quiet;
    quiet.Open(1, 3);
    quiet.pointer.TapOn(quiet.Control("map/place-7"));
    quiet.tester.Frame();
    EXPECT_FALSE(quiet.Shown("map/explore_row"));
    EXPECT_EQ(quiet.Control("map/tree_hint").Text(), PlacePanel::kBossAbsent);

    // A second host is opened because the story position is given to Open. Stage 7 at timeline 15
    // is the position where the fourth boss waits.
    BattleScreenHost waiting;
    waiting.Open(7, 15);
    waiting.pointer.TapOn(waiting.Control("map/place-7"));
    waiting.tester.Frame();
    EXPECT_EQ(waiting.Control("map/tree_hint").Text(), PlacePanel::kBossWaiting);
    EXPECT_TRUE(waiting.Shown("map/boss-4"));
}

// ---- what the buttons start ----

struct StartCase {
    const char* name;
    // The story position given to Open; it decides which boss button, if any, can be tapped.
    int gevent, timeline;
    std::vector<std::string> taps;  // in order, the last one starts the run
    // What the run must have chosen: the index into SetOf, the template within that set, and the
    // number of battles.
    int set, templateIndex, battles;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Turns a table index into the address of the manager's own list. The test compares pointers, so a
// different list with equal contents would not pass. Indexes 0 to 6 follow the map's places and 7
// is the boss list; reordering this vector changes the meaning of the table below.
const std::vector<EnemyCreate>* SetOf(const BattleManager& m, int set) {
    const std::vector<const std::vector<EnemyCreate>*> sets{
        &m.enemiesSet雪山, &m.enemiesSet冥界洞窟, &m.enemiesSet深林, &m.enemiesSet平原,
        &m.enemiesSet沙漠, &m.enemiesSet沼澤,     &m.enemiesSet河岸, &m.boss};
    return sets[static_cast<std::size_t>(set)];
}

class StartFromTheMap : public testing::TestWithParam<StartCase> {};

TEST_P(StartFromTheMap, ChoosesTheTemplateThenTheSetAndPutsTheMapAway) {
    const StartCase& c = GetParam();
    BattleScreenHost host;
    host.Open(c.gevent, c.timeline);
    // Each button is required to be shown and usable before it is tapped, so a broken step is
    // reported by its own id and not as a wrong run at the end. The frame after each tap lets the
    // next button appear.
    for (const std::string& id : c.taps) {
        ASSERT_TRUE(host.Shown(id)) << id;
        ASSERT_TRUE(host.Control(id).Interactable()) << id;
        host.pointer.TapOn(host.Control(id));
        host.tester.Frame();
    }
    EXPECT_EQ(host.manager->Theinsideid, c.templateIndex);
    EXPECT_EQ(host.manager->enemies, SetOf(*host.manager, c.set));
    EXPECT_EQ(host.manager->MaxbattleSc, c.battles);
    EXPECT_FALSE(host.Shown("map/view"));
    EXPECT_FALSE(host.Shown("battle/camp"));
    EXPECT_TRUE(host.Shown("battle/panel"));
}

// The places form a ring that includes the world tree: from place 0, the first prev reaches 7 and
// the second reaches 6, hence set 6. Boss button n starts template n - 1 of set 7, and such a run
// has one battle where an exploration has five.
INSTANTIATE_TEST_SUITE_P(
    Buttons, StartFromTheMap,
    testing::Values(StartCase{"SnowFirst", 1, 3, {"map/place-0", "map/explore-0"}, 0, 0, 5},
                    StartCase{"PlainThird", 1, 3, {"map/place-3", "map/explore-2"}, 3, 2, 5},
                    StartCase{"RiverbankLast", 1, 3, {"map/place-6", "map/explore-3"}, 6, 3, 5},
                    StartCase{"SteppedOnToTheDesert", 1, 3, {"map/place-3", "map/next", "map/explore-1"}, 4, 1, 5},
                    StartCase{"SteppedBackToTheRiverbank", 3, 0, {"map/place-0", "map/prev", "map/prev", "map/explore-0"},
                              6, 0, 5},
                    StartCase{"OpeningBoss", 0, 0, {"map/boss-1"}, 7, 0, 1},
                    StartCase{"FirstBoss", 1, 15, {"map/boss-1"}, 7, 0, 1},
                    StartCase{"SecondBoss", 3, 15, {"map/boss-2"}, 7, 1, 1},
                    StartCase{"ThirdBoss", 5, 15, {"map/boss-3"}, 7, 2, 1},
                    StartCase{"LastBoss", 7, 15, {"map/boss-4"}, 7, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorldMapView, AnOpenTowerShowsItsCardAndClosingItHandsTheMapBack) {
    BattleScreenHost host;
    // The story is opened at stage 7 so that the sky tower is open and its tap leads to the card.
    host.Open(7, 3);
    host.pointer.TapOn(host.Control("map/skytower"));
    host.tester.Frame();
    EXPECT_TRUE(host.tester.HasLine("click8"));
    ASSERT_TRUE(host.Control("tower/panel").IsShown());
    EXPECT_EQ(host.Control("tower/title").Text(), "天之塔");
    EXPECT_FALSE(host.map->canMov) << "the map waits under the card";
    host.pointer.TapOn(host.Control("tower/close"));
    host.tester.Frame();
    EXPECT_FALSE(host.Control("tower/panel").IsShown());
    // Closing has to give back both dragging and the icons; restoring just one would leave the map
    // partly dead.
    EXPECT_TRUE(host.map->canMov);
    EXPECT_TRUE(host.Control("map/place-0").Interactable());
    EXPECT_FALSE(host.tester.engine.HasNotices());
}

// ---- the drawn map and its pieces ----

TEST(WorldMapView, IconsLieOnThePictureApartFromEachOther) {
    BattleScreenHost host;
    host.Open(7, 3);
    host.Control("map/boss-4").SetVisible(true);  // beside the world tree, where every boss button waits
    std::vector<std::string> pieces = IconIds();
    pieces.push_back("map/boss-4");
    // Icons are held against the drawn picture, not the view, since at any moment part of the map
    // may lie outside the view.
    const engine::Rect picture = host.Control("map/world").ScreenRect();
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        const engine::Rect ra = host.Control(pieces[a]).ScreenRect();
        EXPECT_TRUE(Inside(ra, picture)) << pieces[a];
        for (std::size_t b = a + 1; b < pieces.size(); ++b)
            EXPECT_FALSE(Overlap(ra, host.Control(pieces[b]).ScreenRect())) << pieces[a] << " / " << pieces[b];
    }
}

TEST(WorldMapView, EveryIconCanBeDraggedWhollyIntoView) {
    BattleScreenHost host;
    host.Open(1, 3);
    const engine::Rect view = host.Control("map/view").ScreenRect();
    for (const std::string& id : IconIds()) {
        // Bring the icon's centre as near the view's centre as the box allows.
        host.map->MoveMap({0, 0});
        const engine::Point centre = host.Control(id).ScreenRect().Center();
        // One map unit is 100 screen units, and the map's y grows upwards while the screen's grows
        // downwards, hence the swapped order for y. An icon 150 to the right of the view's centre
        // and 80 below it needs the map at (-1.5, 0.8).
        const engine::Point want{(view.Center().x - centre.x) / 100, (centre.y - view.Center().y) / 100};
        // The margin of 0.01, one screen unit, keeps the target just within the limits of the drag
        // box. An icon near the picture's edge may therefore stay off centre, but it must still be
        // wholly visible.
        host.map->MoveMap({std::clamp(want.x, DragMap::kMinX + 0.01f, DragMap::kMaxX - 0.01f),
                           std::clamp(want.y, DragMap::kMinY + 0.01f, DragMap::kMaxY - 0.01f)});
        EXPECT_TRUE(Inside(host.Control(id).ScreenRect(), view)) << id;
    }
}

// At rest some places lie past the view's edges; the way home and the hint that the map drags cover none of
// what shows, and the way home stays clear of a chosen place's panel (in the boss period it is the only way out).
TEST(WorldMapView, AtRestTheWayHomeAndTheDragHintCoverNoPlace) {
    BattleScreenHost host;
    host.Open(1, 15);
    host.map->MoveMap({0, 0});
    ASSERT_TRUE(host.Shown("map/drag_hint"));
    EXPECT_NE(host.Control("map/drag_hint").Text().find("拖曳地圖"), std::string::npos);
    std::vector<std::string> pieces = IconIds();
    pieces.push_back("map/boss-1");
    for (const char* over : {"map/back", "map/drag_hint"})
        for (const std::string& id : pieces)
            for (const auto& part : host.Control(id).Children()) {
                if (!part->IsShown()) continue;
                EXPECT_FALSE(Overlap(host.Control(over).ScreenRect(), part->ScreenRect())) << over << " / " << part->Id();
            }
    host.pointer.TapOn(host.Control("map/place-3"));
    Settle(host);
    ASSERT_TRUE(host.Shown("map/panel"));
    EXPECT_FALSE(Overlap(host.Control("map/back").ScreenRect(), host.Control("map/panel").ScreenRect()));
}

// The four corners are the extreme positions of the box. If the picture covers the view at each of
// them, it also covers it at the positions between, because moving the map only shifts the
// picture.
TEST(WorldMapView, ThePictureFillsTheViewAtTheCornersOfTheBox) {
    BattleScreenHost host;
    host.Open(1, 3);
    const engine::Rect view = host.Control("map/view").ScreenRect();
    const float e = 0.01f;
    for (engine::Point at : {engine::Point{DragMap::kMinX + e, DragMap::kMinY + e},
                             engine::Point{DragMap::kMinX + e, DragMap::kMaxY - e},
                             engine::Point{DragMap::kMaxX - e, DragMap::kMinY + e},
                             engine::Point{DragMap::kMaxX - e, DragMap::kMaxY - e}}) {
        host.map->MoveMap(at);
        // The arguments are turned round compared with the icon checks: here the view must lie
        // inside the picture, so that no empty border shows.
        EXPECT_TRUE(Inside(view, host.Control("map/world").ScreenRect())) << at.x << ", " << at.y;
    }
}

// Where the map's corner falls on its picture, as fractions of the picture's size.
engine::Point CornerOnPicture(BattleScreenHost& host) {
    // Dividing by the picture's size makes the result independent of the zoom: a corner 200 into a
    // picture 1000 wide gives 0.2, and so does 400 into the same picture at 2000.
    const engine::Rect picture = host.Control("map/world").ScreenRect();
    const engine::Rect corner = host.Control("map/layer").ScreenRect();
    return {(corner.x - picture.x) / picture.w, (corner.y - picture.y) / picture.h};
}

class ZoomOnto : public testing::TestWithParam<int> {};

TEST_P(ZoomOnto, BringsTheChosenPlaceAboveItsPanelWithTheMapFillingTheView) {
    BattleScreenHost host;
    host.Open(1, 3);
    const std::string id = "map/place-" + std::to_string(GetParam());
    // Taken before the tap, at scale 1, as the reference for the zoomed picture.
    const engine::Point registered = CornerOnPicture(host);
    host.pointer.TapOn(host.Control(id));
    // The rectangles below are final only once the easing has ended; read earlier, they would
    // belong to some step of the animation.
    Settle(host);
    EXPECT_FLOAT_EQ(host.Control("map/world").scale, WorldMapView::kZoom);
    // The picture grows about the map's corner, so the icons stay on the places drawn for them.
    EXPECT_NEAR(CornerOnPicture(host).x, registered.x, 1e-4f);
    EXPECT_NEAR(CornerOnPicture(host).y, registered.y, 1e-4f);
    const engine::Rect view = host.Control("map/view").ScreenRect();
    const engine::Rect panel = host.Control("map/panel").ScreenRect();
    const engine::Rect icon = host.Control(id).ScreenRect();
    EXPECT_TRUE(Inside(icon, view)) << id;
    // Touching the panel's top edge is allowed; reaching under it is not.
    EXPECT_LE(icon.y + icon.h, panel.y) << id;
    EXPECT_TRUE(Inside(view, host.Control("map/world").ScreenRect()));
    // Only the horizontal position is pinned to the centre, within one screen unit. Vertically the
    // icon just has to stay in view and clear of the panel.
    EXPECT_NEAR(icon.Center().x, view.Center().x, 1);

    host.pointer.TapOn(host.Control("map/close"));
    Settle(host);
    EXPECT_FLOAT_EQ(host.Control("map/world").scale, 1);
    EXPECT_EQ(host.ui->playerAnim->CurrentState(), "Player_idle");
}

TEST(ZoomOntoUnwatched, WaitsWhereNothingWatchesAndEasesInOnceWatched) {
    BattleScreenHost host;
    host.Open(1, 3);
    host.pointer.TapOn(host.Control("map/place-0"));
    host.tester.engine.SetUnobserved(true);
    Settle(host);
    EXPECT_FLOAT_EQ(host.Control("map/world").scale, 1) << "no frame passes over a zoom no one sees";
    host.tester.engine.SetUnobserved(false);
    Settle(host);
    EXPECT_FLOAT_EQ(host.Control("map/world").scale, WorldMapView::kZoom);
}

INSTANTIATE_TEST_SUITE_P(Places, ZoomOnto, testing::Range(0, DragMap::kPlaces),
                         [](const auto& info) { return "Place" + std::to_string(info.param); });

TEST(WorldMapView, TheGlowStandsOnTheChosenPlace) {
    BattleScreenHost host;
    host.Open(1, 3);
    // Chooses a place, closes it and chooses a tower, so a glow left behind on the first place
    // would show in the next check.
    for (const char* id : {"map/place-1", "map/close", "map/groundtower"}) {
        host.pointer.TapOn(host.Control(id));
        Settle(host);
    }
    EXPECT_NEAR(host.Control("map/highlight").ScreenRect().Center().x,
                host.Control("map/groundtower_icon").ScreenRect().Center().x, 1);
    // No time is run between closing and the next tap, so the glow must find place 1 even when the
    // choice follows straight on the close.
    host.ui->CloseMap();
    host.pointer.TapOn(host.Control("map/place-1"));
    Settle(host);
    const engine::Point glow = host.Control("map/highlight").ScreenRect().Center();
    // The glow is measured against the icon child and not against the whole control that takes the
    // tap.
    const engine::Point icon = host.Control("map/place-1_icon").ScreenRect().Center();
    EXPECT_NEAR(glow.x, icon.x, 1);
    EXPECT_NEAR(glow.y, icon.y, 1);
    EXPECT_EQ(host.ui->playerAnim->CurrentState(), "Player_call");
}

}  // namespace
