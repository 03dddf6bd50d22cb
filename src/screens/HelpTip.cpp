#include "screens/HelpTip.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "screens/HelpTopics.h"
#include "screens/ScreenStyle.h"

namespace {

using engine::Rect;

constexpr float kPad = 20;          // card edge to text
constexpr float kTitleHeight = 40;
constexpr float kHintHeight = 30;
constexpr float kBodySize = ScreenStyle::kSmallSize;
constexpr float kTextWidth = HelpTip::kWidth - 2 * kPad;

engine::Control& BuildShade(engine::Control& root) {
    auto& shade = root.Make<engine::Control>("help/shade", Rect{0, 0, engine::Scene::kWidth, engine::Scene::kHeight});
    shade.SetVisible(false);
    return shade;
}

engine::Control& BuildCard(engine::Control& shade) {
    // Opaque: the words must read the same over any screen.
    auto& card = ScreenStyle::Card(shade, "help/card", {0, 0, HelpTip::kWidth, 200});
    card.border = ScreenStyle::kAccent;
    card.cornerRadius = 18;
    return card;
}

engine::Label& Words(engine::Control& card, const char* id, float y, float height, float size, engine::Color color) {
    auto& label = ScreenStyle::Text(card, id, {kPad, y, kTextWidth, height}, "", size);
    label.color = color;
    label.verticalAlign = engine::Align::Start;
    label.shadow = false;
    return label;
}

}  // namespace

HelpTip::HelpTip(engine::Scene& scene)
    : engine_(scene.GetEngine()),
      shade_(BuildShade(scene.Root())),
      card_(BuildCard(shade_)),
      title_(Words(card_, "help/title", kPad - 4, kTitleHeight, 26, ScreenStyle::kGold)),
      body_(Words(card_, "help/body", kPad + kTitleHeight, 100, kBodySize, ScreenStyle::kText)),
      hint_(Words(card_, "help/hint", 0, kHintHeight, ScreenStyle::kSmallSize, ScreenStyle::kMuted)) {
    hint_.SetText("點一下任意處關閉");
    hint_.align = engine::Align::End;
    // The press that closes the card is spent on it: it must not also act on what lies beneath.
    shade_.onPress = [this](engine::Point) { Close(); };
}

HelpTip& HelpTip::Of(engine::Scene& scene) {
    if (HelpTip* existing = scene.Find<HelpTip>()) return *existing;
    return scene.Add<HelpTip>(scene);
}

void HelpTip::Attach(engine::Control& control, std::string_view key) {
    // The handler keeps its own string, because the caller's view may be gone by the time of the
    // press.
    Attach(control, [key = std::string(key)] { return key; });
}

void HelpTip::Attach(engine::Control& control, Topic topic) {
    // The topic is asked at each press, so a control whose content changes explains its current
    // state. The handler refers to this tip and to the control, so both must outlive it.
    control.onLongPress = [this, &control, topic = std::move(topic)](engine::Point) { Show(topic(), control); };
}

void HelpTip::AttachCurrencies(engine::Control& root, std::string_view prefix, std::string_view part) {
    // The pairs are needed because the control says "redmana" while its topic key is "redcrystal".
    // With prefix "home/" and part "_chip" the first lookup is "home/bluemana_chip"; a control not
    // found is skipped.
    for (auto [name, key] : {std::pair{"bluemana", HelpTopics::kBlueMana}, {"redmana", HelpTopics::kRedCrystal}})
        if (engine::Control* control = root.Find(std::string(prefix) + name + std::string(part))) Attach(*control, key);
}

bool HelpTip::Show(std::string_view key, const engine::Control& near) {
    const HelpTopic* topic = HelpTopics::Find(key);
    // Leaves before anything is changed, so an unknown key does not disturb the card.
    if (!topic) return false;
    title_.SetText(std::string(topic->title));
    body_.SetText(std::string(topic->body));
    // Measured only after the new text is set, as the height depends on it.
    const float bodyHeight = engine_.TextHeight(body_);
    body_.SetFrame({kPad, kPad + kTitleHeight, kTextWidth, bodyHeight});
    // A body 100 high gives 20 + 40 + 100 + 8 + 30 + 20 - 4 = 214; the hint then starts at 168, 8
    // below the body's end at 160.
    const float height = kPad + kTitleHeight + bodyHeight + 8 + kHintHeight + kPad - 4;
    hint_.SetFrame({kPad, height - kPad + 4 - kHintHeight, kTextWidth, kHintHeight});
    card_.SetFrame(Place(near.ScreenRect(), height));
    // Panels opened after the screen was built lie later in its tree: the tip goes over all of them.
    shade_.BringToFront();
    shade_.SetVisible(true);
    return true;
}

void HelpTip::Close() { shade_.SetVisible(false); }

bool HelpTip::Shown() const { return shade_.IsShown(); }

Rect HelpTip::Place(Rect near, float height) {
    const float x = std::clamp(near.x + near.w / 2 - kWidth / 2, kMargin, engine::Scene::kWidth - kMargin - kWidth);
    const float below = near.y + near.h + kGap;
    const float above = near.y - kGap - height;
    // On a screen 1280 high, a control at y 1100, 80 high, with a card of 214: below is 1194 and
    // would end at 1408, past 1264, so the card goes above, at 872.
    float y = below + height <= engine::Scene::kHeight - kMargin ? below : above;
    // The height must leave room for both margins, since clamp needs its lower bound no greater
    // than its upper.
    y = std::clamp(y, kMargin, engine::Scene::kHeight - kMargin - height);
    return {x, y, kWidth, height};
}
