#pragma once
#include "services/Audio_state.h"
#include "services/MusicTrack.h"

namespace engine {
class Scene;
}
class LoadingSc;
class Sfx_manager;
class ad_checker;

// The parts every screen carries: the loading panel with its loader, the
// notice panel, the screen's music player and its sound-effect player; and
// the advert offers' checker with its two notices on a screen that has offers.
class CommonParts {
public:
    static LoadingSc& AddLoader(engine::Scene& scene, bool startGameScene);
    static void AddNotice(engine::Scene& scene);
    static Sfx_manager& AddSound(engine::Scene& scene, Audio_state state, MusicTrack track);
    // Keeps the game's long-lived records, sound bank, advert service and advert controller,
    // creating them on the first screen.
    static void KeepRecords(engine::Scene& scene, const class GameContent& content);
    // The screen's advert offers: its ad_checker with the not-ready notice (`ad/notready`) and the
    // mana notice (`ad/mana`, `ad/mana_text`, `ad/mana_ok`), built on the first call and found after.
    // Bind an offer button to one of its operations, e.g.
    //   button.AddListener([&ads = CommonParts::Adverts(scene)] { ads.GetMana(); });
    static ad_checker& Adverts(engine::Scene& scene);
};
