#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/Geometry.h"

struct SDL_Texture;

namespace engine {

struct CachedTexture {
    SDL_Texture* texture = nullptr;   // null records "nothing to draw" so it is not retried
    Rect placement;                    // meaning depends on the user (text box offset, picture size)
    float textWidth = 0;
};

// Textures by key, least recently used dropped beyond a capacity. Owns the
// textures it holds and destroys them when they leave.
class TextureCache {
public:
    explicit TextureCache(std::size_t capacity) : capacity_(capacity) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for a key, now the most recently used; null when absent.
    const CachedTexture* Find(const std::string& key);
    // Stores an entry (taking its texture) and returns it; may drop the oldest others.
    const CachedTexture& Put(const std::string& key, CachedTexture entry);
    void Clear();
    std::size_t Size() const { return order_.size(); }

private:
    using Entry = std::pair<std::string, CachedTexture>;

    std::size_t capacity_;
    std::list<Entry> order_;   // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace engine
