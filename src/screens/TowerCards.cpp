/*
 * Creates a tower card on first opening, reuses it when the same tower is opened again, and swaps
 * it when the other tower is chosen. Taps on the card come back through closures that start a run,
 * play an advert or report the closing.
 */
#include "screens/TowerCards.h"

#include <utility>

#include "engine/Button.h"
#include "engine/Control.h"
#include "engine/Scene.h"
#include "navigation/DragMap.h"
#include "screens/CommonParts.h"
#include "services/ad_checker.h"
#include "time/TowerAttemptTimer.h"

TowerCards::TowerCards(engine::Scene& scene, engine::Control& parent, engine::Rect area, Start start,
                       std::function<void()> closed)
    : scene_(scene), parent_(parent), area_(area), start_(std::move(start)), closed_(std::move(closed)) {}

void TowerCards::Open(int towerIcon) {
    const TowerPanel::Tower which = towerIcon == DragMap::kSkyTower ? TowerPanel::Tower::Sky : TowerPanel::Tower::Ground;
    // The timer goes before the panel because it holds pointers to the panel's controls.
    if (card_ && which_ != which) {
        scene_.Destroy(card_->timer);
        parent_.Remove(card_->panel);
        card_.reset();
    }
    if (!card_) Build(which);
    card_->panel.SetVisible(true);
}

void TowerCards::Build(TowerPanel::Tower which) {
    which_ = which;
    auto enter = [this, which](int set) {
        // The closure reads card_ at tap time, after emplace below has filled it.
        card_->panel.SetVisible(false);
        start_(set, TowerPanel::KeeperTemplate(which));
    };
    auto advert = [&ads = CommonParts::Adverts(scene_), which](bool element) {
        ads.SkytowerAD(AdvertState(which, element));
    };
    card_.emplace(TowerPanel::Build(scene_, parent_, area_, which, std::move(enter), std::move(advert)));
    if (auto* close = card_->panel.FindAs<engine::Button>("tower/close"))
        close->AddListener([this] { closed_(); });
}
