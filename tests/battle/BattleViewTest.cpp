#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleView.h"
#include "battle/Player_battleScene.h"
#include "battle/TestDialogueTips.h"
#include "content/GameContent.h"
#include "engine/Animator.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "support/TestEngine.h"

namespace {

// The message a throwing call gives, or "" when it does not throw.
template <class F>
std::string ThrownMessage(F&& call) {
    try {
        call();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "";
}

struct MissingCase {
    const char* name;
    const char* id;  // the control taken away, or swapped for a plain control when `swapKind`
    bool swapKind;
};

class BattleViewBinding : public testing::TestWithParam<MissingCase> {
protected:
    engine::Control root{"root", engine::Rect{}};
    engine::Animator enemy{nullptr}, hurt{nullptr}, result{nullptr};
};

// A screen short of one control, or with one of the wrong kind, does not bind: the message names the id.
TEST_P(BattleViewBinding, NamesTheControlItCannotFind) {
    const MissingCase& c = GetParam();
    BattleView::BuildPlain(root);
    engine::Control& taken = *root.Find(c.id);
    engine::Control& parent = *taken.Parent();
    ASSERT_TRUE(parent.Remove(taken));
    if (c.swapKind) parent.Make<engine::Control>(c.id, engine::Rect{});

    EXPECT_EQ(ThrownMessage([&] { BattleView::Bind(root, {enemy, hurt, result}); }),
              std::string("battle view: the screen has no control \"") + c.id + "\" for its view");
}

INSTANTIATE_TEST_SUITE_P(
    Controls, BattleViewBinding,
    testing::Values(MissingCase{"TheStageLine", BattleView::Id::battleText, false},
                    MissingCase{"TheEnemyHpBar", BattleView::Id::enemyHpSlider, false},
                    MissingCase{"TheSecondSkillButton", BattleView::Id::playerActionButton[2], false},
                    MissingCase{"TheAdvertOffersText", BattleView::Id::ad_obj_four[2], false},
                    MissingCase{"TheResultsContinueButton", BattleView::Id::go_but, false},
                    MissingCase{"AnEnemyPictureThatIsNoImage", BattleView::Id::enemyImage, true},
                    MissingCase{"AnEndButtonThatIsNoButton", BattleView::Id::endTravel_but, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BattleViewBindingWhole, PointsEveryFieldAtTheControlOfItsId) {
    engine::Control root{"root", engine::Rect{}};
    engine::Animator enemy{nullptr}, hurt{nullptr}, result{nullptr};
    BattleView::BuildPlain(root);
    const BattleView view = BattleView::Bind(root, {enemy, hurt, result});
    EXPECT_EQ(view.battleText, root.Find(BattleView::Id::battleText));
    EXPECT_EQ(view.enemyHptext, root.Find(BattleView::Id::enemyHptext));
    EXPECT_EQ(view.playerMpSlider, root.Find(BattleView::Id::playerMpSlider));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view.playerActionButton[i], root.Find(BattleView::Id::playerActionButton[i])) << i;
        EXPECT_EQ(view.ad_obj_four[i], root.Find(BattleView::Id::ad_obj_four[i])) << i;
    }
    EXPECT_EQ(view.Redmana_returnText, view.ad_obj_four[2]) << "the offer's text is one of its four parts";
    EXPECT_EQ(view.hurt_anim, &hurt);
    EXPECT_EQ(view.end_battle_anim, &result);
}

// A screen short of a part the controller cannot run without fails as it opens, naming the part.
struct PartsCase {
    const char* name;
    bool view, combatant, log;
    const char* message;
};

class BattleScreenParts : public testing::TestWithParam<PartsCase> {};

TEST_P(BattleScreenParts, AControllerWithoutThemRefusesToOpen) {
    const PartsCase& c = GetParam();
    TestEngine tester;
    const GameContent content;
    tester.engine.RegisterScene(3, [&content, &c](engine::Scene& scene) {
        if (c.combatant) scene.Add<Player_battleScene>();
        if (c.log) scene.Add<TestDialogueTips>();
        auto& manager = scene.Add<BattleManager>(content);
        if (c.view) manager.SetView(BattleView::BindPlain(scene));
    });
    EXPECT_EQ(ThrownMessage([&] {
                  tester.engine.OpenScene(3);
                  tester.Frame();
              }),
              c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, BattleScreenParts,
    testing::Values(PartsCase{"NoView", false, true, true, "BattleManager: the screen opened without its view"},
                    PartsCase{"NoCombatant", true, false, true, "BattleManager: the screen has no Player_battleScene"},
                    PartsCase{"NoLog", true, true, false, "BattleManager: the screen has no TestDialogueTips"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
