/*
 * Loads the content folder on first use and returns that same object afterwards; a failed load
 * aborts the process.
 */
#include "support/ShippedContent.h"

#include <cstdlib>

#include "content/ContentLoader.h"

const GameContent& ShippedContent() {
    static const GameContent content = [] {
        auto loaded = ContentLoader::Load(VORN_SOURCE_CONTENT_DIR);
        if (!loaded.content) std::abort();
        return *loaded.content;
    }();
    return content;
}
