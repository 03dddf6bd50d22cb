// Vorn Story in a browser: the page's entry point. The page (tools/web/site/shell.js) has read the
// data folder back from its copy in IndexedDB before this runs, and passes its place as --data-dir. The
// game lives on the heap for the page's whole life, since main returns at once: the page's animation
// frames then drive the window's passes (WebLoop). The page reaches the game through the vorn_web_*
// functions below.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "content/ContentLoader.h"
#include "content/GameContent.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/RandomGenerator.h"
#include "engine/SaveTogether.h"
#include "engine/ScriptRunner.h"
#include "engine/SdlAudioDevice.h"
#include "engine/WindowPass.h"
#include "engine/web/FetchHttp.h"
#include "engine/web/WebFileCalls.h"
#include "engine/web/WebLoop.h"
#include "records/RecordFile.h"
#include "records/StorageSyncNotice.h"
#include "screens/GameContext.h"
#include "screens/Screens.h"
#include "screens/TitleScreen.h"

namespace {

constexpr const char* kContentDir = "/content";

// Everything the running game holds, in the order it is made (and the reverse of its end, which a
// page never reaches: closing the tab ends it all at once, after the saves are in IndexedDB).
struct WebGame {
    WebGame(const std::string& dataDir, GameContent loaded)
        : content(std::move(loaded)), data(dataDir, files), audio(engine::SdlAudioDevice::Later(log)),
          engine(engine::Services{log, data, random, clock, *audio, kContentDir}), context{engine, content},
          pass(engine, *audio, WindowOptions()), loop(pass),
          // The page's own screenshot serves a test: the game draws none for it.
          automation(engine, pass.Pointer(), [](const std::vector<engine::Control*>&, const std::string&) { return false; }) {}

    static engine::WindowPass::Options WindowOptions() {
        engine::WindowPass::Options window;
        window.contentDir = kContentDir;
        return window;
    }

    GameContent content;
    engine::WebFileCalls files;
    engine::DataFolder data;
    engine::Log log;
    engine::RandomGenerator random;
    engine::LocalClock clock;
    std::unique_ptr<engine::SdlAudioDevice> audio;
    engine::Engine engine;
    GameContext context;
    engine::WindowPass pass;
    engine::WebLoop loop;
    engine::ScriptRunner automation;
    StorageSyncNotice storage;
};

WebGame* game = nullptr;

// The name field's real input on the page, laid over the field while it has the keyboard.
void ShowTextEntry(bool on) {
    engine::InputField* field = game ? game->engine.Focused() : nullptr;
    if (!on || !field) {
        EM_ASM({ Module.vorn.closeTextEntry(); });
        return;
    }
    const engine::Rect box = field->ScreenRect();
    EM_ASM({ Module.vorn.openTextEntry($0, $1, $2, $3, UTF8ToString($4), $5, $6); }, box.x, box.y, box.w, box.h,
           field->Text().c_str(), field->characterLimit, field->fontSize);
}

}  // namespace

extern "C" {

// The page's input holds `text`: it replaces the field's text as a typed text does.
EMSCRIPTEN_KEEPALIVE void vorn_web_text(const char* text) {
    if (!game) return;
    if (engine::InputField* field = game->engine.Focused()) {
        field->SetText("");
        field->Type(text);
        engine::WebLoop::Wake();
    }
}

// The page's input was closed (done, or the player tapped elsewhere): the field lets go of the keyboard.
EMSCRIPTEN_KEEPALIVE void vorn_web_text_done() {
    if (!game || !game->engine.Focused()) return;
    game->engine.Focus(nullptr);
    engine::WebLoop::Wake();
}

// The phone's back key: 1 when the game took it (a layer was open), 0 when the page may go back.
EMSCRIPTEN_KEEPALIVE int vorn_web_back() {
    if (!game) return 0;
    const bool taken = game->engine.Back();
    engine::WebLoop::Wake();
    return taken ? 1 : 0;
}

// The page is hidden or closed: saved as a phone's app is when it goes to the background.
EMSCRIPTEN_KEEPALIVE void vorn_web_background() {
    if (game) game->engine.EnterBackground();
}

// The page is shown again after it was hidden: the game takes up the time it was away.
EMSCRIPTEN_KEEPALIVE void vorn_web_foreground() {
    if (!game) return;
    game->engine.EnterForeground();
    engine::WebLoop::Wake();
}

// The page copied the data folder into IndexedDB after a save: 0 stored, 1 refused for the site's quota,
// 2 refused otherwise. A refusal is told to the player as a failed save is.
EMSCRIPTEN_KEEPALIVE void vorn_web_stored(int outcome) {
    if (!game) return;
    using Outcome = StorageSyncNotice::Outcome;
    game->storage.Report(game->engine, outcome == 0 ? Outcome::Stored : outcome == 1 ? Outcome::Full : Outcome::Failed);
    engine::WebLoop::Wake();
}

// Something on the page wants a pass (a touch, a key, the page shown again).
EMSCRIPTEN_KEEPALIVE void vorn_web_wake() { engine::WebLoop::Wake(); }

// One line of the automation the headless runs take (dump, tap, press, release, type, expect, key back):
// what it printed, or "error: " and why. Time passes as the page's own; the caller frees the text.
EMSCRIPTEN_KEEPALIVE char* vorn_web_command(const char* line) {
    std::ostringstream out;
    std::string answer;
    if (!game) answer = "error: the game has not started";
    else if (std::optional<std::string> error = game->automation.Run(line, out)) answer = "error: " + *error;
    else answer = out.str();
    engine::WebLoop::Wake();
    char* text = static_cast<char*>(std::malloc(answer.size() + 1));
    std::memcpy(text, answer.c_str(), answer.size() + 1);
    return text;
}

}  // extern "C"

int main(int argc, char** argv) {
    CommandLine options;
    if (auto error = options.Parse(argc, argv)) {
        std::cerr << *error << '\n';
        return 2;
    }
    auto loaded = ContentLoader::Load(kContentDir, {.checkInk = false, .measureStoryTexts = false});
    for (const auto& fault : loaded.faults) std::cerr << fault << '\n';
    if (!loaded.content) return 1;

    game = new WebGame(options.dataDir.empty() ? "/data" : options.dataDir, std::move(*loaded.content));
    game->log.Write(std::string("Vorn Story ") + VORN_VERSION + " starting in a browser; data folder " +
                    game->data.Path());
    // Before any record is read: the saves of an action a closed tab cut short are finished.
    engine::SaveTogether::FinishInterrupted(game->data, game->log, RecordFile::Stamp(game->clock.NowLocal()));
    game->engine.KeepAlive(std::make_unique<engine::FetchHttp>(engine::FetchHttp::Options{}));
    Screens::RegisterAll(game->context);
    game->engine.OpenScene(TitleScreen::kNumber);
    if (!game->pass.Open()) return 1;
    game->engine.onTextInput = ShowTextEntry;
    game->loop.Start();
    return 0;
}
