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
    static constexpr engine::Color kCard = engine::Color::Rgb(0x1C2740, 235);
    static constexpr engine::Color kCardOpaque = engine::Color::Rgb(0x1C2740);
    static constexpr engine::Color kCardEdge = engine::Color::Rgb(0x3B4F7A);
    static constexpr engine::Color kAccent = engine::Color::Rgb(0x8FB8FF);
    static constexpr engine::Color kGold = engine::Color::Rgb(0xFFD479);
    static constexpr engine::Color kText = engine::Color::Rgb(0xF2F4FA);
    static constexpr engine::Color kMuted = engine::Color::Rgb(0x9AA6C2);
    static constexpr engine::Color kPrimary = engine::Color::Rgb(0x3D64B8);
    static constexpr engine::Color kSecondary = engine::Color::Rgb(0x2A3656);
    static constexpr engine::Color kShade = engine::Color::Rgb(0x000000, 150);

    static constexpr float kTitleSize = 44;
    static constexpr float kBodySize = 28;
    static constexpr float kSmallSize = 22;

    // A full-screen backdrop picture.
    static engine::Image& Backdrop(engine::Control& parent, const std::string& id, const std::string& picture);
    // A rounded card panel.
    static engine::Control& Card(engine::Control& parent, const std::string& id, engine::Rect rect);
    // A card that opens over a screen: opaque, so nothing of the screen under it shows through.
    static engine::Control& Panel(engine::Control& parent, const std::string& id, engine::Rect rect);
    static engine::Label& Text(engine::Control& parent, const std::string& id, engine::Rect rect, std::string text,
                               float size = kBodySize, engine::Align align = engine::Align::Start);
    static engine::Button& PrimaryButton(engine::Control& parent, const std::string& id, engine::Rect rect,
                                         std::string caption);
    static engine::Button& SecondaryButton(engine::Control& parent, const std::string& id, engine::Rect rect,
                                           std::string caption);
};
