#include "content/StoryLoader.h"

#include <algorithm>

#include "engine/FlowchartReader.h"
#include "engine/LineBreaker.h"
#include "engine/RichText.h"
#include "engine/Utf8.h"

namespace {

using engine::FlowchartStep;
using engine::FlowchartStepKind;
using Arg = StoryRequirements::Arg;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string At(const engine::FlowchartData& data, const engine::FlowchartBlock& block, const FlowchartStep& step) {
    return data.source + ": block " + Quoted(block.name) + " line " + std::to_string(step.line) + ": ";
}

// "(whole number, block name)" for messages; "(block name, ...)" when the last may repeat.
std::string Signature(const std::vector<Arg>& args, bool lastRepeats = false) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + std::string(StoryRequirements::ArgName(args[i]));
    return out + (lastRepeats ? ", ...)" : ")");
}

// The argument kind wanted at `index`: past the end, the repeating last one.
Arg Wanted(const StoryRequirements::Operation& op, std::size_t index) {
    return op.args[std::min(index, op.args.size() - 1)];
}

// Never answers Block: a parsed value is only a text, and whether that text names a block depends
// on what the operation wants.
Arg KindOf(const engine::FlowchartArgs::Value& value) {
    if (std::holds_alternative<bool>(value)) return Arg::Bool;
    if (std::holds_alternative<int>(value)) return Arg::Int;
    return Arg::Text;
}

// The order of the arguments matters: a Text given where a Block is wanted fits, but not the
// reverse. CheckCall looks the block up afterwards.
bool Fits(Arg wanted, Arg given) { return wanted == given || (wanted == Arg::Block && given == Arg::Text); }

// A fault when the text needs more rows than the box holds.
std::optional<std::string> BoxFault(std::string_view text, const StoryRequirements::TextBox& box) {
    const std::size_t rows = StoryLoader::Rows(text, box.columns);
    if (rows <= static_cast<std::size_t>(box.rows)) return std::nullopt;
    // A one-row box gives a plain limit instead of a row count: a speaker that overflows its 8
    // columns is reported as "longer than 8 characters".
    if (box.rows == 1) return "longer than " + std::to_string(box.columns) + " characters";
    return "needs " + std::to_string(rows) + " rows of " + std::to_string(box.columns) + " characters; the box holds " +
           std::to_string(box.rows);
}

// Pictures are named relative to the content folder and never leave it.
bool InsideContent(const std::string& picture) {
    // An empty name means the step sets no picture, which is no fault.
    if (picture.empty()) return true;
    const std::filesystem::path path(picture);
    // The leading slash is tested separately because on Windows a path such as "/a.png" has no
    // drive and so is not absolute.
    if (path.is_absolute() || picture.front() == '/') return false;
    // Compares whole path parts, so "a..b.png" passes, while "a/../b.png" is refused even though
    // it would end up inside the folder.
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

std::size_t StoryLoader::Rows(std::string_view text, int columns) {
    // Every character counts full width: Chinese is, and Latin is narrower, so a text that passes fits.
    engine::LineBreaker breaker([](std::string_view piece) { return static_cast<float>(engine::Utf8::Length(piece)); });
    // The breaker measures in characters, not pixels, so the column count serves directly as the
    // width limit.
    return breaker.Layout(engine::RichText::Parse(text, engine::Color{}), static_cast<float>(columns)).size();
}

// Works from left to right and cuts off what it has copied, so inserted text is never searched
// again. "Hi {name}!" becomes "Hi ", twelve W's and "!": each placeholder of 6 characters grows to
// 12.
std::string StoryLoader::WithLongestName(std::string_view text) {
    const std::string_view placeholder = StoryRequirements::kNamePlaceholder;
    const std::string longest(StoryRequirements::kNameLength, 'W');
    std::string out;
    for (std::size_t at = text.find(placeholder); at != std::string_view::npos; at = text.find(placeholder)) {
        out.append(text.substr(0, at)).append(longest);
        text.remove_prefix(at + placeholder.size());
    }
    return out.append(text);
}

StoryLoader::Result StoryLoader::ReadText(std::string_view fileName, std::string_view text, Texts texts) {
    Result result;
    const std::string where = "story/" + std::string(fileName);
    // The lookup wants the bare file name, such as "home.json"; the "story/" prefix is only for
    // messages.
    const StoryRequirements::File* needs = StoryRequirements::Find(fileName);
    if (!needs) {
        result.faults.push_back(where + ": not a story file of any screen");
        return result;
    }
    // The reader adds its own faults to the same list. Without data there are no blocks to check,
    // so those faults are returned alone.
    std::optional<engine::FlowchartData> data = engine::FlowchartReader::Read(text, where, result.faults);
    if (!data) return result;
    for (std::string_view block : needs->blocks)
        if (!data->Find(block))
            result.faults.push_back(where + ": no block " + Quoted(block) + " (" + std::string(needs->screen) +
                                    " executes it)");
    for (const engine::FlowchartBlock* block : data->InFileOrder())
        for (const FlowchartStep& step : block->steps) CheckStep(*data, *block, step, *needs, texts, result.faults);
    // The move must come after both loops, which still read the blocks through `data`. A single
    // fault from the reader or the checks leaves result.data null, so callers can test that
    // pointer alone.
    if (result.faults.empty()) result.data = std::make_shared<const engine::FlowchartData>(std::move(*data));
    return result;
}

void StoryLoader::CheckStep(const engine::FlowchartData& data, const engine::FlowchartBlock& block,
                            const FlowchartStep& step, const StoryRequirements::File& needs, Texts texts,
                            std::vector<std::string>& faults) {
    const std::string at = At(data, block, step);
    // Only the spelling of the path is judged here, for every kind of step, so ReadText needs no
    // content folder.
    for (auto [field, picture] : {std::pair{"portrait", &step.portrait}, std::pair{"backdrop", &step.backdrop}})
        if (!InsideContent(*picture))
            faults.push_back(at + "field " + Quoted(field) + ": " + *picture + " is not a path inside the content folder");
    switch (step.kind) {
        case FlowchartStepKind::Say:
            // Unmeasured skips the box checks alone; calls, music names and picture paths are
            // still held to the table.
            if (texts == Texts::Unmeasured) break;
            if (auto fault = BoxFault(step.speaker, needs.speaker)) faults.push_back(at + "field \"say\": " + *fault);
            // Only the spoken line has its placeholders widened; the speaker and the answers are
            // measured as written.
            if (auto fault = BoxFault(WithLongestName(step.text), needs.line)) faults.push_back(at + "field \"text\": " + *fault);
            break;
        case FlowchartStepKind::Choice:
            if (texts == Texts::Unmeasured) break;
            for (std::size_t i = 0; i < step.answers.size(); ++i)
                if (auto fault = BoxFault(step.answers[i].text, needs.answer))
                    faults.push_back(at + "field \"choice\": answer " + std::to_string(i + 1) + ": " + *fault);
            break;
        case FlowchartStepKind::Call: CheckCall(data, step, needs, at, faults); break;
        case FlowchartStepKind::Music: {
            const auto& names = StoryRequirements::MusicNames();
            if (std::find(names.begin(), names.end(), step.name) == names.end()) {
                std::string list;
                for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
                faults.push_back(at + "field \"music\": no music " + Quoted(step.name) + "; one of " + list);
            }
            break;
        }
        default: break;
    }
}

void StoryLoader::CheckCall(const engine::FlowchartData& data, const FlowchartStep& step,
                            const StoryRequirements::File& needs, const std::string& at,
                            std::vector<std::string>& faults) {
    auto offered = std::find_if(needs.operations.begin(), needs.operations.end(),
                                [&](const StoryRequirements::Operation& op) { return op.name == step.name; });
    if (offered == needs.operations.end()) {
        faults.push_back(at + "field \"call\": " + std::string(needs.screen) + " offers no operation " + Quoted(step.name));
        return;
    }
    std::vector<Arg> given;
    for (const auto& value : step.args) given.push_back(KindOf(value));
    bool matches = offered->lastRepeats ? given.size() >= offered->args.size() : given.size() == offered->args.size();
    for (std::size_t i = 0; matches && i < given.size(); ++i) matches = Fits(Wanted(*offered, i), given[i]);
    if (!matches) {
        faults.push_back(at + "field \"args\": " + Quoted(step.name) + " takes " +
                         Signature(offered->args, offered->lastRepeats) + ", not " + Signature(given));
        return;
    }
    for (std::size_t i = 0; i < given.size(); ++i)
        if (Wanted(*offered, i) == Arg::Block && !data.Find(step.args.Text(i)))
            faults.push_back(at + "field \"args\": argument " + std::to_string(i + 1) + ": no block " +
                             Quoted(step.args.Text(i)));
}

std::vector<StoryCheckRecord::Picture> StoryLoader::NamedPictures(const engine::FlowchartData& data) {
    std::vector<StoryCheckRecord::Picture> named;
    for (const engine::FlowchartBlock* block : data.InFileOrder())
        for (const FlowchartStep& step : block->steps)
            for (auto [field, picture] : {std::pair{"portrait", &step.portrait}, std::pair{"backdrop", &step.backdrop}})
                if (!picture->empty() && InsideContent(*picture))
                    named.push_back({At(data, *block, step) + "field " + Quoted(field) + ": ", *picture});
    return named;
}

void StoryLoader::CheckPictures(const std::vector<StoryCheckRecord::Picture>& named, PictureChecker& pictures,
                                std::vector<std::string>& faults) {
    for (const StoryCheckRecord::Picture& p : named) {
        const PictureChecker::Verdict verdict = pictures.Check(p.picture);
        if (verdict != PictureChecker::Verdict::Fine) faults.push_back(p.at + PictureChecker::Fault(verdict, p.picture));
    }
}
