#include "engine/WindowScript.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screenshot.h"
#include "engine/ScriptReader.h"

namespace engine {

namespace {

// The words of a line; the window's commands take no text with spaces.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A wait's seconds, within what a headless script may wait.
std::optional<double> Seconds(const std::string& text) {
    std::optional<double> seconds = ScriptRunner::ParseSeconds(text);
    // A time over the cap becomes nullopt like unreadable text, so the callers need one error for
    // both.
    if (seconds && *seconds > static_cast<double>(ScriptRunner::kMaxWaitSeconds)) return std::nullopt;
    return seconds;
}

}  // namespace

WindowScript::WindowScript(Engine& engine, PointerInput& pointer, ScriptReader& reader, Clock clock,
                           std::ostream& out, std::ostream& err)
    : engine_(engine),
      reader_(reader),
      clock_(std::move(clock)),
      out_(out),
      err_(err),
      runner_(engine, pointer, [&engine](const std::vector<Control*>& layers, const std::string& png) {
          // The callback keeps a reference to the engine, so the engine must outlive this object.
          return Screenshot::Save(layers, engine.ContentDir(), png, engine.GetLog());
      }) {}

void WindowScript::Step() {
    std::string line;
    // Waiting stands last because it has effects: it may ask for a wake-up or fail the script.
    while (!failed_ && !finished_ && !engine_.QuitRequested() && !Waiting()) {
        // Counted before the read, so a failed read is reported under the line it was reading, the
        // first being 1.
        ++lineNumber_;
        std::optional<std::string> error;
        switch (reader_.Next(line)) {
            case ScriptReader::Result::End: finished_ = true; return;
            case ScriptReader::Result::Failed: error = reader_.Error(); break;
            case ScriptReader::Result::TooLong:
                error = "line longer than " + std::to_string(ScriptReader::kMaxLine) + " bytes";
                break;
            case ScriptReader::Result::Line: {
                bool handled = false;
                error = RunLine(line, handled);
                // Blank lines arrive here too, since RunLine leaves them unhandled.
                if (!handled && !error) error = runner_.Run(line, out_);
                break;
            }
        }
        if (error) Fail(*error);
        out_.flush();
    }
}

bool WindowScript::Waiting() {
    if (!waitUntil_) return false;
    const double now = clock_.now();
    if (!awaited_.empty() && runner_.IsShown(awaited_)) {
        waitUntil_.reset();
        awaited_.clear();
        return false;
    }
    if (now >= *waitUntil_) {
        if (!awaited_.empty()) Fail("control " + ScriptRunner::Quote(awaited_) + " did not show in time");
        waitUntil_.reset();
        awaited_.clear();
        return failed_;
    }
    // One wake at a time: a wait costs the idle loop a single wake-up, an await a look every few frames.
    const double wake = awaited_.empty() ? *waitUntil_ : std::min(now + kAwaitLookSeconds, *waitUntil_);
    if (!wakeAt_ || now >= *wakeAt_) {
        clock_.wakeIn(wake - now);
        wakeAt_ = wake;
    }
    return true;
}

std::optional<std::string> WindowScript::RunLine(const std::string& line, bool& handled) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return std::nullopt;
    if (words[0] == "wait") {
        handled = true;
        std::optional<double> seconds = words.size() == 2 ? Seconds(words[1]) : std::nullopt;
        if (!seconds) return std::string("wait needs a number of seconds");
        waitUntil_ = clock_.now() + *seconds;
        // An await that ended early can leave a wake time still ahead, which would hold back the
        // request for this wait.
        wakeAt_.reset();
        return std::nullopt;
    }
    if (words[0] == "await") {
        handled = true;
        std::optional<double> seconds = words.size() == 3 ? Seconds(words[2]) : kDefaultAwaitSeconds;
        if (words.size() < 2 || words.size() > 3 || !seconds) return std::string("await needs ID [SECONDS]");
        awaited_ = words[1];
        waitUntil_ = clock_.now() + *seconds;
        wakeAt_.reset();
        return std::nullopt;
    }
    return std::nullopt;
}

void WindowScript::Fail(const std::string& error) {
    const std::string message = "script line " + std::to_string(lineNumber_) + ": " + error;
    err_ << message << std::endl;
    engine_.GetLog().Write(message);
    failed_ = true;
    engine_.Quit();
}

}  // namespace engine
