#include "screens/AdvertCard.h"

#include "content/GameSettings.h"
#include "engine/Bar.h"
#include "engine/Control.h"
#include "engine/Image.h"
#include "engine/NoRewardedVideoAd.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr engine::Rect kWhole{0, 0, 720, 1280};
// Leaves 40 on both sides of the 720-wide card (40 + 640 = 680) and ends at 970, above the
// countdown at 1000.
constexpr engine::Rect kPromo{40, 150, 640, 820};

// The house promotion the advert plays: the world tree's picture with the game's name and a line.
void BuildPromo(engine::Control& card) {
    auto& frame = ScreenStyle::Card(card, "ad/promo", kPromo);
    frame.border = ScreenStyle::kGold;
    auto& picture = frame.Make<engine::Image>("ad/promo_picture", engine::Rect{12, 12, kPromo.w - 24, 560},
                                              "art/story/world_tree.svg");
    picture.preserveAspect = false;
    auto& name = ScreenStyle::Text(frame, "ad/promo_name", {20, 590, kPromo.w - 40, 80}, "Vorn Story",
                                   ScreenStyle::kTitleSize + 8, engine::Align::Center);
    name.color = ScreenStyle::kGold;
    ScreenStyle::Text(frame, "ad/promo_line", {30, 676, kPromo.w - 60, 120},
                      "七片大地、兩座高塔、一段不斷重來的時光。\n在四月初的鐘聲之前，找到打開鳥籠的路。",
                      ScreenStyle::kSmallSize + 2, engine::Align::Center)
        .color = ScreenStyle::kText;
}

}  // namespace

std::unique_ptr<engine::RewardedVideoAd> AdvertCard::Service(const GameSettings& settings) {
    // Only the exact word "none" turns adverts off; any other value, even an unknown one, gets the
    // local provider.
    if (settings.adProvider == "none") return std::make_unique<engine::NoRewardedVideoAd>();
    // Both callbacks are static functions, so no AdvertCard object has to stay alive for the
    // provider.
    return std::make_unique<engine::LocalRewardedVideoAd>(&AdvertCard::Build, &AdvertCard::Countdown);
}

engine::LocalRewardedVideoAd::Card AdvertCard::Build(engine::Control& layer) {
    auto& card = layer.Make<engine::Control>("ad/card", kWhole);
    card.fill = ScreenStyle::kNight;
    card.onTap = [] {};  // nothing under the advert can be tapped while it plays

    auto& tag = ScreenStyle::Text(card, "ad/tag", {40, 40, 200, 70}, "贊助廣告", ScreenStyle::kSmallSize);
    tag.color = ScreenStyle::kMuted;
    // Gets no action here; its pointer goes out with the returned Card.
    auto& close = ScreenStyle::SecondaryButton(card, "ad/close", {520, 36, 160, 76}, "關閉");
    BuildPromo(card);

    // Starts empty, because Build does not know the advert's length; the wording comes from
    // Countdown.
    auto& countdown = ScreenStyle::Text(card, "ad/countdown", {40, 1000, 640, 64}, "", ScreenStyle::kBodySize + 2,
                                        engine::Align::Center);
    auto& progress = card.Make<engine::Bar>("ad/progress", engine::Rect{60, 1078, 600, 20});
    progress.fillColor = ScreenStyle::kGold;
    progress.trackColor = ScreenStyle::kSecondary;
    progress.cornerRadius = 10;
    auto& hint = ScreenStyle::Text(card, "ad/hint", {40, 1120, 640, 90}, kHint, ScreenStyle::kSmallSize,
                                   engine::Align::Center);
    hint.color = ScreenStyle::kMuted;
    // The order must match the members of Card: card, countdown, close, progress.
    return {&card, &countdown, &close, &progress};
}

std::string AdvertCard::Countdown(int secondsLeft) {
    // Zero and negative values both count as earned, so an overshooting timer never shows a
    // negative number; at 1 the countdown is still shown.
    if (secondsLeft <= 0) return "已獲得獎勵，可以關閉廣告";
    return "<color=#FFD479>" + std::to_string(secondsLeft) + "</color> 秒後獲得獎勵";
}
