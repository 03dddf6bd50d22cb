#include "battle/Player_battleScene.h"

#include <cmath>

#include "battle/BattleText.h"
#include "engine/Button.h"
#include "engine/Control.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "records/PlayerSys.h"
#include "records/Soul_system.h"

namespace {

// Attribute with its soul bonus, held at the attribute cap.
float WithBonus(float percent, std::int32_t attribute) {
    // Adds the bonus, then drops the fraction: 10 percent on 55 makes 60.5, which returns 60.
    const float value = percent * static_cast<float>(attribute) / 100 + static_cast<float>(attribute);
    return value > static_cast<float>(Player_battleScene::kAttributeCap) ? static_cast<float>(Player_battleScene::kAttributeCap)
                                                                         : std::trunc(value);
}

std::string CostCaption(const MagicMaterial& skill) {
    return skill.Magicname + "\nMP:" + BattleText::Shortest(skill.DesMana);
}

}  // namespace

void Player_battleScene::SetStatus() {
    player = GetEngine().Find<PlayerSys>();
    soul = GetEngine().Find<Soul_system>();
    if (!player) return;
    pluspercent.fill(0);
    if (soul)
        for (auto [kind, value] : {std::pair{soul->Soul1, soul->Soul1_}, {soul->Soul2, soul->Soul2_}, {soul->Soul3, soul->Soul3_}})
            if (kind >= 0 && kind < static_cast<int>(pluspercent.size()))
                pluspercent[static_cast<std::size_t>(kind)] += static_cast<float>(value);
    plusHp = std::trunc(pluspercent[2] * static_cast<float>(player->Hp) / 100);
    plusMp = std::trunc(pluspercent[3] * static_cast<float>(player->Mp) / 100);
    耐力生命 = WithBonus(pluspercent[4], player->Stamina);
    反應施法速度 = WithBonus(pluspercent[5], player->Speed);
    熟練度魔法威力 = WithBonus(pluspercent[6], player->Power);
    幸運增加敵人mana掉落 = WithBonus(pluspercent[7], player->Luk);
    player->PlayerStateControlLimit();

    if (player->gender == 1 || player->gender == 0) {
        const bool isFemale = player->gender == 1;
        view.playerpic->SetSource(isFemale ? female : male);
        (isFemale ? view.girlPic : view.boyPic)->SetVisible(true);
    }
}

void Player_battleScene::Setbut(const MagicMaterial* normalAttack) {
    Slot0 = normalAttack;
    if (Slot0)
        Caption(0).SetText(CostCaption(*Slot0) +
                       (Slot0->DesManaPercent != 0 ? BattleText::Shortest(Slot0->DesManaPercent) + "% MP" : ""));
    const std::array<const MagicMaterial*, 3> slots{SlotA, SlotB, SlotC};
    const std::array<const char*, 3> freeLines{"SLOTA 沒有消耗mana", "SLOTB 沒有消耗mana", "SLOTC 沒有消耗mana"};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const MagicMaterial* skill = slots[i];
        if (!skill) continue;
        std::string text = skill->Magicname;
        if (skill->slotState != magicSlot::被動) {
            if (skill->DesMana != 0) text = CostCaption(*skill) + "\n(" + BattleText::Shortest(skill->DesManaPercent) + "%)";
            else GetEngine().GetLog().Write(freeLines[i]);
        }
        Caption(static_cast<int>(i) + 1).SetText(text);
    }
}

engine::Label& Player_battleScene::Caption(int index) {
    return view.playerActionButton[static_cast<std::size_t>(index)]->Caption();
}

void Player_battleScene::AbnormalReduce() {
    // The test for above zero stops a spent counter from going negative.
    for (int* counter : {&過熱, &風速, &呼吸困難, &護盾小, &護盾中, &護盾大, &光能, &光靈, &搶奪})
        if (*counter > 0) --*counter;
}
