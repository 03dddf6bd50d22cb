#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Control.h"
#include "engine/Image.h"
#include "equipment/Magic_adapter.h"
#include "equipment/Skill_Seperatebutton.h"
#include "support/BindMessage.h"

namespace {

// The book's views bound on a tree that lacks one of their controls: the control is named.
struct MissingCase {
    const char* name;
    std::function<void(engine::Control& root)> bind;
    const char* message;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class SkillBookViewBinding : public ::testing::TestWithParam<MissingCase> {};

TEST_P(SkillBookViewBinding, FailsNamingTheControl) {
    const MissingCase& c = GetParam();
    engine::Control root("root");
    EXPECT_EQ(BindMessage([&] { c.bind(root); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Views, SkillBookViewBinding,
    ::testing::Values(MissingCase{"BookWithoutItsSlots", [](engine::Control& root) { Magic_adapter::View::Bind(root); },
                                  "the screen has no control \"book/slot-1\" for its view"},
                      // An entry with a skill record has its marks: an icon alone is not enough.
                      MissingCase{"EntryWithOnlyItsIcon",
                                  [](engine::Control& root) {
                                      auto& button = root.Make<engine::Button>("book/entry-1003", engine::Rect{});
                                      button.Make<engine::Image>("book/entry-1003_element", engine::Rect{});
                                      Skill_Seperatebutton::Marks::Bind(button);
                                  },
                                  "the screen has no control \"book/entry-1003_class\" for its view"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
