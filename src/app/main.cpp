// Vorn Story: command line, window or headless run, and the content check.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "content/ContentLoader.h"
#include "content/GameContent.h"
#include "engine/CurlHttp.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/HeadlessLoop.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/RandomGenerator.h"
#include "engine/SaveTogether.h"
#include "engine/ScriptReader.h"
#include "engine/SdlAudioDevice.h"
#include "engine/SilentAudioDevice.h"
#include "engine/WindowLoop.h"
#include "records/RecordFile.h"
#include "screens/GameContext.h"
#include "screens/Screens.h"
#include "screens/TitleScreen.h"

namespace {

// SDL allocates the returned path, so it is copied into the string before SDL_free. On failure SDL
// returns null, the path becomes "./save" and freeing null does nothing.
std::string DefaultDataFolder() {
    char* pref = SDL_GetPrefPath("VornStory", "VornStory");
    std::string path = pref ? pref : "./save";
    SDL_free(pref);
    return path;
}

std::string DefaultContentFolder() {
    // The first of the two folders that exists wins. With neither present the result is a path
    // relative to the working directory.
    for (const char* dir : {VORN_SOURCE_CONTENT_DIR, VORN_INSTALLED_CONTENT_DIR})
        if (std::filesystem::is_directory(dir)) return dir;
    return "content";
}

// Loads and checks the content; prints every fault on standard error.
std::optional<GameContent> LoadContent(const std::string& folder, const ContentLoader::Options& options = {}) {
    auto result = ContentLoader::Load(folder, options);
    for (const auto& fault : result.faults) std::cerr << fault << '\n';
    // A member of a local is not moved on return by itself; without std::move the whole content
    // would be copied. Callers judge success by the optional, not by the printed faults.
    return std::move(result.content);
}

// The script's descriptor ("-" is standard input), or -1 after saying why it cannot be read.
int OpenScript(const std::string& path, engine::Log& log) {
    // Standard input is handed on as it is, and Play leaves it open at the end.
    if (path == "-") return STDIN_FILENO;
    // O_CLOEXEC keeps the descriptor from leaking into any program started by this one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // The message is built before anything is printed, since writing to a stream may change
        // errno.
        const std::string error = "cannot read script " + path + ": " + std::strerror(errno);
        std::cerr << error << '\n';
        log.Write(error);
    }
    return fd;
}

engine::CurlHttp::Options HttpOptions(const CommandLine& options) {
    engine::CurlHttp::Options http;
    http.allowLoopbackHttp = options.allowLoopbackHttp;
    if (options.httpTimeouts) {
        http.connectTimeoutMs = (*options.httpTimeouts)[0];
        http.totalTimeoutMs = (*options.httpTimeouts)[1];
        http.lowSpeedWindowMs = (*options.httpTimeouts)[2];
    }
    if (!options.httpLibrary.empty()) http.library = options.httpLibrary;
    http.openInBrowser = !options.headless;
    if (!options.headless) http.wake = engine::WindowPass::WakeFromAnyThread;
    return http;
}

int Play(const CommandLine& options) {
    const std::string contentDir = options.content.empty() ? DefaultContentFolder() : options.content;
    const std::string dataDir = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
    // The content check (and CI) draws every picture and measures every story text; a start trusts them,
    // and leaves the story files it has read whole before to the screens that show them.
    std::optional<GameContent> content = LoadContent(contentDir, {.allowLoopbackHttp = options.allowLoopbackHttp,
                                                                  .checkInk = false,
                                                                  .measureStoryTexts = false,
                                                                  .storyRecord = dataDir + "/cache/story-check",
                                                                  .pictureRecord = dataDir + "/cache/picture-look"});
    if (!content) return 1;

    engine::DataFolder data(dataDir);
    engine::Log log;
    log.SetVerbose(options.verbose);
    log.OpenFile(data.PathOf("/vornstory.log"));
    log.Write(std::string("Vorn Story ") + VORN_VERSION + " starting; data folder " + data.Path());

    std::unique_ptr<engine::RandomGenerator> random =
        options.seed ? std::make_unique<engine::RandomGenerator>(*options.seed) : std::make_unique<engine::RandomGenerator>();
    engine::LocalClock clock;
    if (options.clock) clock.Set(*options.clock);
    else if (options.headless) clock.Set(clock.Now());  // headless time moves only with the script
    // Before any record is read: the saves of an action a crash cut short are finished.
    engine::SaveTogether::FinishInterrupted(data, log, RecordFile::Stamp(clock.NowLocal()));

    // No one hears a headless or muted run, so its device wants no samples and nothing is synthesized;
    // the sound device opens once the first frame is shown.
    std::unique_ptr<engine::AudioDevice> audio;
    if (options.headless || options.mute) audio = std::make_unique<engine::SilentAudioDevice>(false);
    else audio = engine::SdlAudioDevice::Later(log);

    engine::Engine engine(engine::Services{log, data, *random, clock, *audio, contentDir});
    // Kept first, so it is the last kept component to go: every ticket is dropped before it.
    engine.KeepAlive(std::make_unique<engine::CurlHttp>(HttpOptions(options)));
    GameContext game{engine, *content};
    Screens::RegisterAll(game);
    engine.OpenScene(TitleScreen::kNumber);

    const int scriptFd = options.script.empty() ? -1 : OpenScript(options.script, log);
    if (!options.script.empty() && scriptFd < 0) return 1;
    engine::ScriptReader script(options.script == "-" ? "standard input" : options.script,
                                engine::ScriptReader::FromDescriptor(scriptFd));
    int status = 0;
    if (options.headless) {
        engine::HeadlessLoop loop(engine, contentDir);
        status = loop.Run(script, std::cout, std::cerr);
    } else {
        engine::WindowLoop::Options window;
        window.fullscreen = options.fullscreen;
        window.quitAfterFirstFrame = options.quitAfterFirstFrame;
        window.contentDir = contentDir;
        window.pictureCacheDir = data.PathOf("/cache/pictures");
        window.iconPath = contentDir + "/art/ui/icon.svg";
        if (scriptFd >= 0) window.script = &script;
        window.logPresents = options.verbose;
        status = engine::WindowLoop(engine, *audio, window).Run();
        engine.Quit();
    }
    if (scriptFd > STDIN_FILENO) ::close(scriptFd);
    log.Write("Vorn Story stopped");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    if (auto error = options.Parse(argc, argv)) {
        // One line, so a wrapper or a log shows the cause and not a page of help.
        std::cerr << *error << " (--help lists the options)\n";
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Help();
        return 0;
    }
    if (options.version) {
        std::cout << "Vorn Story " << VORN_VERSION << '\n';
        return 0;
    }
    if (options.checkContent) {
        const std::string folder = options.checkContentDir.empty() ? DefaultContentFolder() : options.checkContentDir;
        if (!LoadContent(folder)) return 1;
        std::cout << "content ok: " << folder << '\n';
        return 0;
    }
    int status = Play(options);
    SDL_Quit();
    return status;
}
