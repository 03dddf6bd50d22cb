#include "support/HomeScreenHost.h"


#include "growth/PlayerAdapter.h"
#include "growth/Player_dialog.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"
#include "screens/GameContext.h"
#include "screens/HomeScreen.h"
#include "support/ShippedContent.h"

HomeScreenHost::HomeScreenHost(std::vector<int> extraScreens) {
    engine::Engine& engine = tester.engine;
    ps = &engine.KeepAlive(std::make_unique<PlayerSys>());
    engine.KeepAlive(std::make_unique<Player_materials>(ShippedContent().SkillList()));
    soul = &engine.KeepAlive(std::make_unique<Soul_system>());
    context_ = std::make_unique<GameContext>(GameContext{engine, ShippedContent()});
    // The builder captures the raw pointer, so `context_` must stay alive for as long as the scene
    // can be opened.
    engine.RegisterScene(HomeScreen::kNumber, [game = context_.get()](engine::Scene& s) { HomeScreen::Build(s, *game); });
    extraScreens.insert(extraScreens.end(), {0, 1, 3});
    for (int screen : extraScreens) engine.RegisterScene(screen, [](engine::Scene&) {});
    tester.Frame();  // the records open
}

// Defaulted here because the header only forward-declares GameContext, and unique_ptr needs the
// complete type to delete it.
HomeScreenHost::~HomeScreenHost() = default;

void HomeScreenHost::Open(std::vector<int> speechDraws, int firstWait) {
    // Draws leave the queue in the order pushed: by default the speech takes 1 and the spawner 14.
    for (int draw : speechDraws) tester.random.PushInt(draw);
    tester.random.PushInt(firstWait);
    tester.engine.OpenScene(HomeScreen::kNumber);
    tester.Frame();
    adapter = tester.engine.Find<PlayerAdapter>();
}

void HomeScreenHost::HoldSpeech() { tester.engine.Find<Player_dialog>()->startcount = false; }

void HomeScreenHost::AllowBubbles(int count) {
    for (int i = 0; i < count; ++i) {
        tester.random.PushInt(0);
        tester.random.PushInt(kFirstWait);
    }
}

int HomeScreenHost::NextScreen() {
    // 600 frames of 1/60 s allow ten seconds of frame time before giving up.
    for (int frame = 0; frame < 600; ++frame) {
        tester.Frame();
        if (tester.engine.CurrentScene()->Number() != HomeScreen::kNumber) return tester.engine.CurrentScene()->Number();
    }
    return -1;
}

engine::Control& HomeScreenHost::Control(const std::string& id) { return tester.Find(id); }

bool HomeScreenHost::Has(const std::string& id) { return tester.engine.CurrentScene()->Root().Find(id) != nullptr; }

void HomeScreenHost::Tap(const std::string& id) { tester.Tap(id); }
