#include "engine/HeadlessLoop.h"

#include <istream>
#include <ostream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PointerInput.h"
#include "engine/ScriptRunner.h"
#include "engine/Screenshot.h"

namespace engine {

int HeadlessLoop::Run(std::istream& script, std::ostream& out, std::ostream& err) {
    PointerInput pointer(engine_);
    ScriptRunner runner(engine_, pointer, [this](Control& root, const std::string& png) {
        return Screenshot::Save(root, contentDir_, png, engine_.GetLog());
    });
    // One frame so the first screen has opened and run its first update.
    engine_.Frame(ScriptRunner::kFrame);
    std::string line;
    int number = 0;
    while (!engine_.QuitRequested() && std::getline(script, line)) {
        ++number;
        if (auto error = runner.Run(line, out)) {
            err << "script line " << number << ": " << *error << std::endl;
            engine_.GetLog().Write("script line " + std::to_string(number) + ": " + *error);
            engine_.Quit();
            return 1;
        }
        out.flush();
    }
    engine_.Quit();
    return 0;
}

}  // namespace engine
