#include "services/admanager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/GameSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RewardedVideoAd.h"
#include "records/PlayerSys.h"
#include "records/Saturating.h"
#include "services/AdvertPayouts.h"
#include "services/ad_checker.h"

admanager& admanager::Summon(engine::Engine& engine, const GameSettings& settings) {
    if (admanager* live = engine.Find<admanager>()) {
        engine.GetLog().Write("有叫廣告了，先破壞這個好了。");
        return *live;
    }
    // The engine takes the controller first, because Log and CallAd_ready both reach the engine
    // through GetEngine.
    admanager& created =
        engine.KeepAlive(std::make_unique<admanager>(settings.adApplicationId, settings.adUnitId));
    created.Log("目前沒有召喚，所以現在叫廣告");
    created.CallAd_ready();
    return created;
}

void admanager::OnOpen() { ps = GetEngine().Find<PlayerSys>(); }

void admanager::CallAd_ready() {
    // Each ad_checker that finds the controller calls this when it opens, so it must be harmless
    // to repeat. When there is no service, called stays false and the next call looks for one
    // again.
    if (called) return;
    rewardvideoAD = engine::RewardedVideoAd::Shared(GetEngine());
    if (!rewardvideoAD) {
        Log("no rewarded-video service: adverts are never ready");
        return;
    }
    RequestRewardedAD();
    // Later calls get this far once an advert has been shown or a load has failed. The handlers
    // are still attached then, and adding them again would handle each event twice.
    if (videorewarded) return;
    rewardvideoAD->AddRewardedHandler([this](const engine::AdReward& reward) { HandleRewardBasedVideoRewarded(reward); });
    rewardvideoAD->AddClosedHandler([this] { HandleRewardBasedVideoClosed(); });
    rewardvideoAD->AddFailedToLoadHandler(
        [this](const std::string& reason) { HandleRewardBasedVideoFailedToLoad(reason); });
    videorewarded = true;
}

void admanager::RequestRewardedAD() {
    if (called || !rewardvideoAD) return;
    rewardvideoAD->LoadAd(engine::AdRequest::Default(), rewardvideoADID);
    Log(kRequestLine);
    called = true;
}

void admanager::ShowRewardedAD() {
    if (!rewardvideoAD || !rewardvideoAD->IsLoaded()) {
        if (ad_checker* checker = GetEngine().Find<ad_checker>()) checker->ShowNotReady();
        // Does nothing while a request is still outstanding; after a failed load it starts a new
        // one.
        RequestRewardedAD();
        return;
    }
    // Set before Show, so a reward reported during that call already counts as due.
    rewardDue_ = true;
    rewardvideoAD->Show();
    // The advert is being used up. Left true, this flag would make the request from
    // HandleRewardBasedVideoClosed return early and no further advert would load.
    called = false;
}

void admanager::SetAdsate_Play_rewarded_AD(int num) {
    adstate = num;
    ShowRewardedAD();
}

void admanager::BattleSc_Back() {
    adstate = AdvertPayouts::Summon(GetEngine()).ResultOfferKind(GetEngine());
    ShowRewardedAD();
}

void admanager::HandleRewardBasedVideoRewarded(const engine::AdReward&) {
    if (!rewardDue_) {
        Log("a second reward for one advert is not paid");
        return;
    }
    // Cleared before paying, so a further reward event arriving during the payout is turned away.
    rewardDue_ = false;
    CallADS();
}

void admanager::HandleRewardBasedVideoClosed() {
    if (rewardvideoAD && !rewardvideoAD->IsLoaded()) RequestRewardedAD();
}

void admanager::HandleRewardBasedVideoFailedToLoad(const std::string& reason) {
    // Left outstanding, a failed request would keep every later one from being made for the whole run.
    called = false;
    Log("advert load failed: " + reason);
}

void admanager::CallADS() {
    if (!ps) ps = GetEngine().Find<PlayerSys>();
    switch (adstate) {
        case 0: PayBlueMana(doublebluemana); break;
        case 1: 根據MANA等級獲得MANA(); break;
        default: AdvertPayouts::Summon(GetEngine()).Pay(adstate, GetEngine()); break;
    }
    Log("call ADS");
}

void admanager::根據MANA等級獲得MANA() {
    if (ps) PayBlueMana(ManaForLevel(ps->L_mana));
}

std::int32_t admanager::ManaForLevel(std::int32_t manaLevel) {
    // The level times 1000 is taken in 64 bits, as a high level would wrap a 32-bit product.
    const auto base = static_cast<float>(std::int64_t{manaLevel} * 1000 + 1000);
    // Level 3 gives a base of 4000 and 4000 * 1.5 + 500 = 6500 mana; level 0 gives 2000. A level
    // of -2 gives -1000, which the clamp below raises to 0.
    const float mana = std::trunc(base * 1.5f + 500.0f);
    // The float is bounded before the cast because converting a value outside the integer's range
    // is undefined; the second clamp then applies the currency limits.
    return Saturating::Clamp(static_cast<std::int64_t>(std::clamp(mana, -1e12f, 1e12f)), 0, PlayerSys::kCurrencyCap);
}

void admanager::PayBlueMana(std::int64_t amount) {
    if (!ps) return;
    AddCapped(ps->Bluemana, amount, PlayerSys::kCurrencyCap);
    if (ad_checker* checker = GetEngine().Find<ad_checker>())
        checker->ShowManaTips(Saturating::Clamp(amount, 0, PlayerSys::kCurrencyCap));
    ps->Savestate();
    AdvertPayouts::Summon(GetEngine()).AfterBlueMana(GetEngine());
}

void admanager::Log(const std::string& line) { GetEngine().GetLog().Write(line); }
