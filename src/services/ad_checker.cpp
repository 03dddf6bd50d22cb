#include "services/ad_checker.h"

#include "engine/Control.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "services/admanager.h"

void ad_checker::OnOpen() {
    adm = GetEngine().Find<admanager>();
    if (adm) adm->CallAd_ready();
}

void ad_checker::Click_Backhome() {
    if (adm) adm->BattleSc_Back();
    else ShowNotReady();
}

void ad_checker::GetMana() { Play(1); }

void ad_checker::ADgetdouble_state() { Play(3); }

void ad_checker::SkytowerAD(int state4or5) {
    if (state4or5 >= 4 && state4or5 <= 7) Play(state4or5);
}

void ad_checker::ShowManaTips(int mana) {
    if (Ad_getManaText) Ad_getManaText->SetText(kManaTipsStart + engine::NumberText::Grouped(mana) + kManaTipsEnd);
    if (Ad_getMana) Raise(*Ad_getMana);
}

void ad_checker::ShowNotReady() {
    if (Ad_notready) Raise(*Ad_notready);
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
