#pragma once

namespace engine {

// Where the desktop window opens: the largest client area of the logical screen's 9:16 shape
// that fits, with the window's decorations, in the desktop's usable area (the screen less its
// panels), centred there. Text on a tall screen is then as large as the desktop allows. Pure
// arithmetic, so the platform loop only asks the system for the numbers.
class WindowPlacement {
public:
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Area&) const = default;
    };
    // The frame the window manager draws around the client area; zero where it cannot be told.
    struct Borders {
        int top = 0, left = 0, bottom = 0, right = 0;
    };

    // Below this the battle log is no longer readable, so a smaller desktop gets a window that overflows it.
    static constexpr int kMinWidth = 180, kMinHeight = 320;
    // The size when the desktop's usable area is unknown.
    static constexpr int kDefaultWidth = 450, kDefaultHeight = 800;

    // The client area in desktop coordinates; an empty `usable` (the system could not tell) gives the
    // default size at the usable area's corner.
    static Area Fit(Area usable, Borders borders);
};

}  // namespace engine
