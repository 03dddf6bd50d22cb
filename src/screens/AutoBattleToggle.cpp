#include "screens/AutoBattleToggle.h"

#include "battle/AutoBattle.h"
#include "battle/AutoBattleSwitch.h"
#include "battle/BattleManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "screens/ScreenStyle.h"

namespace {

// Above the panel's top right corner (panel coordinates: the panel starts at y 500, the sky above it is
// empty while a run is on).
constexpr engine::Rect kToggle{556, -60, 144, 52};
// The speed switch to the auto switch's left, on the same line.
constexpr engine::Rect kSpeed{452, -60, 92, 52};
constexpr engine::Rect kTrack{74, 5, 64, 42};
constexpr float kKnob = 38;  // holds its word at the smallest text size

constexpr engine::Color kOnTrack = engine::Color::Rgb(0x3FAE5E);
constexpr engine::Color kOffTrack = engine::Color::Rgb(0x0B1020, 220);
constexpr engine::Color kOnKnob = engine::Color::Rgb(0xF2F4FA);
constexpr engine::Color kOffKnob = engine::Color::Rgb(0x5A6480);
constexpr engine::Color kOnKnobText = engine::Color::Rgb(0x1E6B34);

// The knob at the track's right and lit while on, at its left and dim while off.
void ShowState(engine::Button& toggle, engine::Control& track, engine::Label& knob, bool on) {
    // The gap around the knob is (32 - 28) / 2 = 2, so its x is 2 when off and 58 - 28 - 2 = 28
    // when on.
    const float inset = (kTrack.h - kKnob) / 2;
    knob.SetFrame({on ? kTrack.w - kKnob - inset : inset, inset, kKnob, kKnob});
    knob.SetText(on ? "開" : "關");
    knob.fill = on ? kOnKnob : kOffKnob;
    knob.color = on ? kOnKnobText : ScreenStyle::kText;
    track.fill = on ? kOnTrack : kOffTrack;
    toggle.border = on ? ScreenStyle::kGold : ScreenStyle::kCardEdge;
    toggle.Caption().color = on ? ScreenStyle::kGold : ScreenStyle::kText;
    toggle.MarkDirty();
}

// Lit green with a gold edge while the battle runs at twice its pace, plain while at its own.
void ShowSpeed(engine::Button& speed, bool fast) {
    speed.tint = fast ? kOnTrack : ScreenStyle::kSecondaryButton;
    speed.border = fast ? ScreenStyle::kGold : ScreenStyle::kSecondaryEdge;
    speed.Caption().color = fast ? ScreenStyle::kGold : ScreenStyle::kText;
    speed.MarkDirty();
}

void BuildSpeed(engine::Control& panel, AutoBattleSwitch& choice, BattleManager& manager) {
    auto& speed = ScreenStyle::SecondaryButton(panel, "battle/speed", kSpeed, "×2");
    speed.cornerRadius = kSpeed.h / 2;
    speed.Caption().SetFontSize(ScreenStyle::kSmallSize + 4);
    speed.Caption().bold = true;
    ShowSpeed(speed, choice.doubleSpeed);
    manager.SetBattlePace(choice.Pace());
    speed.AddListener([&choice, &speed, &manager] {
        choice.doubleSpeed = !choice.doubleSpeed;
        ShowSpeed(speed, choice.doubleSpeed);
        manager.SetBattlePace(choice.Pace());
    });
}

}  // namespace

void AutoBattleToggle::Build(engine::Scene& scene, engine::Control& panel, BattleManager& manager) {
    AutoBattleSwitch& choice = AutoBattleSwitch::Summon(scene.GetEngine());
    BuildSpeed(panel, choice, manager);
    auto& toggle = ScreenStyle::SecondaryButton(panel, "battle/auto", kToggle, "自動");
    toggle.cornerRadius = kToggle.h / 2;
    toggle.Caption().SetFontSize(ScreenStyle::kSmallSize + 2);
    toggle.Caption().SetFrame({10, 0, kTrack.x - 10, kToggle.h});

    auto& track = toggle.Make<engine::Control>("battle/auto_track", kTrack);
    track.cornerRadius = kTrack.h / 2;
    track.border = ScreenStyle::kCardEdge;
    auto& knob = track.Make<engine::Label>("battle/auto_state", engine::Rect{}, "", ScreenStyle::kSmallSize);
    knob.align = engine::Align::Center;
    knob.verticalAlign = engine::Align::Center;
    knob.cornerRadius = kKnob / 2;
    knob.shadow = false;
    knob.bold = true;

    ShowState(toggle, track, knob, choice.on);
    toggle.AddListener([&choice, &toggle, &track, &knob] {
        choice.on = !choice.on;
        ShowState(toggle, track, knob, choice.on);
    });
    scene.Add<AutoBattle>(manager, choice);
}
