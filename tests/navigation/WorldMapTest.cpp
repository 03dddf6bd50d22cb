#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "navigation/ClickIconSprite.h"
#include "navigation/DragMap.h"
#include "navigation/UiAnimation.h"
#include "screens/PlacePanel.h"
#include "services/audio_controller.h"
#include "support/BattleScreenHost.h"

namespace {

// One world unit is 100 pixels and y is flipped: dragging from here to {659, 250} moves 299 pixels
// right and gives x 2.99, while dragging to {360, -199} moves 449 pixels up and gives y 4.49.
constexpr engine::Point kViewCentre{360, 250};  // world (0, 0) on the screen
constexpr int kIcons = 10;

// Pixel distances become fractions such as 2.99 in float, so positions are compared within 1e-4
// instead of exactly.
void ExpectAt(const DragMap& map, engine::Point expected) {
    const engine::Point at = map.MapPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
}

// ---- the story check, for every story step and three periods ----

struct Offer {
    int boss;          // the boss button shown, 0 for none
    bool arrows;       // the two stepping arrows shown
    bool back;         // the way home shown
    bool bossMusic;
    bool drags;        // false: the map is frozen at the world tree, its explorations put away
    bool skyOpen;
    bool groundOpen;
};
struct StoryRow {
    int gevent;
    Offer before;  // Timeline 0 and 14
    Offer at15;    // the boss period
};
// Only a cycle whose boss waits (1, 3, 5) freezes the map at the boss period; the others stay free.
// clang-format off
constexpr StoryRow kStory[] = {
    {0, {1, false, false, true,  true,  false, false}, {1, false, false, true,  true,  false, false}},
    {1, {0, true,  true,  false, true,  false, true},  {1, false, true,  true,  false, false, true}},
    {2, {0, true,  true,  false, true,  false, true},  {0, true,  true,  false, true,  false, true}},
    {3, {0, true,  true,  false, true,  false, true},  {2, false, true,  true,  false, false, true}},
    {4, {0, true,  true,  false, true,  false, true},  {0, true,  true,  false, true,  false, true}},
    {5, {0, true,  true,  false, true,  false, true},  {3, false, true,  true,  false, false, true}},
    {6, {0, true,  true,  false, true,  false, true},  {0, true,  true,  false, true,  false, true}},
    {7, {0, true,  true,  false, true,  true,  true},  {4, true,  true,  true,  true,  true,  true}},
    {8, {0, true,  true,  false, true,  true,  true},  {0, true,  true,  false, true,  true,  true}},
};
// clang-format on

struct StoryCase {
    int gevent, timeline;
    Offer offer;
};

void PrintTo(const StoryCase& c, std::ostream* os) { *os << "Gevent " << c.gevent << ", Timeline " << c.timeline; }

// Expands the table into one case per story step and Timeline: nine rows with 0, 14 and 15 give 27
// cases. Only 15 takes the at15 column; 14 checks that the last value before it still behaves like
// 0.
std::vector<StoryCase> StoryCases() {
    std::vector<StoryCase> cases;
    for (const StoryRow& row : kStory)
        for (int timeline : {0, 14, 15}) cases.push_back({row.gevent, timeline, timeline == 15 ? row.at15 : row.before});
    return cases;
}

class StoryCheck : public testing::TestWithParam<StoryCase> {
protected:
    void SetUp() override { host.Open(GetParam().gevent, GetParam().timeline); }

    // The caption, lock and icon controls are found by adding a suffix to the id, so map/skytower
    // leads to map/skytower_lock. An open tower has a pure white tint, no lock and taps enabled; a
    // locked one must differ in each of these.
    void ExpectTower(const char* id, int iconid, bool open, const char* openCaption, const char* lockedCaption) {
        const std::string name = id;
        EXPECT_EQ(host.Icon(iconid).canclick, open) << name;
        EXPECT_EQ(host.Control(name).Interactable(), open) << name;
        EXPECT_EQ(host.Control(name + "_name").Text(), open ? openCaption : lockedCaption);
        EXPECT_EQ(host.Shown(name + "_lock"), !open) << name;
        EXPECT_EQ(host.As<engine::Image>(name + "_icon").tint == engine::Color::Rgb(0xFFFFFF), open) << name;
    }

    BattleScreenHost host;
};

TEST_P(StoryCheck, OffersTheBossMusicWaysAndTowersOfTheStoryStep) {
    const StoryCase& c = GetParam();
    const Offer& o = c.offer;
    const bool frozen = !o.drags;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(host.Shown("map/boss-" + std::to_string(k)), k == o.boss) << "boss " << k;
    // The arrows sit in the place panel, which opens with a chosen place.
    EXPECT_EQ(host.Control("map/prev").Visible(), o.arrows);
    EXPECT_EQ(host.Control("map/next").Visible(), o.arrows);
    // While the boss waits the map stays at the world tree: no stepping away; a panel can still be closed.
    for (const char* id : {"map/prev", "map/next"}) EXPECT_EQ(host.Control(id).Interactable(), !frozen) << id;
    EXPECT_TRUE(host.Control("map/close").Interactable());
    EXPECT_EQ(host.Shown("map/back"), o.back);
    EXPECT_TRUE(host.Control("map/back").Interactable());
    EXPECT_EQ(host.manager->Boss_BGM->enabled, o.bossMusic);
    EXPECT_EQ(host.manager->Normal_BGM->enabled, !o.bossMusic);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(host.Control("map/explore-" + std::to_string(t)).Visible(), !frozen) << t;

    const engine::Point rest = frozen ? host.map->世界樹 : engine::Point{0, 0};
    ExpectAt(*host.map, rest);
    EXPECT_EQ(host.map->canMov, o.drags);
    host.pointer.PressOn(host.Control("map/area"), {300, 300});
    host.pointer.Move({400, 260});
    host.pointer.Release({400, 260});
    ExpectAt(*host.map, o.drags ? engine::Point{rest.x + 1, rest.y + 0.4f} : rest);

    ExpectTower("map/skytower", DragMap::kSkyTower, o.skyOpen, "天之塔", "<通關後開啟>");
    ExpectTower("map/groundtower", DragMap::kGroundTower, o.groundOpen, "地之塔", "<完成序章後開啟>");
}

INSTANTIATE_TEST_SUITE_P(EveryStep, StoryCheck, testing::ValuesIn(StoryCases()), [](const auto& info) {
    return "Gevent" + std::to_string(info.param.gevent) + "_Timeline" + std::to_string(info.param.timeline);
});

// ---- dragging within the box ----

struct DragCase {
    const char* name;
    engine::Point press, to;
    engine::Point expected;  // where the map ends
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragBox : public testing::TestWithParam<DragCase> {};

// Reaching a limit sends the map to the origin instead of stopping it at the edge: 300 pixels
// right is x 3 and snaps back, 299 is 2.99 and stays. The open ranges are -3.2 to 3 for x and -3
// to 4.5 for y. Press and Drag are called on the map itself, so points above the screen, such as y
// -200, can be used.
TEST_P(DragBox, MovesWithTheFingerStrictlyInsideTheBoxElseJumpsBack) {
    BattleScreenHost host;
    host.Open(1, 3);
    const DragCase& c = GetParam();
    host.map->Press(c.press);
    host.map->Drag(c.to);
    ExpectAt(*host.map, c.expected);
}

constexpr engine::Point kOrigin{0, 0};
INSTANTIATE_TEST_SUITE_P(
    Edges, DragBox,
    testing::Values(DragCase{"RightEdgeSnaps", kViewCentre, {660, 250}, kOrigin},
                    DragCase{"JustInsideTheRightEdgeStays", kViewCentre, {659, 250}, {2.99f, 0}},
                    DragCase{"LeftEdgeSnaps", kViewCentre, {40, 250}, kOrigin},
                    DragCase{"JustInsideTheLeftEdgeStays", kViewCentre, {41, 250}, {-3.19f, 0}},
                    DragCase{"TopEdgeSnaps", kViewCentre, {360, -200}, kOrigin},
                    DragCase{"JustBelowTheTopEdgeStays", kViewCentre, {360, -199}, {0, 4.49f}},
                    DragCase{"BottomEdgeSnaps", kViewCentre, {360, 550}, kOrigin},
                    DragCase{"JustAboveTheBottomEdgeStays", kViewCentre, {360, 549}, {0, -2.99f}},
                    // Pressed away from the map's corner: the map keeps its distance to the finger.
                    DragCase{"OffsetFromThePress", {100, 100}, {150, 120}, {0.5f, -0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A drag of one unit to the right, starting at `from`.
void DragRight(BattleScreenHost& host, engine::Point from) {
    // Sent through the pointer, so it moves the map only while the touch area is on; 100 pixels in
    // two moves amount to the one unit.
    host.pointer.Press(from);
    host.pointer.Move({from.x + 50, from.y});
    host.pointer.Move({from.x + 100, from.y});
    host.pointer.Release({from.x + 100, from.y});
}

TEST(DragMap, WithItsTouchAreaOffTheMapStaysPutWhereverTheDragStarts) {
    BattleScreenHost host;
    host.Open(1, 3);
    // Measured while the map is at the origin. After the first successful drag the icon sits 100
    // pixels further right, which the last drag has to add.
    const engine::Point tree = host.Control("map/place-7").ScreenRect().Center();
    const engine::Point open{200, 400};  // no icon there
    host.map->setCol(false);
    DragRight(host, open);
    DragRight(host, tree);
    ExpectAt(*host.map, kOrigin);
    host.map->setCol(true);
    DragRight(host, open);
    ExpectAt(*host.map, {1, 0});
    DragRight(host, {tree.x + 100, tree.y});  // the tree moved along with the map
    ExpectAt(*host.map, {2, 0});
    EXPECT_FALSE(host.tester.HasLine("click7")) << "a drag is no tap";
}

// ---- stepping between places ----

struct StepCase {
    const char* name;
    int from;
    bool left;
    int to;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepPlaces : public testing::TestWithParam<StepCase> {};

TEST_P(StepPlaces, WrapBetweenTheFirstAndTheLastPlace) {
    BattleScreenHost host;
    host.Open(1, 3);
    const StepCase& c = GetParam();
    host.map->SetPosition(c.from);
    host.map->ChangePosition(c.left);
    EXPECT_EQ(host.map->currentmapId, c.to);
    ExpectAt(*host.map, host.map->StoredPosition(c.to));
    EXPECT_EQ(host.map->view().ChosenMapAnim.CurrentState(), "ChooseMap_" + std::to_string(c.to));
}

INSTANTIATE_TEST_SUITE_P(Arrows, StepPlaces,
                         testing::Values(StepCase{"LeftFromTheFirst", 0, true, 7},
                                         StepCase{"RightFromTheLast", 7, false, 0},
                                         StepCase{"LeftInside", 3, true, 2}, StepCase{"RightInside", 3, false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DragMap, TheTowersPlayTheirHighlightWithoutMovingTheMap) {
    BattleScreenHost host;
    host.Open(1, 3);
    host.map->SetPosition(2);
    const engine::Point atForest = host.map->MapPosition();
    for (int tower : {DragMap::kSkyTower, DragMap::kGroundTower}) {
        host.map->SetPosition(tower);
        EXPECT_EQ(host.map->currentmapId, tower);
        EXPECT_EQ(host.map->view().ChosenMapAnim.CurrentState(), "ChooseMap_" + std::to_string(tower));
        ExpectAt(*host.map, atForest);
    }
}

// ---- icon taps and leaving a place ----

std::vector<bool> Tappable(BattleScreenHost& host) {
    // Besides collecting canclick by id, this checks that each icon's control agrees with it, so a
    // comparison with kNone or kAll covers both.
    std::vector<bool> tappable;
    for (int id = 0; id < kIcons; ++id) {
        const ClickIconSprite& icon = host.Icon(id);
        EXPECT_EQ(icon.IconControl().Interactable(), icon.canclick) << id;
        tappable.push_back(icon.canclick);
    }
    return tappable;
}

const std::vector<bool> kNone(kIcons, false);
const std::vector<bool> kAll(kIcons, true);

TEST(ClickIconSprite, ChoosingAPlaceClosesEveryIconUntilThePlaceIsLeft) {
    BattleScreenHost host;
    host.Open(1, 3);
    host.pointer.TapOn(host.Control("map/place-3"));
    EXPECT_TRUE(host.tester.HasLine("click3"));
    EXPECT_EQ(Tappable(host), kNone);
    EXPECT_FALSE(host.map->canMov);
    EXPECT_TRUE(host.ui->ChosenMapAnim.GetBool("call"));
    EXPECT_TRUE(host.ui->playerAnim->GetBool("call"));
    ExpectAt(*host.map, host.map->平原);
    EXPECT_TRUE(host.Shown("map/panel")) << "the panel opens with the tap, not a frame later";
    EXPECT_EQ(host.Control("map/title").Text(), "平原");

    host.pointer.TapOn(host.Control("map/place-5"));  // closed: nothing happens
    EXPECT_FALSE(host.tester.HasLine("click5"));
    EXPECT_EQ(host.map->currentmapId, 3);

    host.Icon(0).RestoreAllIconFunction();
    EXPECT_EQ(Tappable(host), kAll);
    host.Icon(0).CloseAllIconFunction();
    EXPECT_EQ(Tappable(host), kNone);

    host.pointer.TapOn(host.Control("map/close"));
    std::vector<bool> afterLeaving = kAll;
    afterLeaving[DragMap::kSkyTower] = false;  // Gevent 1: only the ground tower is open
    EXPECT_EQ(Tappable(host), afterLeaving);
    ExpectAt(*host.map, kOrigin);
    EXPECT_TRUE(host.map->canMov);
    EXPECT_FALSE(host.ui->ChosenMapAnim.GetBool("call"));
    EXPECT_EQ(host.ui->ChosenMapAnim.CurrentState(), "ChooseMap_idle");
    EXPECT_FALSE(host.Shown("map/panel"));
}

class LeavingAPlace : public testing::TestWithParam<int> {};

// Gevent 6 and 7 sit on both sides of the condition gevent > 6. The ground tower is open in both,
// which shows that leaving does reopen icons and that the sky tower is held back by the story
// step.
TEST_P(LeavingAPlace, KeepsTheSkyTowerTappableOnlyAfterTheLastBoss) {
    BattleScreenHost host;
    const int gevent = GetParam();
    host.Open(gevent, 3);
    host.pointer.TapOn(host.Control("map/place-0"));
    host.ui->CloseMap();
    EXPECT_EQ(host.Icon(DragMap::kSkyTower).canclick, gevent > 6);
    EXPECT_TRUE(host.Icon(DragMap::kGroundTower).canclick);
}

INSTANTIATE_TEST_SUITE_P(Gevent, LeavingAPlace, testing::Values(6, 7),
                         [](const auto& info) { return "Gevent" + std::to_string(info.param); });

bool Inside(engine::Rect inner, engine::Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// While a cycle's boss waits every place can still be tapped; its panel offers no exploration, and
// closing it brings back the map, its icons and the boss button.
class WaitingBoss : public testing::TestWithParam<int> {};

TEST_P(WaitingBoss, APlaceChosenWhileTheBossWaitsCanBeLeftAgain) {
    BattleScreenHost host;
    const int gevent = GetParam();
    const std::string boss = "map/boss-" + std::to_string(gevent / 2 + 1);
    host.Open(gevent, 15);
    host.pointer.TapOn(host.Control("map/place-3"));
    ASSERT_TRUE(host.Shown("map/panel"));
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(host.Shown("map/explore-" + std::to_string(t))) << t;
    EXPECT_FALSE(host.Shown("map/explore_row"));
    ASSERT_TRUE(host.Shown("map/tree_hint")) << "the panel says why it offers nothing";
    EXPECT_EQ(host.Control("map/tree_hint").Text(), PlacePanel::kExploringClosed);
    EXPECT_EQ(Tappable(host), kNone);

    host.pointer.TapOn(host.Control("map/close"));
    EXPECT_FALSE(host.Shown("map/panel"));
    std::vector<bool> afterLeaving = kAll;
    afterLeaving[DragMap::kSkyTower] = false;
    EXPECT_EQ(Tappable(host), afterLeaving);
    ASSERT_TRUE(host.Shown(boss));
    EXPECT_TRUE(Inside(host.Control(boss).ScreenRect(), host.Control("map/view").ScreenRect()))
        << "the boss button is in view again";
    host.pointer.TapOn(host.Control(boss));
    EXPECT_FALSE(host.Shown("map/view")) << "the boss run starts";
}

INSTANTIATE_TEST_SUITE_P(Cycles, WaitingBoss, testing::Values(1, 3, 5),
                         [](const auto& info) { return "Gevent" + std::to_string(info.param); });

TEST(ClickIconSprite, AnOpenTowerOpensWhatTheScreenGaveItAndALockedOneIgnoresTheTap) {
    BattleScreenHost host;
    host.Open(1, 3);
    std::vector<int> opened;
    for (int tower : {DragMap::kSkyTower, DragMap::kGroundTower})
        host.Icon(tower).opened = [&opened](int id) { opened.push_back(id); };
    host.pointer.TapOn(host.Control("map/skytower"));
    EXPECT_FALSE(host.tester.HasLine("click8"));
    host.pointer.TapOn(host.Control("map/groundtower"));
    EXPECT_TRUE(host.tester.HasLine("click9"));
    EXPECT_EQ(opened, std::vector<int>{DragMap::kGroundTower});
    EXPECT_EQ(host.map->view().ChosenMapAnim.CurrentState(), "ChooseMap_9");
    ExpectAt(*host.map, kOrigin);
    host.tester.Frame();
    EXPECT_FALSE(host.Shown("map/panel")) << "a tower has its own panel";
}

}  // namespace
