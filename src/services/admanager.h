#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class Engine;
class RewardedVideoAd;
struct AdReward;
}  // namespace engine
class PlayerSys;
struct GameSettings;

// The run's one rewarded-advert controller, kept across screens. It keeps an
// advert loading through the platform's rewarded-video service, remembers
// which bonus the next advert pays (`adstate`), shows the advert when an offer
// asks and pays the bonus when the service reports that the viewer earned it.
// It owns the bonus state and the flags of the load request and the attached
// handlers; the screen's ad_checker shows its notices.
//
// Bonus table (adstate): 0 the exploration's doubled mana, 1 mana by the mana
// training level, 2 the boss run's red crystals again and on to the story or
// home, 3 the offline reward in full, 4 / 5 the sky tower's element / crystal
// attempt, 6 / 7 the ground tower's. States 0 and 1 are paid here; the others
// are paid by whoever owns the rewarded thing (AdvertPayouts), and a state
// nobody registered pays nothing.
class admanager : public engine::Component {
public:
    static constexpr const char* kRequestLine = "投放廣告需求";

    std::string appID;
    std::string rewardvideoADID;
    engine::RewardedVideoAd* rewardvideoAD = nullptr;
    // A load request is outstanding: made, not failed, and no advert shown since.
    bool called = false;
    // The event handlers are attached to the service.
    bool videorewarded = false;
    int adstate = 0;
    // Blue mana state 0 pays: the battle controller sets it when an ordinary exploration ends.
    std::int32_t doublebluemana = 0;
    PlayerSys* ps = nullptr;

    admanager(std::string appId, std::string unitId) : appID(std::move(appId)), rewardvideoADID(std::move(unitId)) {}

    // The run's controller. The first call creates and keeps it and readies the service; a later one
    // finds it alive, so the newcomer gives way and the live one is returned.
    static admanager& Summon(engine::Engine& engine, const GameSettings& settings);

    // Finds the player record.
    void OnOpen() override;

    // Takes the service's shared object, requests an advert and attaches the handlers once.
    void CallAd_ready();
    // Asks the service to load an advert unless a request is outstanding.
    void RequestRewardedAD();
    // Plays the loaded advert, or shows the not-ready notice and requests one.
    void ShowRewardedAD();
    void SetAdsate_Play_rewarded_AD(int num);
    // The result panel's offer: the state the run registered (2 after a boss run, else 0).
    void BattleSc_Back();

    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    // The advert was dismissed: a new one is requested when none is loaded.
    void HandleRewardBasedVideoClosed();
    // The outstanding load failed: the next offer tap requests again.
    void HandleRewardBasedVideoFailedToLoad(const std::string& reason);

    // Pays the bonus of adstate.
    void CallADS();
    // Mana by mana level: the bonus of state 1.
    void 根據MANA等級獲得MANA();
    // State 1's blue mana for a mana training level, in single precision as the rules take it.
    static std::int32_t ManaForLevel(std::int32_t manaLevel);

private:
    void PayBlueMana(std::int64_t amount);
    void Log(const std::string& line);

    // An advert was shown and its reward is not paid yet: a second reward event for it pays nothing.
    bool rewardDue_ = false;
};
