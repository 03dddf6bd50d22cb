/*
 * Runs one test over a table of setters. Each case builds a fresh root with one control under it,
 * takes away the mark left by building, and then calls the setter twice: first with the value the
 * control has, then with another. The root must stay clean after the first call and be marked
 * after the second. Cases pass controls around as the base class, so setters of a derived type go
 * through a checked cast. The values in the table have to match those in the builders, or the
 * first half no longer tests an equal value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Bar.h"
#include "engine/Control.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollBar.h"

namespace {

// A setter given the value a control already has marks nothing for redrawing: a screen that sets its
// controls every frame to what they show stays idle. The same setter with a new value marks the tree.
struct SetterCase {
    const char* name;
    std::function<engine::Control&(engine::Control& root)> make;
    // Has to repeat what make set up: the label is made with font size 24, so its case sets 24
    // again.
    std::function<void(engine::Control&)> same;
    std::function<void(engine::Control&)> changed;
};
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class ControlDirty : public ::testing::TestWithParam<SetterCase> {};

TEST_P(ControlDirty, AnEqualValueMarksNothingAndANewOneMarksTheTree) {
    engine::Control root("root");
    engine::Control& control = GetParam().make(root);
    // Building the tree may have marked it already. Taking that mark here keeps it from being
    // counted against the equal value below.
    root.TakeDirty();
    GetParam().same(control);
    EXPECT_FALSE(root.TakeDirty()) << "an equal value";
    GetParam().changed(control);
    EXPECT_TRUE(root.TakeDirty()) << "a new value";
}

template <class T>
T& As(engine::Control& c) {
    // A reference cast throws std::bad_cast on a mismatch, so a case paired with the wrong builder
    // fails instead of calling into the wrong type.
    return dynamic_cast<T&>(c);
}

engine::Control& MakeLabel(engine::Control& root) {
    return root.Make<engine::Label>("label", engine::Rect{1, 2, 30, 40}, "字", 24);
}
engine::Control& MakeBar(engine::Control& root) {
    return root.Make<engine::Bar>("bar", engine::Rect{0, 0, 100, 10}, 0.5f, 0, 1);
}
engine::Control& MakeImage(engine::Control& root) { return root.Make<engine::Image>("image", engine::Rect{}, "a.svg"); }
engine::Control& MakeScrollBar(engine::Control& root) { return root.Make<engine::ScrollBar>("scroll", engine::Rect{}); }

// Visible and Interactable repeat no builder argument: they rely on a new label being visible and
// not interactable. ScrollBarSize reads the size back for its equal value and needs it to differ
// from 0.5. Names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Setters, ControlDirty,
    ::testing::Values(
        SetterCase{"Frame", MakeLabel, [](engine::Control& c) { c.SetFrame({1, 2, 30, 40}); },
                   [](engine::Control& c) { c.SetFrame({1, 2, 30, 41}); }},
        SetterCase{"Visible", MakeLabel, [](engine::Control& c) { c.SetVisible(true); },
                   [](engine::Control& c) { c.SetVisible(false); }},
        SetterCase{"Interactable", MakeLabel,
                   [](engine::Control& c) { c.SetInteractable(false); },
                   [](engine::Control& c) { c.SetInteractable(true); }},
        SetterCase{"Text", MakeLabel,
                   [](engine::Control& c) { As<engine::Label>(c).SetText("字"); },
                   [](engine::Control& c) { As<engine::Label>(c).SetText("字字"); }},
        SetterCase{"FontSize", MakeLabel,
                   [](engine::Control& c) { As<engine::Label>(c).SetFontSize(24); },
                   [](engine::Control& c) { As<engine::Label>(c).SetFontSize(26); }},
        SetterCase{"ImageSource", MakeImage,
                   [](engine::Control& c) { As<engine::Image>(c).SetSource("a.svg"); },
                   [](engine::Control& c) { As<engine::Image>(c).SetSource("b.svg"); }},
        SetterCase{"BarValue", MakeBar,
                   [](engine::Control& c) { As<engine::Bar>(c).SetValue(0.5f); },
                   [](engine::Control& c) { As<engine::Bar>(c).SetValue(0.75f); }},
        SetterCase{"BarRange", MakeBar,
                   [](engine::Control& c) { As<engine::Bar>(c).SetRange(0, 1); },
                   [](engine::Control& c) { As<engine::Bar>(c).SetRange(0, 2); }},
        SetterCase{"ScrollBarSize", MakeScrollBar,
                   [](engine::Control& c) { As<engine::ScrollBar>(c).SetSize(As<engine::ScrollBar>(c).Size()); },
                   [](engine::Control& c) { As<engine::ScrollBar>(c).SetSize(0.5f); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
