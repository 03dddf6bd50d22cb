/*
 * Ties one settings button to a switch in the player record. Showing the button refreshes the
 * caption; a tap flips the switch, applies it to the running sound, then updates the caption and
 * saves. The switch reads backwards from its name: with Bgm_on at 0 the music plays, and the
 * caption offers to turn it off.
 */
#include "services/audio_buttonController.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "records/PlayerSys.h"
#include "services/audio_controller.h"
#include "services/quill_soundController.h"

audio_buttonController::audio_buttonController(bool isBgm, engine::Button& button)
    : thisis_BGM(isBgm),
      button_text(&button.Caption()),
      button_(&button),
      self_(std::make_shared<audio_buttonController*>(this)) {
    // The hooks hold only a weak pointer, so a button that outlives this component finds nothing
    // to call and does nothing.
    std::weak_ptr<audio_buttonController*> self = self_;
    // The screen data may have its own use for the shown hook; it keeps running first.
    button.onShown = [self, before = std::move(button.onShown)] {
        if (before) before();
        if (auto alive = self.lock(); alive && *alive) (*alive)->OnShown();
    };
    button.AddListener([self] {
        if (auto alive = self.lock(); alive && *alive) (*alive)->Clickmyself();
    });
}

// A hook that is running may hold the cell locked past this point; the null tells it that the
// component is gone.
audio_buttonController::~audio_buttonController() { *self_ = nullptr; }

void audio_buttonController::OnOpen() {
    if (button_->IsShown()) OnShown();
}

void audio_buttonController::OnShown() {
    // The button can be shown before this component is attached; OnOpen then makes up for the
    // skipped refresh.
    if (!Attached()) return;
    ps = GetEngine().Find<PlayerSys>();
    CheckText();
}

void audio_buttonController::CheckText() {
    if (!ps) return;
    if (thisis_BGM) button_text->SetText(ps->Bgm_on != 0 ? "打開BGM" : "關閉BGM");
    else button_text->SetText(ps->Sfx_on != 0 ? "打開SFX" : "關閉SFX");
}

audio_controller* audio_buttonController::SceneMusic() const {
    engine::Scene* scene = GetEngine().CurrentScene();
    if (!scene) return nullptr;
    // A screen may hold several players with only the wanted one enabled, so disabled ones are
    // passed over.
    for (audio_controller* music : scene->FindAll<audio_controller>())
        if (music->enabled) return music;
    return nullptr;
}

void audio_buttonController::Clickmyself() {
    if (!Attached()) return;
    ps = GetEngine().Find<PlayerSys>();
    if (!ps) return;
    if (!thisis_BGM) {
        ps->Sfx_on = ps->Sfx_on == 1 ? 0 : 1;
        if (auto* quill = GetEngine().Find<quill_soundController>()) quill->CheckAudio();
    } else {
        // May be null on a screen without enabled music. The record still changes, and a player
        // made later reads it in its ready step.
        audio_controller* music = SceneMusic();
        if (ps->Bgm_on == 1) {
            ps->Bgm_on = 0;
            if (music) music->PlaymyMusic();
        } else {
            ps->Bgm_on = 1;
            if (music) music->StopmyMusic();
        }
    }
    CheckText();
    ps->Savestate();
}
