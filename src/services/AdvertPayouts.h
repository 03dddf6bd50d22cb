#pragma once
#include <functional>
#include <map>

#include "engine/Component.h"

namespace engine {
class Engine;
}

// What a watched advert pays, by reward kind (admanager's bonus state), kept across screens for the run.
// The adverts sit below the things they pay for (the battle, the offline reward, the towers, the home
// screen), so each of those registers its own payout here when it opens and admanager pays by kind
// without knowing them. A payout looks up what it pays into when it runs, so one registered by a
// screen that has closed since pays nothing.
class AdvertPayouts : public engine::Component {
public:
    using Payout = std::function<void(engine::Engine&)>;

    // The run's one table: the kept one, or a new one kept from now on.
    static AdvertPayouts& Summon(engine::Engine& engine);

    // Replaces the payout of `kind`.
    void Set(int kind, Payout payout) { payouts_[kind] = std::move(payout); }
    // Runs the payout of `kind`; false when none was registered.
    bool Pay(int kind, engine::Engine& engine) const;

    // The kind the battle result panel's offer pays, asked when the offer is tapped (the run decides it).
    void SetResultOfferKind(std::function<int(engine::Engine&)> kind) { resultOfferKind_ = std::move(kind); }
    // 0 when nobody set one.
    int ResultOfferKind(engine::Engine& engine) const { return resultOfferKind_ ? resultOfferKind_(engine) : 0; }

    // What runs after blue mana was paid (the home screen's currencies refresh).
    void SetAfterBlueMana(Payout refresh) { afterBlueMana_ = std::move(refresh); }
    void AfterBlueMana(engine::Engine& engine) const;

private:
    std::map<int, Payout> payouts_;
    Payout afterBlueMana_;
    std::function<int(engine::Engine&)> resultOfferKind_;
};
