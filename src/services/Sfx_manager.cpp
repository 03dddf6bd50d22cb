/*
 * Resolves effect numbers to sound bank clips and plays them on the engine's audio device. OnOpen
 * looks up the device and the player record, and TakeClips copies the handles into the named
 * fields through a table of member pointers. playSound calls TakeClips again, which picks up a
 * device that was still opening.
 */
#include "services/Sfx_manager.h"

#include <array>

#include "engine/Engine.h"
#include "records/PlayerSys.h"
#include "services/SoundBank.h"

namespace {

// The fields in effect-number order.
constexpr std::array<Sfx_manager::Handle Sfx_manager::*, SoundBank::kEffectCount> kByNumber{
    &Sfx_manager::bubble,     &Sfx_manager::buttonClick, &Sfx_manager::魔法剛開, &Sfx_manager::魔法進行,
    &Sfx_manager::魔法新魔法, &Sfx_manager::魔法舊魔法,  &Sfx_manager::玩家攻擊, &Sfx_manager::敵人攻擊,
};

}  // namespace

void Sfx_manager::OnOpen() {
    ass = &GetEngine().Audio();
    ps = GetEngine().Find<PlayerSys>();
    TakeClips();
    // The screen open now is this component's own, so the hook lasts no longer than this component.
    if (engine::Scene* scene = GetEngine().CurrentScene())
        scene->onButtonTap = [this](engine::Button&) { playSound(kButtonClick); };
}

void Sfx_manager::TakeClips() {
    // The flag is set only past this check, so a call that comes too early leaves the next one
    // free to try.
    if (clipsTaken_ || !ass || ass->Opening()) return;
    clipsTaken_ = true;
    SoundBank& bank = SoundBank::Of(GetEngine());
    for (int id = 0; id < SoundBank::kEffectCount; ++id) this->*kByNumber[static_cast<std::size_t>(id)] = bank.Clip(id);
}

Sfx_manager::Handle Sfx_manager::ClipOf(int soundID) const {
    if (soundID < 0 || soundID >= SoundBank::kEffectCount) return -1;
    return this->*kByNumber[static_cast<std::size_t>(soundID)];
}

void Sfx_manager::playSound(int soundID) {
    // By this test a Sfx_on of 0 means effects are on.
    if (!ass || !ps || ps->Sfx_on != 0) return;
    TakeClips();
    const Handle clip = ClipOf(soundID);
    if (clip >= 0) ass->PlayOnce(clip);
}
