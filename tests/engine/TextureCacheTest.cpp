#include "engine/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class TextureCacheBytes : public testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // An entry that does not say its bytes, as the painter's texts and pictures are put.
    engine::CachedTexture Texture(int w, int h) {
        engine::CachedTexture entry;
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        return entry;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextureCacheBytes, CountsATexturesPixelsAndDropsTheOldestBeyondTheBudget) {
    engine::TextureCache cache(100, 3 * 100 * 100 * 4);
    cache.Put("a", Texture(100, 100));
    cache.Put("b", Texture(100, 100));
    EXPECT_EQ(cache.Bytes(), 2u * 100 * 100 * 4);
    cache.Put("c", Texture(100, 100));
    ASSERT_NE(cache.Find("a"), nullptr);   // now the most recent
    cache.Put("d", Texture(100, 100));
    EXPECT_EQ(cache.Find("b"), nullptr) << "the least recently used goes first";
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Bytes(), 3u * 100 * 100 * 4);
}

TEST_F(TextureCacheBytes, DropsWhatARoundOfUseDidNotTouch) {
    int dropped = 0;   // before the cache, whose end still tells of its drops
    engine::TextureCache cache(100);
    cache.beforeDrop = [&dropped] { ++dropped; };
    cache.Put("kept", Texture(4, 4));
    cache.Put("closed", Texture(8, 8));
    cache.BeginUse();
    ASSERT_NE(cache.Find("kept"), nullptr);
    cache.Put("new", Texture(2, 2));
    cache.DropUnused();
    EXPECT_EQ(cache.Find("closed"), nullptr);
    EXPECT_NE(cache.Find("kept"), nullptr);
    EXPECT_NE(cache.Find("new"), nullptr);
    EXPECT_EQ(cache.Bytes(), (4u * 4 + 2 * 2) * 4);
    EXPECT_GE(dropped, 1) << "whoever holds the textures hears of the drop first";
}

}  // namespace
