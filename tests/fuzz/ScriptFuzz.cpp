// Fuzzes the automation script reader: the input is a script, run line by
// line on a headless game with the title screen open, through the same public
// interface the headless loop uses. No line may crash the game, a failed line
// must say why, and every dump must be one line of JSON. Screenshots are
// answered without writing anything, and long waits are shortened so one
// input stays a few thousand frames at most.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/Json.h"
#include "engine/PointerInput.h"
#include "engine/ScriptRunner.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEngine.h"
#include "screens/GameContext.h"
#include "screens/Screens.h"
#include "screens/TitleScreen.h"

namespace {

constexpr int kMaxLines = 64;
constexpr double kMaxWaitSeconds = 3;

const GameContent& Content() {
    static const GameContent content = [] {
        ContentLoader::Result result = ContentLoader::Load(VORN_SOURCE_CONTENT_DIR);
        FuzzCheck(result.content.has_value(), "the shipped content loads");
        return std::move(*result.content);
    }();
    return content;
}

// "wait N" with N beyond the limit becomes a wait of the limit; every other line is kept.
std::string Bounded(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string command, seconds;
    if (!(words >> command >> seconds) || command != "wait") return std::string(line);
    char* end = nullptr;
    const double v = std::strtod(seconds.c_str(), &end);
    if (end == seconds.c_str() || !(v > kMaxWaitSeconds)) return std::string(line);
    return "wait " + std::to_string(kMaxWaitSeconds);
}

void CheckDumps(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::optional<engine::JsonObject> dump = engine::Json::Parse(line);
        FuzzCheck(dump && dump->is_object() && dump->contains("screen") && dump->contains("controls"),
                  "a dump is one JSON line with the screen and its controls: " + line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GameContent& content = Content();
    FuzzEngine fuzz;
    GameContext game{fuzz.engine, content};
    Screens::RegisterAll(game);
    fuzz.engine.OpenScene(TitleScreen::kNumber);
    engine::PointerInput pointer(fuzz.engine);
    engine::ScriptRunner runner(fuzz.engine, pointer,
                                [](const std::vector<engine::Control*>&, const std::string&) { return true; });
    fuzz.engine.Frame(engine::ScriptRunner::kFrame);

    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int n = 0; n < kMaxLines && !fuzz.engine.QuitRequested() && std::getline(script, line); ++n) {
        std::ostringstream out;
        // The headless loop prints an error as one line: it must say something and hold no line break.
        if (std::optional<std::string> error = runner.Run(Bounded(line), out)) {
            FuzzCheck(!error->empty(), "an error says what went wrong");
            FuzzCheck(error->find_first_of("\r\n") == std::string::npos, "an error is one line");
        }
        CheckDumps(out.str());
    }
    fuzz.engine.Quit();
    return 0;
}
