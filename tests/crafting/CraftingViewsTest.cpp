#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "crafting/ButtonMaterial.h"
#include "crafting/DrawPresenter.h"
#include "crafting/DrawRates.h"
#include "crafting/Mat_adapter.h"
#include "engine/Button.h"
#include "engine/Control.h"
#include "engine/Label.h"
#include "support/BindMessage.h"

namespace {

// A view bound on a tree that lacks one of its controls, or holds it as another kind: the control is named.
struct MissingCase {
    const char* name;
    std::function<void(engine::Control& root)> lay;  // what the tree holds
    std::function<void(engine::Control& root)> bind;
    const char* message;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class CraftingViewBinding : public ::testing::TestWithParam<MissingCase> {};

TEST_P(CraftingViewBinding, FailsNamingTheControl) {
    const MissingCase& c = GetParam();
    engine::Control root("root");
    c.lay(root);
    EXPECT_EQ(BindMessage([&] { c.bind(root); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CraftingViewBinding,
    ::testing::Values(
        MissingCase{"MaterialWithoutItsStock",
                    [](engine::Control& root) { root.Make<engine::Button>("craft/mat-1200", engine::Rect{}); },
                    [](engine::Control& root) { ButtonMaterial::View::Bind(root, 1200); },
                    "the screen has no control \"craft/mat-1200_amount\" for its view"},
        MissingCase{"PortraitThatIsNoImage",
                    [](engine::Control& root) { root.Make<engine::Control>("craft/portrait"); },
                    [](engine::Control& root) { Mat_adapter::View::Bind(root); },
                    "the screen has no control \"craft/portrait\" for its view"},
        MissingCase{"RatesBarThatIsNoBar",
                    [](engine::Control& root) {
                        root.Make<engine::Label>("craft/rates-tier1", engine::Rect{});
                        root.Make<engine::Control>("craft/rates-bar1");
                    },
                    [](engine::Control& root) { DrawRates::View::Bind(root); },
                    "the screen has no control \"craft/rates-bar1\" for its view"},
        MissingCase{"RunWithoutItsLayer", [](engine::Control&) {},
                    [](engine::Control& root) { DrawPresenter::View::Bind(root); },
                    "the screen has no control \"craft/run\" for its view"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
