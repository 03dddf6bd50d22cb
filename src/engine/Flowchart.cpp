#include "engine/Flowchart.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/WriterAudio.h"

namespace engine {

Flowchart::~Flowchart() {
    // The sequences' frames hold executions; end them before the members go.
    if (Attached()) StopAllSequences();
}

void Flowchart::OnOpen() {
    if (!writer_) writer_ = GetEngine().Find<WriterAudio>();
}

void Flowchart::SetData(std::shared_ptr<const FlowchartData> data) {
    StopAllBlocks();
    // Running executions hold their own reference to the old data, so block and step pointers stay
    // valid even when an operation swaps the data from inside a step.
    data_ = std::move(data);
}

void Flowchart::SetView(View view) {
    HideAnswers();   // the buttons of the view given before
    view_ = std::move(view);
    // Dropping the previous pointer disarms the listeners of an earlier view, so a button given
    // twice does not advance the story twice on one tap.
    hooks_ = std::make_shared<Flowchart*>(this);
    std::weak_ptr<Flowchart*> hooks = hooks_;
    auto onNext = [hooks] {
        if (auto self = hooks.lock()) (*self)->Next();
    };
    if (auto* button = dynamic_cast<Button*>(view_.next)) button->AddListener(onNext);
    else if (view_.next) view_.next->onTap = onNext;
    // The index counts empty slots too, so it always matches the answer's position: with buttons
    // {a, null, b}, b picks answer 2 and answer 1 has no button.
    for (std::size_t i = 0; i < view_.answers.size(); ++i) {
        if (!view_.answers[i]) continue;
        view_.answers[i]->AddListener([hooks, i] {
            if (auto self = hooks.lock()) (*self)->Choose(i);
        });
    }
    HideAnswers();
}

void Flowchart::RegisterOperation(const std::string& name, Operation operation) {
    operations_[name] = std::move(operation);
}

bool Flowchart::ExecuteBlock(const std::string& name) {
    if (!Attached()) return false;
    const FlowchartBlock* block = data_ ? data_->Find(name) : nullptr;
    if (!block) {
        GetEngine().GetLog().Write("flowchart " + (data_ ? data_->source : std::string("(no data)")) +
                                   ": no block \"" + name + "\"");
        return false;
    }
    auto execution = std::make_shared<Execution>();
    execution->data = data_;
    execution->stack.push_back({block, 0});
    // Listed before its sequence starts, because End acts only on executions it finds here; an
    // unlisted one would stay alive.
    executions_.push_back(execution);
    StartSequence(Proceed(execution));
    return true;
}

void Flowchart::StopAllBlocks() {
    // Marked first: a block stopped from inside one of its own operations ends as that returns.
    auto running = std::exchange(executions_, {});
    for (const ExecutionPtr& execution : running) execution->alive = false;
    box_.reset();
    HideAnswers();
    if (Attached()) StopAllSequences();
}

// Looks at every frame, not just the top one. A block that ran another still counts as running,
// while one left through a goto or an answer has had its frame replaced and does not.
bool Flowchart::IsRunning(std::string_view block) const {
    return std::any_of(executions_.begin(), executions_.end(), [block](const ExecutionPtr& e) {
        return std::any_of(e->stack.begin(), e->stack.end(), [block](const Frame& f) { return f.block->name == block; });
    });
}

void Flowchart::Skip() {
    StopAllBlocks();
    if (!skipTarget_.empty()) ExecuteBlock(skipTarget_);
}

// A sequence's own pointer can keep an ended execution in memory, so a successful lock is not
// enough and the alive flag is tested as well.
Flowchart::ExecutionPtr Flowchart::BoxHolder() const {
    ExecutionPtr holder = box_.lock();
    return holder && holder->alive ? holder : nullptr;
}

bool Flowchart::IsTyping() const {
    ExecutionPtr holder = BoxHolder();
    return holder && holder->hold == Hold::Typing;
}

bool Flowchart::WaitsForNext() const {
    ExecutionPtr holder = BoxHolder();
    return holder && holder->hold == Hold::Next;
}

bool Flowchart::WaitsForChoice() const {
    ExecutionPtr holder = BoxHolder();
    return holder && holder->hold == Hold::Choice;
}

void Flowchart::Next() {
    ExecutionPtr holder = BoxHolder();
    if (!holder) return;
    if (holder->hold == Hold::Typing) {
        FinishLine(*holder);
    } else if (holder->hold == Hold::Next) {
        // Cleared before the sequence starts, so a second tap finds nothing to continue and cannot
        // start two Proceed sequences for one execution. The step is advanced here because Proceed
        // returned while still on the spoken line.
        holder->hold = Hold::None;
        ++holder->stack.back().step;
        StartSequence(Proceed(holder));
    }
}

void Flowchart::Choose(std::size_t answer) {
    ExecutionPtr holder = BoxHolder();
    if (!holder || holder->hold != Hold::Choice || answer >= holder->held->answers.size()) return;
    // Refers into the data the execution owns, so it survives the clearing of held below.
    const FlowchartStep& choice = *holder->held;
    holder->hold = Hold::None;
    holder->held = nullptr;
    HideAnswers();
    // The answer's target replaces only the top frame. If the choice was in a block started by a
    // run step, the caller below resumes once the target ends.
    if (Jump(*holder, choice, choice.answers[answer].target, false)) StartSequence(Proceed(holder));
}

Sequence Flowchart::Proceed(ExecutionPtr execution) {
    int instantSteps = 0;
    // An operation may stop this execution (or all): the loop ends before another of its steps runs.
    while (execution->alive) {
        const FlowchartStep* step = Current(*execution);
        if (!step) {
            End(*execution);
            co_return;
        }
        // The 257th instant step is not performed at once: the sequence yields a frame, then the
        // loop tests alive and looks the step up again, since either may have changed meanwhile.
        if (++instantSteps > kStepsPerFrame) {
            instantSteps = 0;
            co_await NextFrame{};
            continue;
        }
        switch (step->kind) {
            case FlowchartStepKind::Say:
                if (BeginLine(execution, *step)) co_return;  // Next() goes on
                break;
            case FlowchartStepKind::Choice:
                if (!OfferChoice(execution, *step)) End(*execution);
                co_return;  // Choose() goes on
            case FlowchartStepKind::Wait:
                co_await Wait{step->seconds};
                instantSteps = 0;
                break;
            case FlowchartStepKind::Goto:
            case FlowchartStepKind::Run:
                if (!Jump(*execution, *step, step->name, step->kind == FlowchartStepKind::Run)) co_return;
                // Skips the increment below, because the new frame already stands at step 0 and
                // its first step would be lost.
                continue;
            default:
                Perform(*execution, *step);
                break;
        }
        // Stopping an execution leaves its stack in place, so this is valid even when the
        // operation just performed ended it; the loop condition then exits.
        ++execution->stack.back().step;
    }
}

// Drops finished frames until one has a step left, which also handles empty blocks. If A runs a
// one-step B from step 0, B's frame is popped at step 1 and A moves on to step 1. Null means the
// whole execution is done.
const FlowchartStep* Flowchart::Current(Execution& execution) {
    while (!execution.stack.empty()) {
        const Frame& top = execution.stack.back();
        if (top.step < top.block->steps.size()) return &top.block->steps[top.step];
        execution.stack.pop_back();
        if (!execution.stack.empty()) ++execution.stack.back().step;  // past the run step
    }
    return nullptr;
}

// Looks the name up in the execution's own data, not data_. A run pushes a frame and is bound by
// the depth limit; a goto swaps the top frame, so endless gotos never deepen the stack. On failure
// the execution has already been ended, and callers must not proceed with it.
bool Flowchart::Jump(Execution& execution, const FlowchartStep& from, const std::string& name, bool call) {
    const FlowchartBlock* block = execution.data->Find(name);
    if (!block || (call && execution.stack.size() >= kMaxRunDepth)) {
        Warn(execution, &from,
             block ? "runs blocks deeper than " + std::to_string(kMaxRunDepth) + "; it stops"
                   : "no block \"" + name + "\"; it stops");
        End(execution);
        return false;
    }
    if (call) execution.stack.push_back({block, 0});
    else execution.stack.back() = {block, 0};
    return true;
}

bool Flowchart::BeginLine(const ExecutionPtr& execution, const FlowchartStep& step) {
    if (!view_.line) {
        Warn(*execution, &step, "no line label; the line is skipped");
        return false;
    }
    // Comes before any control is changed, so the previous talker has ended and its answer buttons
    // are hidden by the time the new line appears.
    TakeBox(execution);
    if (view_.speaker) view_.speaker->SetText(step.speaker);
    ShowPortrait(step);
    if (!step.backdrop.empty()) SetBackdrop(step.backdrop);
    execution->held = &step;
    execution->hold = Hold::Typing;
    execution->text = filter_ ? filter_(step.text) : step.text;
    execution->shown = 0;
    // Counted after the filter, as the typed text can differ in length from the step's.
    execution->total = RichText::VisibleLength(execution->text);
    execution->lineStart = GetEngine().Time().time;
    // Tells an older TypeLine, perhaps still in its wait after a quick tap, that its line is over;
    // hold alone would read Typing again for the new line.
    ++execution->lineNumber;
    if (charactersPerSecond <= 0 || execution->total == 0) {
        FinishLine(*execution);
        return true;
    }
    view_.line->SetText("");
    StartSequence(TypeLine(execution, execution->lineNumber));
    return true;
}

Sequence Flowchart::TypeLine(ExecutionPtr execution, std::uint64_t lineNumber) {
    auto stillTyping = [&] {
        return execution->alive && execution->lineNumber == lineNumber && execution->hold == Hold::Typing;
    };
    while (stillTyping()) {
        if (charactersPerSecond <= 0 || !view_.line) {
            FinishLine(*execution);
            co_return;
        }
        co_await Wait{1.0 / charactersPerSecond};
        if (!stillTyping()) co_return;
        if (!view_.line) continue;
        const double elapsed = GetEngine().Time().time - execution->lineStart;
        // A hair over the frame's sum, so 1/60-second steps that add up to a character's time count it.
        const auto due = std::min(execution->total, static_cast<std::size_t>(std::floor(elapsed * charactersPerSecond + 1e-6)));
        if (due > execution->shown) {
            execution->shown = due;
            // The typed part is only for the eye; the whole line is shown when it ends.
            if (!GetEngine().Unobserved()) view_.line->SetText(RichText::Prefix(execution->text, due));
            if (writer_) writer_->Type();
        }
        if (execution->shown >= execution->total) FinishLine(*execution);
    }
}

void Flowchart::FinishLine(Execution& execution) {
    execution.shown = execution.total;
    // Leaving Typing also makes a waiting TypeLine quit, so it cannot overwrite the full text with
    // a shorter prefix.
    execution.hold = Hold::Next;
    if (view_.line) view_.line->SetText(execution.text);
}

bool Flowchart::OfferChoice(const ExecutionPtr& execution, const FlowchartStep& step) {
    std::size_t buttons = 0;
    for (Button* b : view_.answers) buttons += b != nullptr;
    if (buttons == 0) {
        Warn(*execution, &step, "no answer buttons; the block stops");
        return false;
    }
    if (buttons < step.answers.size())
        Warn(*execution, &step, "only " + std::to_string(buttons) + " answer buttons for " +
                                    std::to_string(step.answers.size()) + " answers");
    TakeBox(execution);
    execution->held = &step;
    execution->hold = Hold::Choice;
    for (std::size_t i = 0; i < view_.answers.size(); ++i) {
        Button* button = view_.answers[i];
        if (!button) continue;
        if (i < step.answers.size()) button->SetCaption(step.answers[i].text);
        // With four buttons and two answers, buttons 0 and 1 show and the others are hidden,
        // including any left over from an earlier choice.
        button->SetVisible(i < step.answers.size());
    }
    return true;
}

void Flowchart::TakeBox(const ExecutionPtr& execution) {
    ExecutionPtr holder = BoxHolder();
    // A holder that is between lines, for example in a wait step, merely loses the box and keeps
    // running; only one that is typing or waiting for the player is ended.
    if (holder && holder != execution && holder->hold != Hold::None) {
        Warn(*holder, holder->held, "another block talks; this one stops");
        if (holder->hold == Hold::Choice) HideAnswers();
        End(*holder);
    }
    box_ = execution;
}

void Flowchart::HideAnswers() {
    for (Button* button : view_.answers)
        if (button) button->SetVisible(false);
}

void Flowchart::End(const Execution& execution) {
    // Copied out first: the vector may hold the last reference to the execution.
    auto it = std::find_if(executions_.begin(), executions_.end(), [&](const ExecutionPtr& e) { return e.get() == &execution; });
    // Ending an execution twice is harmless: the second call finds nothing.
    if (it == executions_.end()) return;
    ExecutionPtr ending = *it;
    executions_.erase(it);
    ending->alive = false;
    // Another execution may have taken the box since, and it must keep it.
    if (box_.lock() == ending) box_.reset();
}

void Flowchart::Perform(const Execution& execution, const FlowchartStep& step) {
    switch (step.kind) {
        case FlowchartStepKind::Call: CallOperation(execution, step); break;
        case FlowchartStepKind::Show: ShowPanel(execution, step, true); break;
        case FlowchartStepKind::Hide: ShowPanel(execution, step, false); break;
        case FlowchartStepKind::Backdrop: SetBackdrop(step.backdrop); break;
        case FlowchartStepKind::Music:
            if (music_) music_(step.name);
            break;
        default: break;
    }
}

void Flowchart::CallOperation(const Execution& execution, const FlowchartStep& step) {
    auto it = operations_.find(step.name);
    if (it == operations_.end()) {
        Warn(execution, &step, "no operation \"" + step.name + "\"");
        return;
    }
    // A copy: the operation may register operations, replacing itself.
    Operation operation = it->second;
    operation(step.args);
}

void Flowchart::ShowPanel(const Execution& execution, const FlowchartStep& step, bool shown) {
    Control* root = view_.panels;
    if (!root && GetEngine().CurrentScene()) root = &GetEngine().CurrentScene()->Root();
    Control* panel = root ? root->Find(step.name) : nullptr;
    if (!panel) {
        Warn(execution, &step, "no control \"" + step.name + "\"");
        return;
    }
    panel->SetVisible(shown);
}

void Flowchart::ShowPortrait(const FlowchartStep& step) {
    // Remembered even without a portrait control, so a view set later can show it. If A speaks
    // with a picture, then B without one, then A without one, the portrait shows A's picture,
    // hides, and shows A's picture again.
    if (!step.portrait.empty()) portraits_[step.speaker] = step.portrait;
    if (!view_.portrait) return;
    auto known = portraits_.find(step.speaker);
    if (known == portraits_.end()) {
        view_.portrait->SetVisible(false);
        return;
    }
    view_.portrait->SetSource(known->second);
    view_.portrait->SetVisible(true);
}

void Flowchart::SetBackdrop(const std::string& picture) {
    if (view_.backdrop) view_.backdrop->SetSource(picture);
}

void Flowchart::Warn(const Execution& execution, const FlowchartStep* step, const std::string& message) {
    std::string where = "flowchart " + execution.data->source;
    if (!execution.stack.empty()) where += " block \"" + execution.stack.back().block->name + "\"";
    if (step) where += " line " + std::to_string(step->line);
    GetEngine().GetLog().Write(where + ": " + message);
}

}  // namespace engine
