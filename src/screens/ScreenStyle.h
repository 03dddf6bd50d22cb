#pragma once
#include <string>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Label.h"

// The game's look in one place: palette, type sizes and the few control
// shapes every screen uses, so screens stay consistent.
class ScreenStyle {
public:
    static constexpr engine::Color kNight = engine::Color::Rgb(0x0E1526);
    // Opaque: a card lies over a backdrop, a screen or another card, and none of them may show through.
    static constexpr engine::Color kCard = engine::Color::Rgb(0x1C2740);
    static constexpr engine::Color kCardEdge = engine::Color::Rgb(0x3B4F7A);
    static constexpr engine::Color kAccent = engine::Color::Rgb(0x8FB8FF);
    static constexpr engine::Color kGold = engine::Color::Rgb(0xFFD479);
    static constexpr engine::Color kText = engine::Color::Rgb(0xF2F4FA);
    static constexpr engine::Color kMuted = engine::Color::Rgb(0x9AA6C2);
    static constexpr engine::Color kPrimary = engine::Color::Rgb(0x3D64B8);
    static constexpr engine::Color kSecondary = engine::Color::Rgb(0x2A3656);
    static constexpr engine::Color kShade = engine::Color::Rgb(0x000000, 150);
    // Buttons: a usable one is bright with a light edge and white caption; an unusable one is flat and
    // dark with a grey caption (about 3.5:1 on its fill), so the two are told apart at a glance.
    static constexpr engine::Color kPrimaryButton = engine::Color::Rgb(0x4A78DC);
    static constexpr engine::Color kPrimaryEdge = engine::Color::Rgb(0xD2E0FF);
    static constexpr engine::Color kSecondaryButton = engine::Color::Rgb(0x34497A);
    static constexpr engine::Color kSecondaryEdge = engine::Color::Rgb(0x9DB4E6);
    static constexpr engine::Color kButtonText = engine::Color::Rgb(0xFFFFFF);
    static constexpr engine::Color kDisabledButton = engine::Color::Rgb(0x1A2031);
    static constexpr engine::Color kDisabledText = engine::Color::Rgb(0x6C7588);

    static constexpr float kTitleSize = 44;
    static constexpr float kBodySize = 28;
    static constexpr float kSmallSize = 24;  // a phone's small system text: no caption is smaller

    // A full-screen backdrop picture.
    static engine::Image& Backdrop(engine::Control& parent, const std::string& id, const std::string& picture);
    // A rounded card panel, opaque so nothing under it shows through.
    static engine::Control& Card(engine::Control& parent, const std::string& id, engine::Rect rect);
    static engine::Label& Text(engine::Control& parent, const std::string& id, engine::Rect rect, std::string text,
                               float size = kBodySize, engine::Align align = engine::Align::Start);
    static engine::Button& PrimaryButton(engine::Control& parent, const std::string& id, engine::Rect rect,
                                         std::string caption);
    static engine::Button& SecondaryButton(engine::Control& parent, const std::string& id, engine::Rect rect,
                                           std::string caption);

private:
    static engine::Button& StyledButton(engine::Control& parent, const std::string& id, engine::Rect rect,
                                        std::string caption, float size, engine::Color fill, engine::Color edge);
};
