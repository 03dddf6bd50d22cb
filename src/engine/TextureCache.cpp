/*
 * Keeps entries in a list ordered by use, with a hash index from key to list node. Find moves a
 * hit to the front, Put adds there and evicts from the back, and bytes_ tracks the held total.
 */
#include "engine/TextureCache.h"

#include <SDL.h>

namespace engine {

const CachedTexture* TextureCache::Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing relinks the node in place, so the iterator stored in index_ stays valid.
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
}

const CachedTexture& TextureCache::Put(const std::string& key, CachedTexture entry) {
    if (auto it = index_.find(key); it != index_.end()) {
        WillDrop();
        if (it->second->second.texture) SDL_DestroyTexture(it->second->second.texture);
        bytes_ -= it->second->second.bytes;
        order_.erase(it->second);
        index_.erase(it);
    }
    order_.emplace_front(key, entry);
    index_[key] = order_.begin();
    // With a byte budget of 100, adding 70 to a held 60 makes 130 and drops the 60; a lone 150
    // stays.
    bytes_ += entry.bytes;
    while ((order_.size() > capacity_ || bytes_ > budgetBytes_) && order_.size() > 1) DropOldest();
    return order_.front().second;
}

void TextureCache::DropOldest() {
    WillDrop();
    if (order_.back().second.texture) SDL_DestroyTexture(order_.back().second.texture);
    bytes_ -= order_.back().second.bytes;
    // The key lives in the list node, so it must be used before pop_back frees it.
    index_.erase(order_.back().first);
    order_.pop_back();
}

void TextureCache::Clear() {
    if (!order_.empty()) WillDrop();
    for (auto& [key, entry] : order_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace engine
