#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/FlowchartArgs.h"
#include "engine/FlowchartData.h"

namespace engine {

class Button;
class Control;
class Image;
class Label;
class WriterAudio;

// Runs a screen's story flowchart: executes its named blocks step by step,
// types lines out into the screen's line label on scaled game time (with the
// writer's typing sound), waits for the "next" tap and for answers, calls the
// operations the screen registered, shows and hides panels by id, sets the
// portrait, the backdrop and the music; lines pass the screen's text filter. Executing a block while others run
// starts it beside them; only one of them talks at a time (docs/STORY.md).
// It shares the flowchart data with its executions, owns their state and the
// operation table; the controls it is given belong to the screen.
class Flowchart : public Component {
public:
    using Operation = std::function<void(const FlowchartArgs&)>;
    using MusicPlayer = std::function<void(const std::string& track)>;
    using TextFilter = std::function<std::string(const std::string& text)>;

    // A block runs inside at most this many blocks it was called from ("run").
    static constexpr std::size_t kMaxRunDepth = 32;
    // Steps that take no time run this many in one frame at most, so a loop of jumps never freezes the game.
    static constexpr int kStepsPerFrame = 256;

    // The screen's controls the story shows in; each may be left out.
    struct View {
        Label* speaker = nullptr;
        Label* line = nullptr;
        Image* portrait = nullptr;
        Image* backdrop = nullptr;
        Control* next = nullptr;        // a tap finishes the typing line, or goes on
        std::vector<Button*> answers;   // the choice buttons, in answer order
        Control* panels = nullptr;      // where show and hide look for ids; the current screen when none
    };

    Flowchart() = default;
    explicit Flowchart(std::shared_ptr<const FlowchartData> data) : data_(std::move(data)) {}
    ~Flowchart() override;

    // Finds the screen's typing sound when none was given.
    void OnOpen() override;

    // Stops every block, then uses these blocks.
    void SetData(std::shared_ptr<const FlowchartData> data);
    bool HasBlock(std::string_view name) const { return data_ && data_->Find(name); }
    const std::shared_ptr<const FlowchartData>& Data() const { return data_; }
    // Takes the controls and hooks the next control and the answer buttons to this flowchart.
    void SetView(View view);
    void SetWriterAudio(WriterAudio* writer) { writer_ = writer; }
    void SetMusicPlayer(MusicPlayer player) { music_ = std::move(player); }
    // Rewrites each line's text before it is typed (the story screen puts the player's name in).
    void SetTextFilter(TextFilter filter) { filter_ = std::move(filter); }
    // Offers an operation that "call" steps can name; a later one of the same name replaces it.
    void RegisterOperation(const std::string& name, Operation operation);
    bool Offers(std::string_view name) const { return operations_.find(name) != operations_.end(); }

    // Starts a block beside any that run; false (and a log line) when there is no such block.
    bool ExecuteBlock(const std::string& name);
    void StopAllBlocks();
    bool IsRunning() const { return !executions_.empty(); }
    // True while some execution is in that block or in a block it ran.
    bool IsRunning(std::string_view block) const;

    // The block the skip control goes to.
    void SetSkipTarget(std::string block) { skipTarget_ = std::move(block); }
    const std::string& SkipTarget() const { return skipTarget_; }
    // Stops every block, then executes the skip target, if one is set.
    void Skip();

    // The player taps "next": finishes a typing line at once, or goes on after a shown one.
    void Next();
    // The player picks an answer (0 is the first) of the choice on screen.
    void Choose(std::size_t answer);

    bool IsTyping() const;
    bool WaitsForNext() const;
    bool WaitsForChoice() const;

    // Typing speed on scaled game time; 0 shows each line whole at once.
    double charactersPerSecond = 30;

private:
    enum class Hold { None, Typing, Next, Choice };
    struct Frame {
        const FlowchartBlock* block;
        std::size_t step;
    };
    // One executing block with the blocks it ran, and what it waits for.
    struct Execution {
        std::shared_ptr<const FlowchartData> data;
        std::vector<Frame> stack;
        bool alive = true;
        Hold hold = Hold::None;
        const FlowchartStep* held = nullptr;   // the line or choice on screen
        std::string text;                      // the line as shown, after the text filter
        std::size_t shown = 0, total = 0;
        double lineStart = 0;
        std::uint64_t lineNumber = 0;
    };
    using ExecutionPtr = std::shared_ptr<Execution>;

    Sequence Proceed(ExecutionPtr execution);
    Sequence TypeLine(ExecutionPtr execution, std::uint64_t lineNumber);
    const FlowchartStep* Current(Execution& execution);
    // Goes to a block (`call`: runs it, then comes back); false when the execution had to stop.
    bool Jump(Execution& execution, const FlowchartStep& from, const std::string& block, bool call);
    bool BeginLine(const ExecutionPtr& execution, const FlowchartStep& step);
    bool OfferChoice(const ExecutionPtr& execution, const FlowchartStep& step);
    void FinishLine(Execution& execution);
    void Perform(const Execution& execution, const FlowchartStep& step);
    void CallOperation(const Execution& execution, const FlowchartStep& step);
    void ShowPanel(const Execution& execution, const FlowchartStep& step, bool shown);
    void ShowPortrait(const FlowchartStep& step);
    void SetBackdrop(const std::string& picture);
    // Takes the line box for an execution; the one that held it ends.
    void TakeBox(const ExecutionPtr& execution);
    void HideAnswers();
    void End(const Execution& execution);
    ExecutionPtr BoxHolder() const;
    void Warn(const Execution& execution, const FlowchartStep* step, const std::string& message);

    std::shared_ptr<const FlowchartData> data_;
    std::vector<ExecutionPtr> executions_;
    std::weak_ptr<Execution> box_;
    View view_;
    WriterAudio* writer_ = nullptr;
    MusicPlayer music_;
    TextFilter filter_;
    std::map<std::string, Operation, std::less<>> operations_;
    std::map<std::string, std::string, std::less<>> portraits_;   // the last portrait of each speaker
    std::string skipTarget_;
    // Listeners hooked to the view hold this weakly: none acts after the flowchart or its view is gone.
    std::shared_ptr<Flowchart*> hooks_;
};

}  // namespace engine
