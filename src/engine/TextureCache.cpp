#include "engine/TextureCache.h"

#include <SDL.h>

namespace engine {

namespace {

std::size_t PixelBytes(SDL_Texture* texture) {
    Uint32 format = 0;
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return 0;
    const std::size_t perPixel = SDL_BYTESPERPIXEL(format) > 0 ? SDL_BYTESPERPIXEL(format) : 4;
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * perPixel;
}

void Destroy(const CachedTexture& entry) {
    for (SDL_Texture* texture : {entry.texture, entry.more})
        if (texture) SDL_DestroyTexture(texture);
}

}  // namespace

const CachedTexture* TextureCache::Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    it->second->round = round_;
    return &it->second->texture;
}

const CachedTexture& TextureCache::Put(const std::string& key, CachedTexture entry) {
    if (auto it = index_.find(key); it != index_.end()) Drop(it->second);
    if (entry.bytes == 0) entry.bytes = PixelBytes(entry.texture) + PixelBytes(entry.more);
    order_.push_front({key, entry, round_});
    index_[key] = order_.begin();
    bytes_ += entry.bytes;
    // The entries used this round are the most recent ones, so the oldest is the first to spare.
    while ((order_.size() > capacity_ || bytes_ > budgetBytes_) && order_.size() > 1 &&
           !(sparesItsRound && order_.back().round == round_))
        DropOldest();
    return order_.front().texture;
}

void TextureCache::Drop(std::list<Entry>::iterator it) {
    WillDrop();
    Destroy(it->texture);
    bytes_ -= it->texture.bytes;
    index_.erase(it->key);
    order_.erase(it);
}

void TextureCache::DropOldest() { Drop(std::prev(order_.end())); }

void TextureCache::DropUnused() {
    DropUnused([](const std::string&, const CachedTexture&) { return true; });
}

void TextureCache::DropUnused(const std::function<bool(const std::string& key, const CachedTexture&)>& which) {
    for (auto it = order_.begin(); it != order_.end();) {
        auto next = std::next(it);
        if (it->round != round_ && which(it->key, it->texture)) Drop(it);
        it = next;
    }
}

void TextureCache::Clear() {
    if (!order_.empty()) WillDrop();
    for (Entry& entry : order_) Destroy(entry.texture);
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace engine
