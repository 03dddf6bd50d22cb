#include "engine/FlowchartReader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <set>

namespace engine {

namespace {

using Fault = std::optional<std::string>;

// Hands the text to the JSON parser one character at a time and counts the
// line breaks it has read, so the parser's callback knows where it stands.
class LineCountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Lives outside the iterators, which hold only a pointer to it: the parser may copy them, and
    // the copies must still add to one count.
    struct Position {
        int line = 1;
        char last = 0;   // the character read last
    };

    LineCountingIterator(const char* at, Position* position) : at_(at), position_(position) {}
    reference operator*() const { return *at_; }
    LineCountingIterator& operator++() {
        position_->last = *at_;
        if (*at_ == '\n') ++position_->line;
        ++at_;
        return *this;
    }
    LineCountingIterator operator++(int) {
        LineCountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const LineCountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    Position* position_;
};

// The parser's complaint about a text it could not read, caught as it reads again without building
// anything: the parser then reports its fault where it would otherwise throw.
class FaultCatcher : public nlohmann::json_sax<JsonObject> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& fault) override {
        byte = position;
        id = fault.id;
        what = fault.what();
        return false;
    }

    // The parser's only complaint besides syntax: a number beyond what a double holds (2e308).
    bool NumberTooLarge() const { return id == kNumberOverflow; }

    std::size_t byte = 0;
    int id = 0;
    std::string what;

private:
    static constexpr int kNumberOverflow = 406;
};

// Where each block's name and each of its steps stand in the file.
struct BlockLines {
    int line = 0;
    std::vector<int> steps;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "line 3, column 12: not valid JSON (the parser's reason)" from the parser's byte position.
std::string SyntaxFault(std::string_view text, const FaultCatcher& error) {
    const std::size_t at = std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, text.size());
    const std::string_view before = text.substr(0, at);
    const std::size_t lastBreak = before.rfind('\n');
    const long line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t column = lastBreak == std::string_view::npos ? at + 1 : at - lastBreak;
    std::string fault = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": not valid JSON";
    const std::string& what = error.what;
    const std::size_t reason = what.find(": ", what.find("column"));
    if (what.find("column") != std::string::npos && reason != std::string::npos)
        fault += " (" + what.substr(reason + 2) + ")";
    return fault;
}

// Stores a text and returns a fault without a place, to which the caller adds the field. An empty
// text is a fault unless the caller allows it, as ReadSpeaker does for narration.
Fault TextInto(const JsonObject& value, std::string& out, bool mayBeEmpty = false) {
    if (!value.is_string()) return "expected a text";
    out = value.get<std::string>();
    if (out.empty() && !mayBeEmpty) return "empty";
    return std::nullopt;
}

Fault ReadSpeaker(const JsonObject& v, FlowchartStep& s) { return TextInto(v, s.speaker, true); }
Fault ReadText(const JsonObject& v, FlowchartStep& s) { return TextInto(v, s.text); }
Fault ReadPortrait(const JsonObject& v, FlowchartStep& s) { return TextInto(v, s.portrait); }
Fault ReadBackdrop(const JsonObject& v, FlowchartStep& s) { return TextInto(v, s.backdrop); }
Fault ReadName(const JsonObject& v, FlowchartStep& s) { return TextInto(v, s.name); }

Fault ReadSeconds(const JsonObject& v, FlowchartStep& s) {
    const std::string range = "expected seconds from 0 to " + std::to_string(static_cast<int>(FlowchartReader::kMaxWaitSeconds));
    if (!v.is_number()) return range;
    const double seconds = v.get<double>();
    // Both ends are allowed: 0 and 60 pass, -0.5 and 60.5 do not.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > FlowchartReader::kMaxWaitSeconds) return range;
    s.seconds = seconds;
    return std::nullopt;
}

// One argument: a text, a whole number in the int range, or true/false.
std::optional<FlowchartArgs::Value> ArgValue(const JsonObject& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>();
    // The parser stores numbers without a minus sign as unsigned and negative ones as signed, so
    // each form has its own range check. 2147483647 passes here and 2147483648 fails both checks;
    // the signed one still takes -2147483648. A number such as 3.0 is a float and matches neither,
    // so nothing is rounded or wrapped.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return static_cast<int>(v.get<std::uint64_t>());
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
        v.get<std::int64_t>() <= std::numeric_limits<int>::max())
        return static_cast<int>(v.get<std::int64_t>());
    return std::nullopt;
}

Fault ReadArgs(const JsonObject& v, FlowchartStep& s) {
    if (!v.is_array()) return "expected a list of arguments";
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::optional<FlowchartArgs::Value> value = ArgValue(v[i]);
        if (!value) return "argument " + std::to_string(i + 1) + ": expected a text, a whole number or true/false";
        s.args.Add(std::move(*value));
    }
    return std::nullopt;
}

// Unknown keys are looked for before missing ones, so a misspelt "gotto" is reported by its own
// name rather than as a missing "goto".
Fault ReadAnswer(const JsonObject& v, FlowchartAnswer& answer) {
    if (!v.is_object()) return "expected an object with \"text\" and \"goto\"";
    for (const auto& [key, value] : v.items())
        if (key != "text" && key != "goto") return "unknown field " + Quoted(key);
    for (auto [key, out] : {std::pair{"text", &answer.text}, std::pair{"goto", &answer.target}}) {
        auto it = v.find(key);
        if (it == v.end()) return "missing field " + Quoted(key);
        if (Fault fault = TextInto(*it, *out)) return "field " + Quoted(key) + ": " + *fault;
    }
    return std::nullopt;
}

Fault ReadAnswers(const JsonObject& v, FlowchartStep& s) {
    const std::string count = "expected a list of " + std::to_string(FlowchartReader::kMinAnswers) + " to " +
                              std::to_string(FlowchartReader::kMaxAnswers) + " answers";
    if (!v.is_array() || v.size() < FlowchartReader::kMinAnswers || v.size() > FlowchartReader::kMaxAnswers) return count;
    for (std::size_t i = 0; i < v.size(); ++i) {
        FlowchartAnswer answer;
        if (Fault fault = ReadAnswer(v[i], answer)) return "answer " + std::to_string(i + 1) + ": " + *fault;
        s.answers.push_back(std::move(answer));
    }
    return std::nullopt;
}

struct FieldRule {
    std::string_view key;
    bool required;
    Fault (*read)(const JsonObject& value, FlowchartStep& step);
};

// A step kind: the key that names it (its first field) and every field it takes. A step's kind is
// the first of these whose key it has, so a line's "backdrop" field does not make it a backdrop step.
struct KindRule {
    std::string_view key;
    FlowchartStepKind kind;
    std::vector<FieldRule> fields;
};

// Built on the first call and shared after that. The order decides the kind when a step has
// several kind keys: {"goto": "a", "run": "b"} is a goto step, and its "run" is then an unknown
// field. A new kind goes in here with all its fields, and one whose key is also a field of another
// kind must stand after that kind.
const std::vector<KindRule>& Kinds() {
    static const std::vector<KindRule> kinds = {
        {"say", FlowchartStepKind::Say,
         {{"say", true, ReadSpeaker}, {"text", true, ReadText}, {"portrait", false, ReadPortrait},
          {"backdrop", false, ReadBackdrop}}},
        {"choice", FlowchartStepKind::Choice, {{"choice", true, ReadAnswers}}},
        {"call", FlowchartStepKind::Call, {{"call", true, ReadName}, {"args", false, ReadArgs}}},
        {"show", FlowchartStepKind::Show, {{"show", true, ReadName}}},
        {"hide", FlowchartStepKind::Hide, {{"hide", true, ReadName}}},
        {"wait", FlowchartStepKind::Wait, {{"wait", true, ReadSeconds}}},
        {"goto", FlowchartStepKind::Goto, {{"goto", true, ReadName}}},
        {"run", FlowchartStepKind::Run, {{"run", true, ReadName}}},
        {"music", FlowchartStepKind::Music, {{"music", true, ReadName}}},
        {"backdrop", FlowchartStepKind::Backdrop, {{"backdrop", true, ReadBackdrop}}},
    };
    return kinds;
}

std::string KindList() {
    std::string list;
    const auto& kinds = Kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        list += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + std::string(kinds[i].key);
    return list;
}

// Tells a misspelt kind from a forgotten one: {"sya": "Bo", "text": "Hi"} is reported as unknown
// step kind "sya", while {"text": "Hi"}, whose only key is a real field, gets the list of kinds
// instead.
bool IsFieldOfAnyKind(const std::string& key) {
    for (const KindRule& kind : Kinds())
        for (const FieldRule& field : kind.fields)
            if (field.key == key) return true;
    return false;
}

std::string At(const std::string& where, const std::string& block, int line) {
    return where + ": block " + Quoted(block) + " line " + std::to_string(line) + ": ";
}

}  // namespace

std::optional<FlowchartData> FlowchartReader::Read(std::string_view text, const std::string& where,
                                                   std::vector<std::string>& faults) {
    LineCountingIterator::Position position;
    std::map<std::string, BlockLines> lines;
    std::string current;
    std::vector<std::string> nameFaults;
    std::optional<int> tooDeepAt;   // past the limit nothing more is kept and the text is refused
    auto note = [&](int depth, JsonObject::parse_event_t event, JsonObject& parsed) {
        if (tooDeepAt) return false;
        if (depth > Json::kMaxDepth) {
            tooDeepAt = position.line;
            return false;
        }
        int line = position.line;
        // The parser reads one character past a number; that one may have been a line break.
        if (event == JsonObject::parse_event_t::value && parsed.is_number() && position.last == '\n') --line;
        if (depth == 1 && event == JsonObject::parse_event_t::key) {
            current = parsed.get<std::string>();
            if (current.empty()) nameFaults.push_back(where + ": line " + std::to_string(line) + ": a block needs a name");
            else if (auto seen = lines.find(current); seen != lines.end())
                nameFaults.push_back(At(where, current, line) + "defined twice (first at line " +
                                     std::to_string(seen->second.line) + ")");
            lines[current] = {line, {}};  // a repeated name's later steps are the ones the parser keeps
        } else if (depth == 2 && (event == JsonObject::parse_event_t::object_start ||
                                  event == JsonObject::parse_event_t::array_start ||
                                  event == JsonObject::parse_event_t::value)) {
            lines[current].steps.push_back(line);
        }
        return true;
    };

    const JsonObject parsed =
        JsonObject::parse(LineCountingIterator(text.data(), &position),
                          LineCountingIterator(text.data() + text.size(), &position), note, /*allow_exceptions=*/false);
    if (tooDeepAt) {
        faults.push_back(where + ": line " + std::to_string(*tooDeepAt) + ": nested deeper than " +
                         std::to_string(Json::kMaxDepth) + " levels");
        return std::nullopt;
    }
    if (parsed.is_discarded()) {
        position = {};
        FaultCatcher fault;
        JsonObject::sax_parse(LineCountingIterator(text.data(), &position),
                              LineCountingIterator(text.data() + text.size(), &position), &fault);
        if (fault.NumberTooLarge())
            faults.push_back(where + ": line " + std::to_string(position.line) + ": a number too large to read");
        else
            faults.push_back(where + ": " + SyntaxFault(text, fault));
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        faults.push_back(where + ": must hold an object of named blocks");
        return std::nullopt;
    }
    faults.insert(faults.end(), nameFaults.begin(), nameFaults.end());

    FlowchartData data;
    data.source = where;
    for (const auto& [name, steps] : parsed.items()) {
        if (name.empty()) continue;
        const BlockLines& at = lines[name];
        ReadBlock(name, steps, at.line, at.steps, data, faults);
    }
    CheckTargets(data, faults);
    return data;
}

void FlowchartReader::ReadBlock(const std::string& name, const JsonObject& steps, int line,
                                const std::vector<int>& stepLines, FlowchartData& data,
                                std::vector<std::string>& faults) {
    // The block is entered before its value is checked, so a jump to a block with a bad list does
    // not also report the target as missing.
    FlowchartBlock& block = data.blocks[name];
    block.name = name;
    block.line = line;
    if (!steps.is_array()) {
        faults.push_back(At(data.source, name, line) + "expected a list of steps");
        return;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Falls back on the block's own line should an element have no recorded line.
        const int stepLine = i < stepLines.size() ? stepLines[i] : line;
        if (std::optional<FlowchartStep> step = ReadStep(steps[i], At(data.source, name, stepLine), faults)) {
            step->line = stepLine;
            block.steps.push_back(std::move(*step));
        }
    }
}

std::optional<FlowchartStep> FlowchartReader::ReadStep(const JsonObject& object, const std::string& at,
                                                       std::vector<std::string>& faults) {
    if (!object.is_object()) {
        faults.push_back(at + "expected a step object");
        return std::nullopt;
    }
    const KindRule* kind = nullptr;
    for (const KindRule& rule : Kinds())
        if (object.contains(rule.key)) {
            kind = &rule;
            break;
        }
    if (!kind) {
        for (const auto& [key, value] : object.items())
            if (!IsFieldOfAnyKind(key)) {
                faults.push_back(at + "unknown step kind " + Quoted(key));
                return std::nullopt;
            }
        faults.push_back(at + "a step needs one of " + KindList());
        return std::nullopt;
    }

    const std::string kindName = std::string(kind->key) + " step: ";
    // The list already holds the faults of earlier steps, so only growth past this count means
    // that this step is bad. Checking goes on after a fault, so several bad fields are reported in
    // one pass.
    const std::size_t before = faults.size();
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        const bool known = std::any_of(kind->fields.begin(), kind->fields.end(),
                                       [&key](const FieldRule& f) { return f.key == key; });
        if (!known) faults.push_back(at + kindName + "unknown field " + Quoted(key));
    }
    FlowchartStep step;
    step.kind = kind->kind;
    for (const FieldRule& field : kind->fields) {
        auto it = object.find(field.key);
        if (it == object.end()) {
            if (field.required) faults.push_back(at + kindName + "missing field " + Quoted(field.key));
            continue;
        }
        if (Fault fault = field.read(*it, step)) faults.push_back(at + "field " + Quoted(field.key) + ": " + *fault);
    }
    if (faults.size() != before) return std::nullopt;
    return step;
}

// Works in file order because the map sorts blocks by name. Only steps that were read without a
// fault are here, so a dropped step's target is not checked.
void FlowchartReader::CheckTargets(const FlowchartData& data, std::vector<std::string>& faults) {
    for (const FlowchartBlock* block : data.InFileOrder())
        for (const FlowchartStep& step : block->steps) {
            const std::string at = At(data.source, block->name, step.line);
            if ((step.kind == FlowchartStepKind::Goto || step.kind == FlowchartStepKind::Run) && !data.Find(step.name))
                faults.push_back(at + "field " + Quoted(step.kind == FlowchartStepKind::Goto ? "goto" : "run") +
                                 ": no block " + Quoted(step.name));
            for (std::size_t i = 0; i < step.answers.size(); ++i)
                if (!data.Find(step.answers[i].target))
                    faults.push_back(at + "field \"choice\": answer " + std::to_string(i + 1) + ": no block " +
                                     Quoted(step.answers[i].target));
        }
}

}  // namespace engine
