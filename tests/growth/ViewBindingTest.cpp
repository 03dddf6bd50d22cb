#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Control.h"
#include "engine/Flowchart.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "growth/PlayerAdapter.h"
#include "growth/Player_dialog.h"
#include "growth/Soul_adapter.h"
#include "growth/StorySc.h"
#include "growth/StorySkip_but.h"
#include "growth/TimerStat.h"
#include "growth/TrainningSystem.h"
#include "growth/UI_adapter.h"
#include "support/BindMessage.h"
#include "time/TowerAttemptTimer.h"

// The growth and time controllers' views: each binds the controls its screen builds under their ids,
// and a screen missing one (or holding another kind of control there) fails to build, naming it.
namespace {

enum class Kind { Control, Label, Button, Image, Input };

struct Part {
    std::string id;
    Kind kind;
};

struct ViewCase {
    const char* name;
    std::vector<Part> parts;                            // what the screen builds
    const char* missing;                                // left out in the faulty screen
    std::function<void(engine::Control& root)> bind;  // binds the view under the root
};

void Build(engine::Control& root, const Part& part, bool bare) {
    const Kind kind = bare ? Kind::Control : part.kind;
    if (kind == Kind::Label) root.Make<engine::Label>(part.id, engine::Rect{});
    else if (kind == Kind::Button) root.Make<engine::Button>(part.id, engine::Rect{});
    else if (kind == Kind::Image) root.Make<engine::Image>(part.id, engine::Rect{});
    else if (kind == Kind::Input) root.Make<engine::InputField>(part.id, engine::Rect{});
    else root.Make<engine::Control>(part.id);
}

const std::vector<Part> kTowerParts{
    {"tower/element", Kind::Button},      {"tower/element_count", Kind::Label}, {"tower/element_time", Kind::Label},
    {"tower/ad_element", Kind::Control},  {"tower/cube", Kind::Button},         {"tower/cube_count", Kind::Label},
    {"tower/cube_time", Kind::Label},     {"tower/ad_cube", Kind::Control},
};

// The training panel's rows: per kind a label and its next-level line, per button id a button and its price.
std::vector<Part> TrainingParts() {
    std::vector<Part> parts;
    for (int kind = 0; kind < TrainningSystem::kKinds; ++kind) {
        parts.push_back({"train/label-" + std::to_string(kind), Kind::Label});
        parts.push_back({"train/next-" + std::to_string(kind), Kind::Label});
    }
    for (int id = 0; id < TrainningSystem::kButtons; ++id) {
        parts.push_back({"train/buy-" + std::to_string(id), Kind::Button});
        parts.push_back({"train/price-" + std::to_string(id), Kind::Label});
    }
    return parts;
}

// The soul panel's three slots, each its text, lock, frame, two dice and unlock offer.
std::vector<Part> SoulParts() {
    std::vector<Part> parts;
    for (int slot = 0; slot < Soul_adapter::kSlots; ++slot) {
        const std::string n = std::to_string(slot);
        parts.insert(parts.end(), {{"soul/slot-" + n, Kind::Label},
                                   {"soul/lock-" + n, Kind::Control},
                                   {"soul/frame-" + n, Kind::Image},
                                   {"soul/blue-" + n, Kind::Button},
                                   {"soul/red-" + n, Kind::Button},
                                   {"soul/unlock-" + n, Kind::Button}});
    }
    return parts;
}

// The home hub's figure and its four replay buttons.
const std::vector<Part> kHubParts{{"home/figure", Kind::Image},   {"home/story-1", Kind::Button},
                                  {"home/story-2", Kind::Button}, {"home/story-3", Kind::Button},
                                  {"home/story-4", Kind::Button}};

void BindHub(engine::Control& root) {
    engine::Flowchart tips;
    PlayerAdapter::Hub::Bind(root, tips);
}

// The creation panel's balance, name field and question, and each attribute's ×10 and MAX buttons.
std::vector<Part> CreationParts() {
    std::vector<Part> parts{{"create/redmana", Kind::Label},
                            {"create/name", Kind::Input},
                            {"create/confirm_text", Kind::Label}};
    for (int id = 0; id < StorySc::kAttributes; ++id) {
        parts.push_back({"create/limit10-" + std::to_string(id), Kind::Button});
        parts.push_back({"create/limitmax-" + std::to_string(id), Kind::Button});
    }
    return parts;
}

std::vector<Part> HomeParts() {
    std::vector<Part> parts;
    for (const char* id : PlayerAdapter::kLabelIds) parts.push_back({id, Kind::Label});
    return parts;
}

const ViewCase kCases[] = {
    {"TrainingLastPrice", TrainingParts(), "train/price-20", [](engine::Control& root) { TrainningView::Bind(root); }},
    {"TrainingNextLine", TrainingParts(), "train/next-3", [](engine::Control& root) { TrainningView::Bind(root); }},
    {"HomeAdvertPreview", HomeParts(), "home/ad_preview",
     [](engine::Control& root) { PlayerAdapter::Labels::Bind(root); }},
    {"HomeFigure", kHubParts, "home/figure", BindHub},
    {"HomeLastChapter", kHubParts, "home/story-4", BindHub},
    {"TowerStageButton", kTowerParts, "tower/cube", [](engine::Control& root) { TowerAttemptView::Bind(root); }},
    {"TowerCountdown", kTowerParts, "tower/element_time", [](engine::Control& root) { TowerAttemptView::Bind(root); }},
    {"OfflineRewardText", {{"offline/text", Kind::Label}, {"offline/panel", Kind::Control}}, "offline/text",
     [](engine::Control& root) { TimerStatView::Bind(root); }},
    {"OfflinePanel", {{"offline/text", Kind::Label}, {"offline/panel", Kind::Control}}, "offline/panel",
     [](engine::Control& root) { TimerStatView::Bind(root); }},
    {"StatusRedCrystals", {{"status/bluemana", Kind::Label}, {"status/redmana", Kind::Label}}, "status/redmana",
     [](engine::Control& root) { UI_adapterView::Bind(root); }},
    {"HomeSpeech", {{"home/speech", Kind::Label}}, "home/speech",
     [](engine::Control& root) { Player_dialogView::Bind(root); }},
    {"SoulFirstText", SoulParts(), "soul/slot-0", [](engine::Control& root) { Soul_adapter::View::Bind(root); }},
    {"SoulMiddleFrame", SoulParts(), "soul/frame-1", [](engine::Control& root) { Soul_adapter::View::Bind(root); }},
    {"SoulLastUnlock", SoulParts(), "soul/unlock-2", [](engine::Control& root) { Soul_adapter::View::Bind(root); }},
    {"CreationNameField", CreationParts(), "create/name",
     [](engine::Control& root) { StorySc::CreationView::Bind(root); }},
    {"CreationLastMax", CreationParts(), "create/limitmax-5",
     [](engine::Control& root) { StorySc::CreationView::Bind(root); }},
    {"StorySkipQuestion", {{"story/skip", Kind::Button}, {"story/skip_ask", Kind::Control}}, "story/skip_ask",
     [](engine::Control& root) { StorySkip_butView::Bind(root); }},
};

class GrowthViewBinding : public ::testing::TestWithParam<ViewCase> {};

// The error's exact text, or "bound" when the bind went through.
std::string BindError(const ViewCase& c, engine::Control& root) {
    return BindMessage([&c, &root] { c.bind(root); });
}

// The message of a view missing control `id`.
std::string Missing(const std::string& id) { return "the screen has no control \"" + id + "\" for its view"; }

TEST_P(GrowthViewBinding, BindsTheWholeScreen) {
    engine::Control root("screen");
    for (const Part& part : GetParam().parts) Build(root, part, false);
    EXPECT_EQ(BindError(GetParam(), root), "bound");
}

TEST_P(GrowthViewBinding, AMissingControlFailsNamingIt) {
    engine::Control root("screen");
    for (const Part& part : GetParam().parts)
        if (part.id != GetParam().missing) Build(root, part, false);
    EXPECT_EQ(BindError(GetParam(), root), Missing(GetParam().missing));
}

INSTANTIATE_TEST_SUITE_P(GrowthAndTime, GrowthViewBinding, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

const ViewCase& CaseNamed(const std::string& name) {
    return *std::find_if(std::begin(kCases), std::end(kCases), [&name](const ViewCase& c) { return c.name == name; });
}

// A bare control under the id is no match where a button or a label belongs.
TEST(GrowthViewBinding, AControlOfAnotherKindFailsNamingIt) {
    engine::Control tower("screen");
    for (const Part& part : kTowerParts) Build(tower, part, part.id == "tower/element");
    EXPECT_EQ(BindError(CaseNamed("TowerStageButton"), tower), Missing("tower/element"));
    engine::Control home("home");
    home.Make<engine::Control>("home/speech");
    EXPECT_EQ(BindError(CaseNamed("HomeSpeech"), home), Missing("home/speech"));
}

TEST(GrowthViewBinding, TheStatusBarsPeriodIsOptional) {
    engine::Control root("screen");
    auto& blue = root.Make<engine::Label>("status/bluemana", engine::Rect{});
    root.Make<engine::Label>("status/redmana", engine::Rect{});
    const UI_adapterView without = UI_adapterView::Bind(root);
    EXPECT_EQ(&without.T_bluemana, &blue);
    EXPECT_EQ(without.timeSet, nullptr);
    auto& time = root.Make<engine::Label>("status/time", engine::Rect{});
    EXPECT_EQ(UI_adapterView::Bind(root).timeSet, &time);
}

}  // namespace
