#pragma once
#include <cstddef>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/Color.h"
#include "engine/Geometry.h"

struct SDL_Texture;

namespace engine {

struct CachedTexture {
    SDL_Texture* texture = nullptr;   // null records "nothing to draw" so it is not retried
    SDL_Texture* more = nullptr;      // a second part of the same pixels, for a user that splits them (a shape's rim)
    Rect placement;                    // meaning depends on the user (text box offset, picture size)
    float textWidth = 0;
    std::size_t bytes = 0;             // the texture's pixel memory, counted against the cache's budget
    bool opaque = false;               // no pixel lets anything through, so it may be copied without blending
    // A part of the texture, in its pixels, that is all of one colour (a shape's inside): it is filled or,
    // when `plainColor` is clear, skipped instead of copied. Empty when there is none.
    Rect plain;
    Color plainColor{0, 0, 0, 0};
    // Its pixels are kept elsewhere too (the folder of drawn pictures): making it again is a copy, not a drawing.
    bool keptElsewhere = false;
};

// Textures by key, least recently used dropped beyond a number of entries or
// a number of bytes of pixels (an entry that does not say its bytes is counted
// by its texture's size). Owns the textures it holds and destroys them when
// they leave (both parts of an entry).
class TextureCache {
public:
    explicit TextureCache(std::size_t capacity, std::size_t budgetBytes = std::numeric_limits<std::size_t>::max())
        : capacity_(capacity), budgetBytes_(budgetBytes) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for a key, now the most recently used; null when absent.
    const CachedTexture* Find(const std::string& key);
    // Stores an entry (taking its texture) and returns it; may drop the oldest others, never the new one.
    const CachedTexture& Put(const std::string& key, CachedTexture entry);
    void Clear();
    // Starts a round of use: `DropUnused` then drops every entry not found or put since.
    void BeginUse() { ++round_; }
    void DropUnused();
    // Drops the entries not found or put since `BeginUse` that `which` names.
    void DropUnused(const std::function<bool(const std::string& key, const CachedTexture&)>& which);
    std::size_t Size() const { return order_.size(); }
    std::size_t Bytes() const { return bytes_; }

    // Called before any texture it holds is destroyed, while the texture is still whole.
    std::function<void()> beforeDrop;
    // When set, an entry found or put since `BeginUse` is never dropped to make room: a round that
    // needs more than the budget (one frame of a large screen) goes over it rather than making its
    // own textures again and again, and what it left unused goes first.
    bool sparesItsRound = false;

private:
    struct Entry {
        std::string key;
        CachedTexture texture;
        unsigned round = 0;   // the round of use it was last found or put in
    };

    void DropOldest();
    void Drop(std::list<Entry>::iterator it);
    void WillDrop() const {
        if (beforeDrop) beforeDrop();
    }

    std::size_t capacity_;
    std::size_t budgetBytes_;
    std::size_t bytes_ = 0;
    unsigned round_ = 0;
    std::list<Entry> order_;   // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace engine
