#include "services/AdvertPayouts.h"

#include <memory>

#include "engine/Engine.h"

AdvertPayouts& AdvertPayouts::Summon(engine::Engine& engine) {
    if (AdvertPayouts* kept = engine.Find<AdvertPayouts>()) return *kept;
    return engine.KeepAlive(std::make_unique<AdvertPayouts>());
}

bool AdvertPayouts::Pay(int kind, engine::Engine& engine) const {
    const auto payout = payouts_.find(kind);
    if (payout == payouts_.end() || !payout->second) return false;
    payout->second(engine);
    return true;
}

void AdvertPayouts::AfterBlueMana(engine::Engine& engine) const {
    if (afterBlueMana_) afterBlueMana_(engine);
}
