#include "engine/ScriptRunner.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Json.h"
#include "engine/LocalClock.h"
#include "engine/PointerInput.h"
#include "engine/RichText.h"
#include "engine/Utf8.h"
#include "engine/WebAddress.h"

namespace engine {

namespace {

// The carriage return counts as blank, so a script with Windows line ends reads the same. The
// result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first word; the rest keeps its inner spaces.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    auto end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
    return word;
}

// A script's TEXT may spell a line break as \n and a backslash as \\.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[i + 1];
            // Both characters are consumed together, so a doubled backslash before an n gives a
            // backslash and an n, not a line break. A backslash before any other character, or at
            // the end, stays as written.
            if (next == 'n') { out += '\n'; ++i; continue; }
            if (next == '\\') { out += '\\'; ++i; continue; }
        }
        out += text[i];
    }
    return out;
}

// The whole text has to be one finite number: "1e3" gives 1000, while "5s", an empty text, "nan"
// and a value too large for a double give nothing.
std::optional<double> ParseNumber(std::string_view text) {
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Parents are listed before their children. A control that is not visible ends the walk there, so
// its whole subtree is left out even where a child is itself visible.
void Collect(Control& control, JsonObject& list) {
    if (!control.Visible()) return;
    JsonObject entry;
    entry["id"] = control.Id();
    entry["kind"] = std::string(control.Kind());
    entry["text"] = control.Text();
    entry["visible"] = true;
    entry["interactable"] = control.Interactable();
    list.push_back(std::move(entry));
    for (auto& child : control.Children()) Collect(*child, list);
}

}  // namespace

std::string ScriptRunner::Quote(std::string_view text) {
    constexpr std::size_t kQuotedLength = 200;
    std::string cut(text);
    if (text.size() > kQuotedLength) {
        // No character is longer than 4 bytes, so this slice holds more than the limit if the text does.
        auto codePoints = Utf8::Decode(text.substr(0, 4 * (kQuotedLength + 1)));
        if (codePoints.size() > kQuotedLength) {
            codePoints.resize(kQuotedLength);
            cut = Utf8::Encode(codePoints) + "…";
        }
    }
    std::string out;
    for (char c : cut) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    // Any other control character (ESC, BEL, DEL ...) would act on the terminal that shows the error.
    return WebAddress::Printable(out);
}

ScriptRunner::ScriptRunner(Engine& engine, PointerInput& pointer, ScreenshotFn screenshot, FrameFn frame)
    : engine_(engine), pointer_(pointer), screenshot_(std::move(screenshot)), frame_(std::move(frame)) {}

Control* ScriptRunner::Require(std::string_view id, bool acting, std::string& error) {
    Control* control = engine_.FindControl(id);
    if (!control || id.empty()) {
        error = "unknown control " + Quote(id);
        return nullptr;
    }
    if (!control->IsShown()) {
        error = "control " + Quote(id) + " is hidden";
        return nullptr;
    }
    if (acting && !PointerInput::Reacts(*control)) {
        error = "control " + Quote(id) + " is not interactable";
        return nullptr;
    }
    return control;
}

void ScriptRunner::Wait(double seconds) {
    // The nanosecond taken off keeps rounding in the summed frame times from costing one more
    // frame, and makes a wait of 0 run none. Time moves in whole frames, so a wait can end
    // slightly past the seconds asked for.
    const double end = engine_.Time().unscaledTime + seconds - 1e-9;
    while (engine_.Time().unscaledTime < end && !engine_.QuitRequested()) Step();
}

void ScriptRunner::Step() {
    engine_.Frame(kFrame);
    pointer_.Update();
}

std::optional<double> ScriptRunner::ParseSeconds(std::string_view text) {
    auto seconds = ParseNumber(text);
    if (!seconds || *seconds < 0) return std::nullopt;
    return seconds;
}

bool ScriptRunner::IsShown(std::string_view id) {
    Control* control = id.empty() ? nullptr : engine_.FindControl(id);
    return control && control->IsShown();
}

std::string ScriptRunner::Dump() {
    JsonObject dump;
    Scene* scene = engine_.CurrentScene();
    // -1 stands for no open screen; the overlay's controls are still listed then.
    dump["screen"] = scene ? scene->Number() : -1;
    JsonObject controls = JsonObject::array();
    if (scene) Collect(scene->Root(), controls);
    // The overlay's own root is left out and only its children are walked, after the screen's
    // tree, which matches the order in which the layers are drawn.
    for (auto& child : engine_.Overlay().Children()) Collect(*child, controls);
    dump["controls"] = std::move(controls);
    return Json::Write(dump);
}

const ScriptRunner::Command* ScriptRunner::Lookup(std::string_view name) {
    static constexpr Command kCommands[] = {
        // A finger on a control, and a field's keyboard.
        {"tap", &ScriptRunner::Tap}, {"press", &ScriptRunner::Press}, {"release", &ScriptRunner::Release},
        {"hold", &ScriptRunner::Hold}, {"drag", &ScriptRunner::Drag}, {"type", &ScriptRunner::Type},
        {"key", &ScriptRunner::Key},
        // Time: the game's, the clock's, drawn frames'.
        {"wait", &ScriptRunner::WaitFor}, {"clock", &ScriptRunner::SetClock}, {"frames", &ScriptRunner::Frames},
        // What the screen shows.
        {"dump", &ScriptRunner::DumpTo}, {"expect", &ScriptRunner::Expect}, {"screenshot", &ScriptRunner::Screenshot},
        {"quit", &ScriptRunner::Quit},
    };
    for (const Command& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

std::optional<std::string> ScriptRunner::Run(std::string_view line, std::ostream& out) {
    std::string_view rest = Trim(line);
    if (rest.empty() || rest.front() == '#') return std::nullopt;
    const std::string_view name = NextWord(rest);
    const Command* command = Lookup(name);
    if (!command) return "unknown command " + Quote(name);
    return (this->*command->run)(rest, out);
}

ScriptRunner::Result ScriptRunner::OnControl(std::string_view id, bool acting,
                                             const std::function<Result(Control&)>& act) {
    std::string error;
    Control* control = Require(id, acting, error);
    return control ? act(*control) : Result(error);
}

ScriptRunner::Result ScriptRunner::Tap(std::string_view rest, std::ostream&) {
    return OnControl(NextWord(rest), true, [this](Control& control) {
        pointer_.TapOn(control);
        return Result();
    });
}

ScriptRunner::Result ScriptRunner::Press(std::string_view rest, std::ostream&) {
    return OnControl(NextWord(rest), true, [this](Control& control) {
        pointer_.PressOn(control, control.ScreenRect().Center());
        return Result();
    });
}

ScriptRunner::Result ScriptRunner::Release(std::string_view rest, std::ostream&) {
    return OnControl(NextWord(rest), true, [this](Control& control) {
        pointer_.ReleaseOn(control, control.ScreenRect().Center());
        return Result();
    });
}

ScriptRunner::Result ScriptRunner::Hold(std::string_view rest, std::ostream&) {
    const std::string_view id = NextWord(rest);
    double seconds = PointerInput::kLongPressSeconds + 0.1;
    if (!rest.empty()) {
        auto parsed = ParseNumber(rest);
        if (!parsed || *parsed < 0 || *parsed > 60) return "hold needs ID [SECONDS up to 60], got " + Quote(rest);
        seconds = *parsed;
    }
    return OnControl(id, true, [this, seconds](Control& control) {
        const Point centre = control.ScreenRect().Center();
        pointer_.PressOn(control, centre);
        Wait(seconds);
        // The hold may have switched screens or hidden the control: the finger lifts wherever it is.
        pointer_.Release(centre);
        return Result();
    });
}

ScriptRunner::Result ScriptRunner::Drag(std::string_view rest, std::ostream&) {
    const std::string_view id = NextWord(rest);
    float v[4];
    for (float& n : v) {
        auto parsed = ParseNumber(NextWord(rest));
        if (!parsed) return std::string("drag needs ID X0 Y0 X1 Y1");
        n = static_cast<float>(*parsed);
    }
    const Point from{v[0], v[1]}, to{v[2], v[3]};
    return OnControl(id, true, [this, from, to](Control& control) {
        pointer_.PressOn(control, from);
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            const float f = static_cast<float>(i) / kSteps;
            pointer_.Move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            Step();
        }
        pointer_.Release(to);
        return Result();
    });
}

ScriptRunner::Result ScriptRunner::Type(std::string_view rest, std::ostream&) {
    const std::string_view id = NextWord(rest);
    return OnControl(id, true, [this, id, rest](Control& control) {
        auto* field = dynamic_cast<InputField*>(&control);
        if (!field) return Result("control " + Quote(id) + " is not an input field");
        engine_.Focus(field);
        field->SetText("");
        field->Type(Unescape(rest));
        engine_.Focus(nullptr);
        return Result();
    });
}

ScriptRunner::Result ScriptRunner::WaitFor(std::string_view rest, std::ostream&) {
    const std::string_view arg = NextWord(rest);
    auto seconds = ParseSeconds(arg);
    if (!seconds) return std::string("wait needs a number of seconds");
    if (*seconds > static_cast<double>(kMaxWaitSeconds))
        return "wait needs at most " + std::to_string(kMaxWaitSeconds) + " seconds (one year), got " + Quote(arg);
    Wait(*seconds);
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::SetClock(std::string_view rest, std::ostream&) {
    const std::string_view arg = NextWord(rest);
    if (!arg.empty() && arg.front() == '+') {
        auto seconds = ParseNumber(arg.substr(1));
        if (!seconds) return "clock needs +SECONDS or ISO-TIME, got " + Quote(arg);
        if (std::fabs(*seconds) > static_cast<double>(kMaxClockMoveSeconds))
            return "clock moves at most " + std::to_string(kMaxClockMoveSeconds) + " seconds (100 years), got " +
                   Quote(arg);
        engine_.Clock().Advance(*seconds);
        return std::nullopt;
    }
    auto when = LocalClock::ParseIso(arg);
    if (!when) return "clock needs +SECONDS or ISO-TIME, got " + Quote(arg);
    engine_.Clock().Set(*when);
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::DumpTo(std::string_view, std::ostream& out) {
    out << Dump() << '\n' << std::flush;
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Expect(std::string_view rest, std::ostream&) {
    const std::string_view id = NextWord(rest);
    return OnControl(id, false, [id, rest](Control& control) {
        const std::string expected = Unescape(rest);
        const std::string shown = control.Text();
        if (shown == expected || RichText::Plain(shown) == expected) return Result();
        return Result("expected " + Quote(id) + " to show \"" + Quote(expected) + "\" but it shows \"" + Quote(shown) +
                      "\"");
    });
}

ScriptRunner::Result ScriptRunner::Screenshot(std::string_view rest, std::ostream&) {
    const std::string path(rest);
    Scene* scene = engine_.CurrentScene();
    if (path.empty() || !scene) return std::string("screenshot needs FILE.png");
    if (!screenshot_ || !screenshot_({&scene->Root(), &engine_.Overlay()}, path))
        return "could not write screenshot " + Quote(path);
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Key(std::string_view rest, std::ostream&) {
    const std::string_view name = NextWord(rest);
    if (name != "back" || !rest.empty()) return "key needs a key's name: back, got " + Quote(name);
    engine_.Back();
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Frames(std::string_view rest, std::ostream&) {
    const std::string_view arg = NextWord(rest);
    auto count = ParseNumber(arg);
    if (!count || *count < 0 || *count != std::floor(*count) || *count > static_cast<double>(kMaxFrames))
        return "frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", got " + Quote(arg);
    if (!frame_) return std::string("frames needs a run that draws off-screen (--headless)");
    for (long long i = 0; i < static_cast<long long>(*count) && !engine_.QuitRequested(); ++i) {
        engine_.Frame(kFrame);
        Scene* scene = engine_.CurrentScene();
        if (!scene || !frame_({&scene->Root(), &engine_.Overlay()})) return std::string("could not draw a frame");
    }
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Quit(std::string_view, std::ostream&) {
    engine_.Quit();
    return std::nullopt;
}

}  // namespace engine
