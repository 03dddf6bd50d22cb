#include "crafting/CompoundManager.h"

#include <array>
#include <string>

#include "content/CompoundMaterial.h"
#include "content/DrawTiers.h"
#include "content/GameContent.h"
#include "content/MagicClass.h"
#include "crafting/ButtonMaterial.h"
#include "crafting/CreateMagic_animSFX.h"
#include "crafting/DrawOdds.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SaveTogether.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Saturating.h"

namespace {

using PoolField = std::vector<const MagicMaterial*> CompoundManager::*;

// The pool fields in DrawPool order.
constexpr std::array<PoolField, 7> kPoolFields{
    &CompoundManager::fire,  &CompoundManager::water, &CompoundManager::wind,    &CompoundManager::sand,
    &CompoundManager::light, &CompoundManager::dark,  &CompoundManager::passive,
};

// Materials 1200 .. 1229 come in runs of five grades per element, fire first; the crystals after have none.
constexpr int kFirstElementMaterial = 1200;
constexpr int kGradesPerElement = 5;
constexpr int kElements = 6;

// The lucky sum's log: a roll up to this one gives tier 5.
constexpr int kHighestSumTopRoll = 29;

void SetText(engine::Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void Show(engine::Control* control, bool shown) {
    if (control) control->SetVisible(shown);
}

bool IsSkill(int magicid) { return Player_materials::HasCounter(magicid) && !Player_materials::IsMaterial(magicid); }

}  // namespace

CompoundManager::CompoundManager(const GameContent& content) {
    for (std::size_t pool = 0; pool < kPoolFields.size(); ++pool)
        this->*kPoolFields[pool] = content.Pool(static_cast<DrawPool>(pool));
}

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

magicState CompoundManager::ElementOf(int materialNumber) {
    const int offset = materialNumber - kFirstElementMaterial;
    if (offset < 0 || offset >= kElements * kGradesPerElement) return magicState::無;
    return static_cast<magicState>(offset / kGradesPerElement + 1);
}

DrawPool CompoundManager::PoolOf(magicState element) {
    // The element codes 1..6 run in the order of the element pools.
    if (element == magicState::無) return DrawPool::passive;
    return static_cast<DrawPool>(static_cast<int>(element) - 1);
}

const std::vector<const MagicMaterial*>& CompoundManager::Records(DrawPool pool) const {
    return this->*kPoolFields[static_cast<std::size_t>(pool)];
}

void CompoundManager::SetSlotid(int id) { slotid = id; }

void CompoundManager::ResetOldBut(int AB) {
    ButtonMaterial* old = AB == kSlotA ? slotAbut : AB == kSlotB ? slotBbut : nullptr;
    if (!old) return;
    if (old->mybut) old->mybut->SetInteractable(true);
    old->ChangeColor(true);
}

void CompoundManager::CheckContent() {
    if (slotA) SetText(TextSlota, slotA->Materialname);
    if (slotB) SetText(TextSlotb, slotB->Materialname);
    if (!slotA || !slotB) {
        Show(CompundButton, false);
        return;
    }
    Show(CompundButton, true);
    Show(TenCompundButton, true);
    if (!TenCompundButton) return;
    TenCompundButton->SetInteractable(false);
    // A run of ten needs ten items of each material.
    if (slotAbut && slotBbut && slotAbut->Amount > 9 && slotBbut->Amount > 9) TenCompundButton->SetInteractable(true);
}

void CompoundManager::StartCompound(int draw) {
    Drawnumber = draw;
    Compound();
}

void CompoundManager::Compound() {
    --Drawnumber;
    if (Drawnumber == 0) {
        DrawAndSpend(1);
        resetSetting();
    }
    if (Drawnumber >= 1) DrawAndSpend(kRunSpeed);
}

void CompoundManager::DrawAndSpend(float speed) {
    // The result and the two materials it took are saved as one.
    engine::SaveTogether together(GetEngine().Data());
    if (drawanim) drawanim->SetSpeed(speed);
    GatchaMagic();
    if (slotAbut) slotAbut->SlotCompound();
    if (slotBbut) slotBbut->SlotCompound();
}

void CompoundManager::Continue() {
    if (Drawnumber <= 0) {
        resetSetting();
        if (drawanim) drawanim->Play(kIdleState);
        return;
    }
    if (drawanim) drawanim->Play(kDrawState);
    Compound();
}

void CompoundManager::resetSetting() {
    slotAbut = nullptr;
    slotA = nullptr;
    slotBbut = nullptr;
    slotB = nullptr;
    SetText(TextSlota, "");
    SetText(TextSlotb, "");
    Show(CompundButton, false);
    Show(TenCompundButton, false);
}

int CompoundManager::RollTier(int sum, int& roll) {
    const int rolls = DrawOdds::Rolls(sum);
    roll = rolls > 1 ? GetEngine().GetRandom().Range(0, rolls) : -1;
    return DrawOdds::TierOf(sum, roll < 0 ? 0 : roll);
}

void CompoundManager::GatchaMagic() {
    // The rarity sum needs slot B's material as well; the draw controls only show with both slots filled.
    if (!slotAbut || !slotA || !slotB) return;
    engine::Log& log = GetEngine().GetLog();
    engine::Random& random = GetEngine().GetRandom();
    const int sum = slotA->Rare + slotB->Rare;
    const magicState element = ElementOf(slotA->number);
    log.Write("機率等於：" + std::to_string(sum));

    int roll = -1;
    const int tier = RollTier(sum, roll);
    const bool lucky = sum == DrawOdds::kHighestSum && roll <= kHighestSumTopRoll;
    if (sum == DrawOdds::kHighestSum) log.Write("30以下就是R5火，數字為：" + std::to_string(roll));
    const int k = random.Range(0, DrawOdds::kPoolRolls);
    if (lucky) {
        log.Write("0為被動，數字為：" + std::to_string(k));
        if (k != 0) log.Write("火屬性R5");
    }

    // A material without element has no pool of its own: its draws come from the passive pool.
    const DrawPool pool = k < DrawOdds::kPassiveRolls ? DrawPool::passive : PoolOf(element);
    const DrawTiers::Range range = DrawTiers::Of(pool, tier);
    const int index = random.Range(range.first, range.last + 1);
    const auto& records = Records(pool);
    // Validated pools are long enough; a short one would show the previous draw again, as nothing new was drawn.
    if (index < static_cast<int>(records.size())) ResultMagic = records[static_cast<std::size_t>(index)];
    if (ResultMagic) GetMagic(ResultMagic->magicId);
}

void CompoundManager::GetMagic(int magicid) {
    if (!ResultMagic) return;
    engine::SaveTogether together(GetEngine().Data());
    SetText(ResultmagicName, ResultMagic->Magicname);
    SetText(ResultmagicDescription, ResultMagic->Description);
    if (drawSound) drawSound->pNumber = CreateMagic_animSFX::kNewSkillClip;
    bool newSkill = false;
    if (pmat && IsSkill(magicid)) {
        if (pmat->M(magicid) == 0) {
            pmat->M(magicid) = 1;
            pmat->MarkNew(magicid);
            newSkill = true;
        } else {
            重複轉換為mana();
        }
    }
    if (pmat) pmat->SaveMat();
    if (onDrawn) onDrawn(newSkill);
}

void CompoundManager::重複轉換為mana() {
    if (!ResultMagic) return;
    const int magicClass = MagicClass::Of(ResultMagic->magicId);
    if (magicClass > 0 && player) {
        const MagicClass::Conversion& gain = MagicClass::ConversionOf(magicClass);
        AddCapped(player->Bluemana, gain.bluemana);
        AddCapped(player->Redmana, gain.redmana);
        SetText(ResultmagicDescription, std::string(gain.message));
    }
    if (drawSound) drawSound->pNumber = CreateMagic_animSFX::kDuplicateClip;
    GetEngine().GetLog().Write("轉換為5");
    if (player) player->Savestate();
    if (pmat) pmat->SaveMat();
}
