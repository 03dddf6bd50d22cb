#include "crafting/CompoundManager.h"

#include <string>

#include "content/CompoundMaterial.h"
#include "content/GameContent.h"
#include "crafting/ButtonMaterial.h"
#include "crafting/CreateMagic_animSFX.h"
#include "crafting/DrawOdds.h"
#include "engine/Animator.h"
#include "engine/ViewBinding.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SaveTogether.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"

namespace {

// The lucky sum's log: a roll up to this one gives tier 5.
constexpr int kHighestSumTopRoll = 29;

}  // namespace

CompoundManager::View CompoundManager::View::Bind(engine::Control& root, engine::Animator& circle) {
    using engine::BoundControl;
    return {BoundControl<engine::Label>(root, "craft/slot-a_text"),
            BoundControl<engine::Label>(root, "craft/slot-b_text"),
            BoundControl<engine::Control>(root, "craft/draw1"),
            BoundControl<engine::Control>(root, "craft/draw10"),
            circle,
            BoundControl<engine::Label>(root, "craft/result_name"),
            BoundControl<engine::Label>(root, "craft/result_text")};
}

CompoundManager::CompoundManager(const GameContent& content, CreateMagic_animSFX& drawSound)
    : drawSound(drawSound), draw_(content) {}

void CompoundManager::OnOpen() {
    pmat = GetEngine().Find<Player_materials>();
    player = GetEngine().Find<PlayerSys>();
}

bool CompoundManager::DrawPossible(const Player_materials& inventory) {
    int stocked = 0;
    for (int number = 1200; number <= 1304; ++number)
        if (Player_materials::IsMaterial(number) && inventory.M(number) > 0 && ++stocked == 2) return true;
    return false;
}

void CompoundManager::SetSlotid(int id) { slotid = id; }

void CompoundManager::ResetOldBut(int AB) {
    ButtonMaterial* old = AB == kSlotA ? slotAbut : AB == kSlotB ? slotBbut : nullptr;
    if (!old) return;
    old->Controls().mybut.SetInteractable(true);
    old->ChangeColor(true);
}

void CompoundManager::CheckContent() {
    const View& v = Controls();
    if (slotA) v.TextSlota.SetText(slotA->Materialname);
    if (slotB) v.TextSlotb.SetText(slotB->Materialname);
    if (!slotA || !slotB) {
        v.CompundButton.SetVisible(false);
        return;
    }
    v.CompundButton.SetVisible(true);
    v.TenCompundButton.SetVisible(true);
    // A run of ten needs ten items of each material.
    v.TenCompundButton.SetInteractable(slotAbut && slotBbut && slotAbut->Amount > 9 && slotBbut->Amount > 9);
}

void CompoundManager::StartCompound(int draw) {
    Drawnumber = draw;
    Compound();
}

void CompoundManager::Compound() {
    // Counting down first makes Drawnumber the draws still to come. A run of 10 makes nine draws
    // at kRunSpeed while it goes from 9 to 1, and the tenth at speed 1 when it reaches 0. A single
    // draw goes straight to 0, and a count of 0 falls to -1 and draws nothing.
    --Drawnumber;
    if (Drawnumber == 0) {
        DrawAndSpend(1);
        // Must follow the draw, which still needs the slots and their buttons. It leaves
        // Drawnumber at 0, which tells Continue that the run is over.
        resetSetting();
    }
    if (Drawnumber >= 1) DrawAndSpend(kRunSpeed);
}

void CompoundManager::DrawAndSpend(float speed) {
    // The result and the two materials it took are saved as one.
    engine::SaveTogether together(GetEngine().Data());
    Controls().drawanim.SetSpeed(speed);
    GatchaMagic();
    if (slotAbut) slotAbut->SlotCompound();
    if (slotBbut) slotBbut->SlotCompound();
}

void CompoundManager::Continue() {
    if (Drawnumber <= 0) {
        resetSetting();
        Controls().drawanim.Play(kIdleState);
        return;
    }
    Controls().drawanim.Play(kDrawState);
    Compound();
}

void CompoundManager::resetSetting() {
    slotAbut = nullptr;
    slotA = nullptr;
    slotBbut = nullptr;
    slotB = nullptr;
    const View& v = Controls();
    v.TextSlota.SetText("");
    v.TextSlotb.SetText("");
    v.CompundButton.SetVisible(false);
    v.TenCompundButton.SetVisible(false);
}

void CompoundManager::GatchaMagic() {
    // The rarity sum needs slot B's material as well; the draw controls only show with both slots filled.
    if (!slotAbut || !slotA || !slotB) return;
    const SkillDraw::Outcome drawn = draw_.Draw(*slotA, *slotB, GetEngine().GetRandom());
    LogRolls(drawn);
    // Validated pools are long enough; a short one would show the previous draw again, as nothing new was drawn.
    if (drawn.skill) ResultMagic = drawn.skill;
    if (ResultMagic) GetMagic(ResultMagic->magicId);
}

void CompoundManager::LogRolls(const SkillDraw::Outcome& drawn) {
    engine::Log& log = GetEngine().GetLog();
    log.Write("機率等於：" + std::to_string(drawn.sum));
    if (drawn.sum != DrawOdds::kHighestSum) return;
    log.Write("30以下就是R5火，數字為：" + std::to_string(drawn.tierRoll));
    if (drawn.tierRoll > kHighestSumTopRoll) return;
    log.Write("0為被動，數字為：" + std::to_string(drawn.poolRoll));
    if (drawn.poolRoll != 0) log.Write("火屬性R5");
}

void CompoundManager::GetMagic(int magicid) {
    if (!ResultMagic) return;
    engine::SaveTogether together(GetEngine().Data());
    Controls().ResultmagicName.SetText(ResultMagic->Magicname);
    Controls().ResultmagicDescription.SetText(ResultMagic->Description);
    drawSound.pNumber = CreateMagic_animSFX::kNewSkillClip;
    SkillGain::Outcome gain;
    if (pmat && player) gain = SkillGain::Take(magicid, *pmat, *player);
    if (gain.duplicate) 重複轉換為mana(gain);
    if (pmat) pmat->SaveMat();
    if (onDrawn) onDrawn(gain.newSkill);
}

void CompoundManager::重複轉換為mana(const SkillGain::Outcome& gain) {
    if (gain.conversion) Controls().ResultmagicDescription.SetText(std::string(gain.conversion->message));
    drawSound.pNumber = CreateMagic_animSFX::kDuplicateClip;
    GetEngine().GetLog().Write("轉換為5");
    player->Savestate();
    pmat->SaveMat();
}
