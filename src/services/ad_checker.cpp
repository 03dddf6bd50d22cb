#include "services/ad_checker.h"

#include "engine/Control.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/ViewBinding.h"
#include "services/admanager.h"

ad_checker::View ad_checker::View::Bind(engine::Control& root) {
    const engine::ViewBinding bind(root, "ad_checker");
    return {bind.Get<engine::Control>("ad/notready"), bind.Get<engine::Control>("ad/mana"),
            bind.Get<engine::Label>("ad/mana_text")};
}

void ad_checker::OnOpen() {
    adm = GetEngine().Find<admanager>();
    if (adm) adm->CallAd_ready();
}

void ad_checker::Click_Backhome() {
    // The controller picks state 0 or 2 from the battle itself, so this offer bypasses Play.
    if (adm) adm->BattleSc_Back();
    else ShowNotReady();
}

void ad_checker::GetMana() { Play(1); }

void ad_checker::ADgetdouble_state() { Play(3); }

void ad_checker::SkytowerAD(int state4or5) {
    // Without this range check a 1 passed here would pay the mana bonus instead of a tower refill.
    if (state4or5 >= 4 && state4or5 <= 7) Play(state4or5);
}

void ad_checker::ShowManaTips(int mana) {
    Ad_getManaText.SetText(kManaTipsStart + engine::NumberText::Grouped(mana) + kManaTipsEnd);
    Raise(Ad_getMana);
}

void ad_checker::ShowNotReady() {
    Raise(Ad_notready);
}

void ad_checker::Play(int state) {
    if (adm) adm->SetAdsate_Play_rewarded_AD(state);
    else ShowNotReady();
}

void ad_checker::Raise(engine::Control& notice) {
    // Panels built after the notice (a tower card opened later) must not cover it.
    notice.BringToFront();
    notice.SetVisible(true);
}
