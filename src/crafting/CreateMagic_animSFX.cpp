#include "crafting/CreateMagic_animSFX.h"

#include <iterator>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/Sfx_manager.h"

namespace {

// playAnimSound's ids and the effects they play; the last two also tell the log which reveal it was.
struct AnimSound {
    int clip;
    const char* logLine;
};
constexpr AnimSound kAnimSounds[] = {{2, nullptr}, {3, nullptr}, {4, "新魔法"}, {5, "舊魔法"}};
constexpr int kAnimSoundCount = static_cast<int>(std::size(kAnimSounds));

}  // namespace

CreateMagic_animSFX::CreateMagic_animSFX(Sfx_manager& sfx) : sfx(sfx) {
    for (int id = 0; id < kAnimSoundCount; ++id)
        Bind(kPlayAnimSound + std::to_string(id), [this, id] { playAnimSound(id); });
    Bind(kPlayDecideNumber, [this] { Play_Decide_number(); });
}

void CreateMagic_animSFX::playAnimSound(int id) {
    if (id < 0 || id >= kAnimSoundCount) return;
    const AnimSound& sound = kAnimSounds[id];
    sfx.playSound(sound.clip);
    if (sound.logLine) GetEngine().GetLog().Write(sound.logLine);
}

void CreateMagic_animSFX::Play_Decide_number() {
    sfx.playSound(pNumber);
}
