/*
 * Runs one advert at a time through load, show, countdown and close. LoadAd starts a timed
 * sequence that sets loaded_; Show uses that up, builds the card and starts Watch, which raises
 * the reward when the seconds run out. Close hides the card and leaves its removal to the next
 * Update, and shows_ tells a waiting Watch that its card is gone.
 */
#include "engine/LocalRewardedVideoAd.h"

#include <algorithm>

#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace engine {

LocalRewardedVideoAd::LocalRewardedVideoAd(CardBuilder build, CountdownText text, double loadSeconds,
                                           int watchSeconds)
    : build_(std::move(build)), text_(std::move(text)), loadSeconds_(loadSeconds), watchSeconds_(watchSeconds) {}

LocalRewardedVideoAd::~LocalRewardedVideoAd() {
    // The cards lie in the engine's overlay, which is reached only while attached.
    if (!Attached()) return;
    RemoveCard(shown_.card);
    RemoveCard(closedCard_);
}

void LocalRewardedVideoAd::LoadAd(const AdRequest&, const std::string&) {
    if (loading_ || loaded_) return;
    loading_ = true;
    StartSequence(Load());
}

Sequence LocalRewardedVideoAd::Load() {
    co_await Wait{loadSeconds_};
    loading_ = false;
    loaded_ = true;
    GetEngine().GetLog().Write("local advert loaded");
}

void LocalRewardedVideoAd::Show() {
    if (!loaded_ || Showing()) return;
    // Each load pays for one showing; the next needs a new LoadAd.
    loaded_ = false;
    shown_ = build_(GetEngine().Overlay());
    shown_.close->AddListener([this] { Close(); });
    shownAt_ = GetEngine().Time().time;
    GetEngine().GetLog().Write("local advert shown");
    StartSequence(Watch(++shows_));
}

Sequence LocalRewardedVideoAd::Watch(unsigned show) {
    for (int left = watchSeconds_; left > 0; --left) {
        ShowLeft(left);
        co_await Wait{1};
        // Close raises shows_, so this stops an old countdown even when another card is already
        // up.
        if (show != shows_ || !Showing()) co_return;  // closed early: no reward
    }
    ShowLeft(0);
    if (shown_.progress) shown_.progress->SetValue(1);
    GetEngine().GetLog().Write("local advert watched to the end");
    RaiseRewarded({"reward", 1});
}

void LocalRewardedVideoAd::ShowLeft(int secondsLeft) { shown_.countdown->SetText(text_(secondsLeft)); }

void LocalRewardedVideoAd::Close() {
    if (!Showing()) return;
    // The close control's own tap is still running: the card is hidden now and removed at the next frame.
    shown_.card->SetVisible(false);
    // An earlier closed card may still wait here; it goes first, or its pointer would be
    // overwritten.
    RemoveCard(closedCard_);
    closedCard_ = shown_.card;
    shown_ = {};
    ++shows_;
    // Raised last, when the state is already reset, so a listener can start a new load or showing.
    RaiseClosed();
}

void LocalRewardedVideoAd::Update() {
    RemoveCard(closedCard_);
    if (Showing() && shown_.progress && watchSeconds_ > 0) {
        // With 5 seconds to watch, 2.5 seconds after the start gives 0.5.
        const double watched = (GetEngine().Time().time - shownAt_) / watchSeconds_;
        shown_.progress->SetValue(static_cast<float>(std::clamp(watched, 0.0, 1.0)));
    }
}

void LocalRewardedVideoAd::RemoveCard(Control*& card) {
    if (card) GetEngine().Overlay().Remove(*card);
    card = nullptr;
}

}  // namespace engine
