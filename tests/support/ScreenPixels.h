#pragma once
#include <SDL.h>

#include <string>

#include "engine/Color.h"
#include "engine/Control.h"
#include "engine/Log.h"

// A control tree drawn headless (with the shipped pictures) into a PNG and read
// back, so a test can look at what the player sees pixel by pixel. It owns the
// decoded picture.
class ScreenPixels {
public:
    ScreenPixels(engine::Control& root, const std::string& pngPath, engine::Log& log);
    ~ScreenPixels();
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    bool Ok() const { return shot_ != nullptr; }
    engine::Color At(int x, int y) const;
    // The pixel of the highest luminance in a rectangle (a caption's ink on a darker body).
    engine::Color Brightest(engine::Rect r) const;
    // How many pixels of a rectangle differ from the same pixels of another picture.
    int Differences(const ScreenPixels& other, engine::Rect r) const;

    // Relative luminance and the contrast ratio of two colours, as used for legibility (1 to 21).
    static double Luminance(engine::Color c);
    static double Contrast(engine::Color a, engine::Color b);

private:
    SDL_Surface* shot_ = nullptr;
};
