#include "growth/touchedBubble.h"

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Scene.h"
#include "growth/PlayerAdapter.h"
#include "records/PlayerSys.h"
#include "records/Saturating.h"
#include "services/Sfx_manager.h"

namespace {

using Channel = engine::AnimationClip::Channel;

constexpr const char* kAmountHidden = "mana_hidden";
constexpr const char* kAmountFloat = "mana_float";
constexpr int kBubbleSound = 0;
constexpr engine::Color kAmountColour = engine::Color::Rgb(0xA8D8FF);

// A slow sway while it rises, so it reads as something alive to tap.
engine::AnimationClip Idle() {
    engine::AnimationClip clip;
    clip.duration = 2.4f;
    clip.loop = true;
    // Both tracks end on the value they start with, so the loop restarts without a jump.
    clip.tracks = {{Channel::OffsetX, {{0, 0}, {0.6f, 5}, {1.8f, -5}, {2.4f, 0}}},
                   {Channel::Scale, {{0, 1}, {1.2f, 1.05f}, {2.4f, 1}}}};
    return clip;
}

// The pop: it swells and vanishes, and stays vanished.
engine::AnimationClip Boop() {
    engine::AnimationClip clip;
    clip.duration = 0.35f;
    clip.tracks = {{Channel::Scale, {{0, 1}, {0.35f, 1.45f}}}, {Channel::Alpha, {{0, 1}, {0.35f, 0}}}};
    return clip;
}

engine::AnimationClip AmountHidden() {
    engine::AnimationClip clip;
    clip.tracks = {{Channel::Alpha, {{0, 0}}}};
    return clip;
}

// The mana paid climbs out of the popped bubble and fades.
engine::AnimationClip AmountFloat() {
    engine::AnimationClip clip;
    clip.duration = 1.4f;
    clip.tracks = {{Channel::OffsetY, {{0, 0}, {1.4f, -80}}},
                   {Channel::Alpha, {{0, 0}, {0.1f, 1}, {0.9f, 1}, {1.4f, 0}}},
                   {Channel::Scale, {{0, 0.7f}, {0.12f, 1.15f}, {0.25f, 1}}}};
    return clip;
}

}  // namespace

touchedBubble& touchedBubble::Spawn(engine::Scene& scene, const Template& bubble, engine::Point world,
                                    const std::string& id) {
    const float size = bubble.size;
    auto& box = bubble.layer->Make<engine::Control>(id, engine::Rect{0, 0, size, size});
    auto& picture = box.Make<engine::Image>(id + "_picture", engine::Rect{0, 0, size, size}, bubble.picture);
    auto& amount = box.Make<engine::Label>(id + "_mana", engine::Rect{-size / 2, size * 0.2f, size * 2, 48}, "", 34);
    amount.align = engine::Align::Center;
    amount.verticalAlign = engine::Align::Center;
    amount.wrap = false;
    amount.color = kAmountColour;
    amount.SetVisible(false);

    // The animators come first so that the bubble is made whole; the screen runs them in the order added.
    auto& anim = scene.Add<engine::Animator>(&picture);
    anim.AddState(kIdle, Idle());
    anim.AddState(kBoop, Boop());
    auto& amountAnim = scene.Add<engine::Animator>(&amount);
    amountAnim.AddState(kAmountHidden, AmountHidden());
    amountAnim.AddState(kAmountFloat, AmountFloat());
    auto& made = scene.Add<touchedBubble>(scene, touchedBubbleView{box, amount, anim, amountAnim});
    made.position = world;
    box.onTap = [&made] { made.Touched(); };
    made.Place();
    return made;
}

touchedBubble::touchedBubble(engine::Scene& scene, const touchedBubbleView& view) : view(view), scene_(scene) {
    Bind("Remove", [this] { Remove(); });
}

touchedBubble::~touchedBubble() {
    if (engine::Control* layer = view.control.Parent()) layer->Remove(view.control);
}

void touchedBubble::OnOpen() {
    player = GetEngine().Find<PlayerSys>();
    // Fixed once here, so training bought while the bubble floats does not change its payment.
    manaPlus = ManaFor(player ? player->L_mana : 0);
    Invoke("Remove", kLifetime);
}

void touchedBubble::Update() {
    if (!WantsFrames()) return;
    position.y += GetEngine().Time().deltaTime * kRisePerSecond;
    Place();
    engine::Control& control = view.control;
    const engine::Control* layer = control.Parent();
    if (layer && control.ScreenRect().y + control.ScreenRect().h < layer->ScreenRect().y) control.SetVisible(false);
}

bool touchedBubble::WantsFrames() const { return view.control.Visible(); }

void touchedBubble::Touched() {
    if (canclick) return;
    canclick = true;
    view.anim.Play(kBoop);
    if (Sfx_manager* sfx = GetEngine().Find<Sfx_manager>()) sfx->playSound(kBubbleSound);
    // Not saved here: the mana is stored with the record's next save.
    if (player) AddCapped(player->Bluemana, manaPlus, PlayerSys::kCurrencyCap);
    view.amount.SetText("+" + engine::NumberText::Grouped(manaPlus));
    view.amount.SetVisible(true);
    view.amountAnim.Play(kAmountFloat);
    if (PlayerAdapter* home = GetEngine().Find<PlayerAdapter>()) home->UIset();
    Invoke("Remove", kAfterTap);
}

void touchedBubble::Remove() {
    // The 30-second removal may come due in the same frame as the one after a tap.
    if (removed_) return;
    removed_ = true;
    scene_.Destroy(view.anim);
    scene_.Destroy(view.amountAnim);
    scene_.Destroy(*this);
}

int touchedBubble::ManaFor(int L_mana) {
    // A level below 0 (an edited file) counts as 0, as on the training screen: a bubble never takes mana.
    return L_mana <= 0 ? kManaPerLevel : Saturating::Clamp(std::int64_t{kManaPerLevel} * L_mana);
}

void touchedBubble::Place() {
    engine::Control& control = view.control;
    const engine::Point centre = scene_.camera.WorldToScreen(position);
    engine::Point origin{};
    if (const engine::Control* layer = control.Parent()) origin = {layer->ScreenRect().x, layer->ScreenRect().y};
    const engine::Rect frame = control.Frame();
    control.SetFrame({centre.x - origin.x - frame.w / 2, centre.y - origin.y - frame.h / 2, frame.w, frame.h});
}
