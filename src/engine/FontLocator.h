#pragma once
#include <optional>
#include <string>

namespace engine {

// One face of a font file (a .ttc collection holds several).
struct FontFace {
    std::string file;
    int index = 0;
    std::string family;
};

// Finds the game's text face through fontconfig: Noto Sans CJK TC for
// Traditional Chinese. The face index matters, since the collection's first
// face is the Japanese one.
class FontLocator {
public:
    static constexpr const char* kFamily = "Noto Sans CJK TC";
    static constexpr const char* kLanguage = "zh-tw";

    // The Noto face when installed, otherwise whatever font fontconfig offers
    // for Traditional Chinese; nullopt when it offers nothing usable.
    static std::optional<FontFace> Find();
};

}  // namespace engine
