/*
 * Asks fontconfig for a font in up to two passes and returns its file and face index. fontconfig
 * answers a match with the nearest font it has, even when the family asked for is not installed,
 * so Find checks each answer before taking it: the first pass by family name, the second, without
 * a family, by language. The results are copied out of the patterns before those and the
 * configuration are destroyed.
 */
#include "engine/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A font can list several family names, so they are tried in turn until fontconfig has no more.
bool HasFamily(FcPattern* font, const char* family) {
    FcChar8* value = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &value) == FcResultMatch; ++n)
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
    return false;
}

// A font listed for the same language in another territory still passes. The set belongs to the
// font and is not freed here.
bool CoversLanguage(FcPattern* font, const char* language) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(language)) != FcLangDifferentLang;
}

// fontconfig's best match for the language, and for the family when one is given.
Pattern Match(FcConfig* config, const char* family, const char* language) {
    Pattern pattern(FcPatternCreate());
    if (family) FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddLangSet(pattern.get(), FC_LANG, langs);
    // The pattern holds its own copy of the set.
    FcLangSetDestroy(langs);
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(config, pattern.get(), &result));
}

std::optional<FontFace> FaceOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FontFace face;
    face.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family)
        face.family = reinterpret_cast<const char*>(family);
    return face;
}

}  // namespace

std::optional<FontFace> FontLocator::Find() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    std::optional<FontFace> found;
    if (Pattern font = Match(config, kFamily, kLanguage); font && HasFamily(font.get(), kFamily))
        found = FaceOf(font.get());
    if (!found)
        if (Pattern font = Match(config, nullptr, kLanguage); font && CoversLanguage(font.get(), kLanguage))
            found = FaceOf(font.get());
    FcConfigDestroy(config);
    return found;
}

}  // namespace engine
