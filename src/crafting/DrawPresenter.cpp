#include "crafting/DrawPresenter.h"

#include <algorithm>
#include <string>

#include "content/MagicClass.h"
#include "crafting/CompoundManager.h"
#include "crafting/CreateMagic_animSFX.h"
#include "engine/Animator.h"
#include "engine/ViewBinding.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "equipment/SkillFigures.h"

namespace {

// Grey, green, blue, purple and gold as the classes rise, light enough to read on the dark cards.
constexpr engine::Color kClassColors[] = {
    engine::Color::Rgb(0xF2F4FA), engine::Color::Rgb(0xD5DBE6), engine::Color::Rgb(0x6EE07F),
    engine::Color::Rgb(0x5CB2FF), engine::Color::Rgb(0xC58CFF), engine::Color::Rgb(0xFFC93C),
};
constexpr engine::Color kSkipOn = engine::Color::Rgb(0x8C6A1E);
constexpr engine::Color kSkipOff = engine::Color::Rgb(0x2A3656);

constexpr const char* kNewMark = "<color=#FFD479>新魔法！</color>";
constexpr const char* kOwnedMark = "已擁有";
constexpr const char* kNext = "繼續";
constexpr const char* kDone = "確定";
// playAnimSound's ids for the one reveal of a run drawn at once.
constexpr int kNewSound = 2, kDuplicateSound = 3;

const char* KindName(magicSlot kind) {
    switch (kind) {
        case magicSlot::普攻: return "普通攻擊";
        case magicSlot::主動: return "主動魔法";
        case magicSlot::被動: return "被動魔法";
    }
    return "";
}

// The summary's labels of one kind, row 1 first: `suffix` after "craft/summary-N".
std::array<engine::Label*, DrawPresenter::kSummaryRows> SummaryColumn(engine::Control& root, const char* suffix) {
    std::array<engine::Label*, DrawPresenter::kSummaryRows> column{};
    for (std::size_t row = 0; row < column.size(); ++row)
        column[row] = &engine::BoundControl<engine::Label>(root, "craft/summary-" + std::to_string(row + 1) + suffix);
    return column;
}

}  // namespace

DrawPresenter::View DrawPresenter::View::Bind(engine::Control& root) {
    using engine::BoundControl;
    return {BoundControl<engine::Control>(root, "craft/run"),
            BoundControl<engine::Control>(root, "craft/result"),
            BoundControl<engine::Label>(root, "craft/result_new"),
            BoundControl<engine::Label>(root, "craft/result_class"),
            BoundControl<engine::Label>(root, "craft/result_figures"),
            BoundControl<engine::Label>(root, "craft/result_count"),
            BoundControl<engine::Button>(root, "craft/continue"),
            BoundControl<engine::Control>(root, "craft/summary"),
            SummaryColumn(root, "_class"),
            SummaryColumn(root, ""),
            SummaryColumn(root, "_note"),
            BoundControl<engine::Button>(root, "craft/skip")};
}

DrawPresenter::DrawPresenter(CompoundManager& manager, CreateMagic_animSFX& sound) : manager_(manager), sound_(sound) {
    // The binding captures this presenter, which must therefore live as long as the sound object
    // can still be called.
    sound_.Bind(kRevealOperation, [this] { Reveal(); });
}

engine::Color DrawPresenter::ClassColor(int magicClass) {
    // Entry 0 is the plain colour; clamping keeps other numbers inside the table, so 7 would take
    // class 5's colour.
    return kClassColors[std::clamp(magicClass, 0, 5)];
}

std::string DrawPresenter::GainText(const MagicMaterial& skill) {
    const int magicClass = MagicClass::Of(skill.magicId);
    if (magicClass == 0) return kOwnedMark;
    const MagicClass::Conversion& gain = MagicClass::ConversionOf(magicClass);
    std::string text = "<color=blue>+" + engine::NumberText::Grouped(gain.bluemana) + "</color> 瑪娜";
    if (gain.redmana > 0) text += "\n<color=red>+" + engine::NumberText::Grouped(gain.redmana) + "</color> 紅晶";
    return text;
}

std::string DrawPresenter::ClassTag(const MagicMaterial& skill) {
    const int magicClass = MagicClass::Of(skill.magicId);
    return magicClass > 0 ? "第" + std::to_string(magicClass) + "階" : "";
}

std::string DrawPresenter::ClassLine(const MagicMaterial& skill) {
    const std::string tag = ClassTag(skill);
    return (tag.empty() ? "" : tag + "　") + std::string(magicStateName(skill.mState)) + "屬性　" + KindName(skill.slotState);
}

void DrawPresenter::Start(int draws) {
    if (phase_ != Phase::Idle || !manager_.slotA || !manager_.slotB) return;
    results_.clear();
    runLength_ = draws;
    Controls().summary.SetVisible(false);
    Controls().resultCard.SetVisible(false);
    if (skip_) {
        RunAtOnce();
        return;
    }
    ShowLayer(true, false);
    phase_ = Phase::Drawing;
    // The controller switches the animation only for a run's later draws; the first one starts here.
    manager_.Controls().drawanim.Play(CompoundManager::kDrawState);
    manager_.StartCompound(draws);
}

void DrawPresenter::RunAtOnce() {
    // The phase is still Idle during these calls, so a reveal event arriving meanwhile shows
    // nothing.
    manager_.StartCompound(runLength_);
    while (manager_.Drawnumber > 0) manager_.Continue();
    // One more Continue follows the last draw, just as Next continues once more before it ends a
    // run.
    manager_.Continue();
    // With nothing recorded the phase is still Idle, so returning here leaves Start free to be
    // used again.
    if (results_.empty()) return;
    const bool anyNew = std::any_of(results_.begin(), results_.end(), [](const Result& r) { return r.newSkill; });
    // One sound stands for the whole run: a single new skill among ten draws is enough for the
    // new-skill effect.
    sound_.playAnimSound(anyNew ? kNewSound : kDuplicateSound);
    if (runLength_ > 1) {
        EndRun();
        return;
    }
    ShowLayer(true, true);
    ShowResult(results_.back(), true);
    // Final, not Shown: the controller has already been continued to its end, so the next tap must
    // only close the card.
    phase_ = Phase::Final;
}

void DrawPresenter::Record(bool newSkill) {
    // Only a pointer to the skill is kept, so the skill record must stay valid until the next
    // Start clears the list.
    if (manager_.ResultMagic) results_.push_back({manager_.ResultMagic, newSkill});
}

void DrawPresenter::Reveal() {
    if (phase_ != Phase::Drawing || results_.empty()) return;
    phase_ = Phase::Shown;
    ShowLayer(true, true);
    ShowResult(results_.back(), manager_.Drawnumber <= 0);
}

void DrawPresenter::ShowResult(const Result& result, bool final) {
    const View& v = Controls();
    manager_.Controls().ResultmagicName.color = ClassColor(MagicClass::Of(result.skill->magicId));
    v.resultMark.SetText(result.newSkill ? kNewMark : kOwnedMark);
    v.resultClass.SetText(ClassLine(*result.skill));
    v.resultFigures.SetText(SkillFigures::Line(*result.skill));
    v.resultCount.SetText(runLength_ > 1 ? "第 " + std::to_string(results_.size()) + " / " +
                                               std::to_string(runLength_) + " 次"
                                         : "");
    v.continueButton.SetCaption(final ? kDone : kNext);
    v.resultCard.SetVisible(true);
}

void DrawPresenter::Next() {
    if (phase_ == Phase::Final) {
        Controls().resultCard.SetVisible(false);
        ShowLayer(false, false);
        phase_ = Phase::Idle;
        return;
    }
    if (phase_ != Phase::Shown) return;
    Controls().resultCard.SetVisible(false);
    const bool last = manager_.Drawnumber <= 0;
    manager_.Continue();
    if (!last) {
        ShowLayer(true, false);
        phase_ = Phase::Drawing;
        return;
    }
    EndRun();
}

void DrawPresenter::EndRun() {
    if (runLength_ <= 1) {
        ShowLayer(false, false);
        phase_ = Phase::Idle;
        return;
    }
    FillSummary();
    ShowLayer(true, true);
    Controls().summary.SetVisible(true);
    phase_ = Phase::Summary;
}

void DrawPresenter::FillSummary() {
    const View& v = Controls();
    for (std::size_t row = 0; row < kSummaryRows; ++row) {
        engine::Label& tag = *v.summaryClasses[row];
        engine::Label& name = *v.summaryNames[row];
        engine::Label& note = *v.summaryNotes[row];
        const bool drawn = row < results_.size();
        for (engine::Label* label : {&tag, &name, &note}) label->SetVisible(drawn);
        if (!drawn) continue;
        const Result& result = results_[row];
        tag.color = name.color = ClassColor(MagicClass::Of(result.skill->magicId));
        tag.SetText(ClassTag(*result.skill));
        name.SetText(result.skill->Magicname);
        note.SetText(result.newSkill ? kNewMark : GainText(*result.skill));
    }
}

void DrawPresenter::CloseSummary() {
    if (phase_ != Phase::Summary) return;
    Controls().summary.SetVisible(false);
    ShowLayer(false, false);
    phase_ = Phase::Idle;
}

void DrawPresenter::SetSkip(bool on) {
    skip_ = on;
    engine::Button& skip = Controls().skipButton;
    skip.SetCaption(on ? "略過動畫：開" : "略過動畫：關");
    skip.tint = on ? kSkipOn : kSkipOff;
    skip.MarkDirty();
}

void DrawPresenter::ShowLayer(bool shown, bool shaded) {
    engine::Control& layer = Controls().runLayer;
    layer.fill = shaded ? layerShade : engine::Color{0, 0, 0, 0};
    layer.SetVisible(shown);
    layer.MarkDirty();
}
