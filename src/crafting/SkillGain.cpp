#include "crafting/SkillGain.h"

#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Saturating.h"

SkillGain::Outcome SkillGain::Take(int magicId, Player_materials& inventory, PlayerSys& player) {
    Outcome out;
    if (!Player_materials::HasCounter(magicId) || Player_materials::IsMaterial(magicId)) return out;
    if (inventory.M(magicId) == 0) {
        inventory.M(magicId) = 1;
        inventory.MarkNew(magicId);
        out.newSkill = true;
        return out;
    }
    out.duplicate = true;
    const int magicClass = MagicClass::Of(magicId);
    if (magicClass == 0) return out;
    out.conversion = &MagicClass::ConversionOf(magicClass);
    AddCapped(player.Bluemana, out.conversion->bluemana);
    AddCapped(player.Redmana, out.conversion->redmana);
    return out;
}
