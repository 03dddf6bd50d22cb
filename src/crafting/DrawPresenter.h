#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "content/MagicMaterial.h"
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Control;
class Label;
}  // namespace engine
class CompoundManager;
class CreateMagic_animSFX;

// Presents a crafting run to the player. The draws themselves are decided and
// saved at once by the controller; this shows each one when the animation
// reveals it (its name in its class colour, whether it is new, its class, its
// MP cost and power, and the description or the conversion message in the controller's labels) and
// moves the run on when the player taps: the controller's Continue. With the
// skip switch on, the whole run is drawn at once with no animation. After a
// ten-draw run a summary lists every result with new skills marked. It holds
// the controller, the animation's sound object (the receiver of the reveal
// event) and its view, bound when the screen is built.
class DrawPresenter : public engine::Component {
public:
    static constexpr const char* kRevealOperation = "ShowResult";
    static constexpr std::size_t kSummaryRows = 10;

    // One draw of the run: the skill and whether the player did not own it before.
    struct Result {
        const MagicMaterial* skill;
        bool newSkill;
    };

    // The controls the presenter drives; the summary's rows are all bound, none left empty.
    struct View {
        // Lies over the screen for the whole run so nothing under it can be tapped; shaded while a result shows.
        engine::Control& runLayer;
        engine::Control& resultCard;
        engine::Label& resultMark;
        engine::Label& resultClass;
        // The drawn skill's MP cost and power (SkillFigures).
        engine::Label& resultFigures;
        engine::Label& resultCount;
        engine::Button& continueButton;
        engine::Control& summary;
        std::array<engine::Label*, kSummaryRows> summaryClasses;
        std::array<engine::Label*, kSummaryRows> summaryNames;
        std::array<engine::Label*, kSummaryRows> summaryNotes;
        engine::Button& skipButton;

        // The crafting screen's run layer, result card, summary and skip switch under `root`.
        static View Bind(engine::Control& root);
    };

    DrawPresenter(CompoundManager& manager, CreateMagic_animSFX& sound);

    // Once, when the screen is built, before it opens.
    void Bind(const View& view) { view_.emplace(view); }
    const View& Controls() const { return view_.value(); }

    engine::Color layerShade;

    // A draw control: starts a run of `draws`, animated or, with the skip switch on, all at once.
    void Start(int draws);
    // The controller made and saved a draw.
    void Record(bool newSkill);
    // The animation's reveal: the latest draw is shown until the player taps on.
    void Reveal();
    // The player's tap on the result: the next draw, the end of the run, or closing a result already final.
    void Next();
    void CloseSummary();
    void SetSkip(bool on);
    bool Skip() const { return skip_; }
    bool Running() const { return phase_ != Phase::Idle; }
    const std::vector<Result>& Results() const { return results_; }

    // The colour of a skill class's name, 1..5; a skill of no class (0) in plain text colour.
    static engine::Color ClassColor(int magicClass);
    // What a duplicate of the skill turned into, or "已擁有" when it gives nothing.
    static std::string GainText(const MagicMaterial& skill);
    // A skill's class as the summary tags it ("第3階"), empty for a skill of no class.
    static std::string ClassTag(const MagicMaterial& skill);
    // The class, element and kind of a skill in one line.
    static std::string ClassLine(const MagicMaterial& skill);

private:
    enum class Phase { Idle, Drawing, Shown, Final, Summary };

    void RunAtOnce();
    void ShowResult(const Result& result, bool final);
    void EndRun();
    void FillSummary();
    void ShowLayer(bool shown, bool shaded);

    CompoundManager& manager_;
    CreateMagic_animSFX& sound_;
    std::vector<Result> results_;
    int runLength_ = 0;
    bool skip_ = false;
    Phase phase_ = Phase::Idle;
    std::optional<View> view_;
};
