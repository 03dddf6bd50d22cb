/*
 * Feeds script lines one at a time to a ScriptRunner until the script ends, the engine is asked to
 * quit or a line fails. The runner is given two callbacks, one saving control layers as a PNG and
 * one drawing them offscreen, both set up with the engine's log. Each way out of the loop quits
 * the engine and gives status 0 or 1.
 */
#include "engine/HeadlessLoop.h"

#include <memory>
#include <optional>
#include <ostream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/OffscreenFrames.h"
#include "engine/PointerInput.h"
#include "engine/ScriptReader.h"
#include "engine/ScriptRunner.h"
#include "engine/Screenshot.h"

namespace engine {

int HeadlessLoop::Run(ScriptReader& script, std::ostream& out, std::ostream& err) {
    PointerInput pointer(engine_);
    std::unique_ptr<OffscreenFrames> frames;  // made by the first "frames": most scripts draw none
    auto screenshot = [this](const std::vector<Control*>& layers, const std::string& png) {
        return Screenshot::Save(layers, contentDir_, png, engine_.GetLog());
    };
    // The callback holds `frames` by reference, so `frames` must stay declared before the runner.
    ScriptRunner runner(engine_, pointer, screenshot, [this, &frames](const std::vector<Control*>& layers) {
        if (!frames) frames = std::make_unique<OffscreenFrames>(contentDir_, engine_.GetLog());
        return frames->DrawFrame(layers);
    });
    // One frame so the first screen has opened and run its first update.
    engine_.Frame(ScriptRunner::kFrame);
    std::string line;
    // One number per read, starting at 1, so a failure names its script line. A quit requested by
    // a command ends the loop before another line is read.
    for (int number = 1; !engine_.QuitRequested(); ++number) {
        std::optional<std::string> error;
        switch (script.Next(line)) {
            case ScriptReader::Result::End: engine_.Quit(); return 0;
            case ScriptReader::Result::Failed: error = script.Error(); break;
            case ScriptReader::Result::TooLong:
                error = "line longer than " + std::to_string(ScriptReader::kMaxLine) + " bytes";
                break;
            case ScriptReader::Result::Line: error = runner.Run(line, out); break;
        }
        if (error) return Fail(number, *error, err);
        out.flush();
    }
    engine_.Quit();
    return 0;
}

int HeadlessLoop::Fail(int lineNumber, const std::string& error, std::ostream& err) {
    const std::string message = "script line " + std::to_string(lineNumber) + ": " + error;
    err << message << std::endl;
    engine_.GetLog().Write(message);
    engine_.Quit();
    return 1;
}

}  // namespace engine
