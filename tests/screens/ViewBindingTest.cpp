#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/Control.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollBar.h"
#include "navigation/DragMap.h"
#include "navigation/LoadingSc.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "screens/GameContext.h"
#include "screens/HomeBadges.h"
#include "screens/PlacePanel.h"
#include "screens/RegionScene.h"
#include "services/ad_checker.h"
#include "support/BattleScreenHost.h"
#include "support/TestEngine.h"

namespace {

// A view bound to a tree that lacks one control, or holds it as another kind: the bind names the
// controller and the control's id, so a screen that lost a control does not open.
struct MissingCase {
    const char* name;
    const char* removed;  // taken out of the battle screen before binding; nullptr for a hand-made tree
    // Binds the view under test (the screen's root, or the hand-made tree).
    std::function<void(engine::Control& root, BattleScreenHost* host)> bind;
    const char* message;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

void RemoveFromScreen(engine::Control& root, const std::string& id) {
    engine::Control* control = root.Find(id);
    ASSERT_NE(control, nullptr) << id;
    ASSERT_TRUE(control->Parent()->Remove(*control)) << id;
}

class ViewBinding : public ::testing::TestWithParam<MissingCase> {};

TEST_P(ViewBinding, NamesTheControlItMisses) {
    const MissingCase& c = GetParam();
    std::string thrown;
    auto bind = [&](engine::Control& root, BattleScreenHost* host) {
        try {
            c.bind(root, host);
        } catch (const std::logic_error& error) {
            thrown = error.what();
        }
    };
    if (c.removed) {
        BattleScreenHost host;
        host.Open(1, 3);
        engine::Control& root = host.tester.engine.CurrentScene()->Root();
        RemoveFromScreen(root, c.removed);
        bind(root, &host);
    } else {
        engine::Control root("root", engine::Rect{0, 0, 720, 1280});
        root.Make<engine::Control>("loading/panel", engine::Rect{});
        root.Make<engine::Control>("loading/bar", engine::Rect{});  // not a bar
        root.Make<engine::Control>("ad/notready", engine::Rect{});
        root.Make<engine::Control>("ad/mana", engine::Rect{});
        root.Make<engine::Control>("home/crafting_badge", engine::Rect{});
        bind(root, nullptr);
    }
    EXPECT_EQ(thrown, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewBinding,
    ::testing::Values(
        MissingCase{"TheMapWithoutATowersLock", "map/skytower_lock",
                    [](engine::Control& root, BattleScreenHost* host) {
                        DragMap::View::Bind(root, host->map->view().ChosenMapAnim, host->map->view().camera);
                    },
                    "DragMap: the screen has no control \"map/skytower_lock\" for its view"},
        MissingCase{"TheMapWithoutABossButton", "map/boss-3",
                    [](engine::Control& root, BattleScreenHost* host) {
                        DragMap::View::Bind(root, host->map->view().ChosenMapAnim, host->map->view().camera);
                    },
                    "DragMap: the screen has no control \"map/boss-3\" for its view"},
        MissingCase{"ThePlacePanelWithoutAnElement", "map/explore-2_element",
                    [](engine::Control& root, BattleScreenHost*) { PlacePanel::Controls::Bind(root); },
                    "PlacePanel: the screen has no control \"map/explore-2_element\" for its view"},
        MissingCase{"TheRegionSceneWithoutItsName", "battle/scene_name",
                    [](engine::Control& root, BattleScreenHost*) {
                        RegionScene::View::Bind(root, *root.FindAs<engine::Image>("battle/scene_icon"));
                    },
                    "RegionScene: the screen has no control \"battle/scene_name\" for its view"},
        MissingCase{"TheLoaderWithAPlainControlForItsBar", nullptr,
                    [](engine::Control& root, BattleScreenHost*) { LoadingSc::View::Bind(root); },
                    "LoadingSc: the screen has no control \"loading/bar\" for its view"},
        MissingCase{"TheAdvertNoticesWithoutTheManaText", nullptr,
                    [](engine::Control& root, BattleScreenHost*) { ad_checker::View::Bind(root); },
                    "ad_checker: the screen has no control \"ad/mana_text\" for its view"},
        MissingCase{"TheHomeBarWithoutTheTrainingMark", nullptr,
                    [](engine::Control& root, BattleScreenHost*) { HomeBadges::View::Bind(root); },
                    "HomeBadges: the screen has no control \"home/training_badge\" for its view"}),
    [](const auto& info) { return std::string(info.param.name); });

// The map is added before its controls exist and bound once they do: a screen that forgot to bind it
// does not open.
TEST(ViewBinding, AMapNeverBoundStopsItsScreenOpening) {
    TestEngine t;
    const auto& player = t.engine.KeepAlive(std::make_unique<PlayerSys>());
    t.engine.RegisterScene(5, [&player](engine::Scene& scene) { scene.Add<DragMap>(player); });
    std::string thrown;
    try {
        t.engine.OpenScene(5);
        t.Frame();
    } catch (const std::logic_error& error) {
        thrown = error.what();
    }
    EXPECT_EQ(thrown, "DragMap: used before its view was bound");
}

// A screen takes the records from its context; one that is not kept stops the screen, named, instead of
// leaving a part to read a record that is not there.
struct RecordCase {
    const char* name;
    std::function<void(const GameContext&)> take;
    const char* message;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class ContextRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ContextRecords, NameTheRecordNotKeptYet) {
    TestEngine t;
    const GameContent content;
    const GameContext context{t.engine, content};
    t.engine.KeepAlive(std::make_unique<Player_materials>());  // the player and soul records are not kept
    EXPECT_NO_THROW(context.Materials());
    std::string thrown;
    try {
        GetParam().take(context);
    } catch (const std::logic_error& error) {
        thrown = error.what();
    }
    EXPECT_EQ(thrown, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ContextRecords,
    ::testing::Values(RecordCase{"Player", [](const GameContext& c) { c.Player(); },
                                 "GameContext: the player record is not kept yet"},
                      RecordCase{"Souls", [](const GameContext& c) { c.Souls(); },
                                 "GameContext: the souls record is not kept yet"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
