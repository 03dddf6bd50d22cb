#include "engine/PictureRasterCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Painter.h"
#include "engine/PictureFile.h"
#include "engine/WindowPass.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using engine::PictureRasterCache;

namespace {

constexpr int kSide = 32;
// Left half red, right half blue.
constexpr const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<rect x="0" y="0" width="5" height="10" fill="#FF0000"/><rect x="5" y="0" width="5" height="10" fill="#0000FF"/></svg>)";
// A see-through disc with soft edges: pixels of every alpha.
constexpr const char* kDiscSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<circle cx="5" cy="5" r="4.3" fill="#33AA55" fill-opacity="0.7"/></svg>)";

std::uint32_t Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint8_t bytes[4] = {r, g, b, 255};
    std::uint32_t pixel;
    std::memcpy(&pixel, bytes, 4);
    return pixel;
}

// The key the painter uses for a picture drawn kSide square.
PictureRasterCache::Key KeyOf(std::string_view bytes) { return {bytes, kSide, kSide, true}; }

// Keeps an all-green kSide square under the key: what the painter shows when it uses the entry.
void StoreGreen(PictureRasterCache& cache, const PictureRasterCache::Key& key) {
    const std::vector<std::uint32_t> green(kSide * kSide, Rgba(0, 255, 0));
    cache.Store(key, {kSide, kSide, SDL_PIXELFORMAT_RGBA32, true, green.data(), kSide * 4});
}

// A painter drawing one picture over a small output, keeping drawn pictures in a folder of the test's data folder.
class PictureCache : public testing::Test {
protected:
    void SetUp() override {
        host.WriteFile("/halves.svg", kHalvesSvg);
        host.WriteFile("/disc.svg", kDiscSvg);
    }

    // The output's RGBA bytes after a new painter drew the pictures side by side, each kSide square; it keeps
    // what it draws in `folder` (nothing when empty).
    std::string Draw(const std::vector<std::string>& files, const std::string& folder) {
        const int width = kSide * static_cast<int>(files.size());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        EXPECT_NE(renderer, nullptr) << SDL_GetError();
        {
            engine::Painter painter(renderer, host.folder.string(), host.log, folder);
            engine::Control root("root", engine::Rect{0, 0, static_cast<float>(width), kSide});
            for (std::size_t i = 0; i < files.size(); ++i)
                root.Make<engine::Image>(files[i], engine::Rect{kSide * static_cast<float>(i), 0, kSide, kSide}, files[i]);
            painter.Clear();
            painter.Draw(root);
            SDL_RenderFlush(renderer);
        }
        SDL_DestroyRenderer(renderer);
        std::string pixels(static_cast<const char*>(surface->pixels), static_cast<std::size_t>(surface->pitch) * kSide);
        SDL_FreeSurface(surface);
        return pixels;
    }
    std::string Draw(const std::string& file, const std::string& folder) { return Draw(std::vector{file}, folder); }

    static std::uint32_t At(const std::string& output, int x, int y) {
        std::uint32_t pixel;
        std::memcpy(&pixel, output.data() + (y * kSide + x) * 4, 4);
        return pixel;
    }

    PictureRasterCache Cache(std::uint64_t maxBytes = 1 << 30, std::uint32_t drawer = engine::PictureFile::DrawerVersion()) {
        return PictureRasterCache(folder, maxBytes, drawer, host.log);
    }
    int LinesStartingWith(const std::string& start) const {
        int n = 0;
        for (const std::string& line : host.lines) n += line.starts_with(start) ? 1 : 0;
        return n;
    }

    TestEngine host;
    std::string folder = (host.folder / "cache" / "pictures").string();
};

struct Look {
    const char* name;
    const char* file;
};

void PrintTo(const Look& c, std::ostream* os) { *os << c.name; }

class PictureCacheLook : public PictureCache, public testing::WithParamInterface<Look> {};

// The painter's first run keeps the picture; the next copies it: the output is the same byte for byte.
TEST_P(PictureCacheLook, KeptPictureLooksAsDrawn) {
    const std::string drawn = Draw(GetParam().file, "");
    ASSERT_EQ(Draw(GetParam().file, folder), drawn) << "the run that keeps the picture";
    ASSERT_TRUE(Cache().Find(KeyOf(host.ReadFile(std::string("/") + GetParam().file)))) << "nothing was kept";
    EXPECT_EQ(Draw(GetParam().file, folder), drawn) << "the run that copies the kept picture";
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureCacheLook,
                         testing::Values(Look{"Opaque", "halves.svg"}, Look{"SeeThroughSoftEdges", "disc.svg"}),
                         [](const testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

TEST_F(PictureCache, KeptPixelsAreShownWithoutDrawingThePicture) {
    PictureRasterCache cache = Cache();
    StoreGreen(cache, KeyOf(kHalvesSvg));
    const std::string shown = Draw("halves.svg", folder);
    EXPECT_EQ(At(shown, 4, 16), Rgba(0, 255, 0));
    EXPECT_EQ(At(shown, 28, 16), Rgba(0, 255, 0));
}

TEST_F(PictureCache, AChangedPictureIsDrawnAnew) {
    PictureRasterCache cache = Cache();
    StoreGreen(cache, KeyOf(kHalvesSvg));
    host.WriteFile("/halves.svg", std::string(kHalvesSvg) + "\n");   // the same name, other bytes
    EXPECT_EQ(Draw("halves.svg", folder), Draw("halves.svg", ""));
}

// What happens to a kept entry between runs, and the reason the log gives when it is thrown away.
struct Damage {
    const char* name;
    void (*apply)(PictureRasterCache& cache, const std::string& path);
    const char* why;
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

void Rewrite(const std::string& path, const std::function<void(std::string&)>& change) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    change(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class PictureCacheDamage : public PictureCache, public testing::WithParamInterface<Damage> {};

TEST_P(PictureCacheDamage, EntryIsRemovedAndThePictureDrawnAndKeptAgain) {
    const Damage& damage = GetParam();
    PictureRasterCache cache = Cache();
    StoreGreen(cache, KeyOf(kHalvesSvg));
    const std::string path = cache.PathOf(KeyOf(kHalvesSvg));
    damage.apply(cache, path);

    EXPECT_EQ(Draw("halves.svg", folder), Draw("halves.svg", ""));
    EXPECT_TRUE(host.HasLine("picture cache: removed " + path + " (" + damage.why + ")"));
    EXPECT_EQ(LinesStartingWith("picture cache: "), 1);
    std::optional<PictureRasterCache::Raster> kept = Cache().Find(KeyOf(kHalvesSvg));
    ASSERT_TRUE(kept) << "the picture drawn again was not kept";
    std::uint32_t left;
    std::memcpy(&left, kept->Data(), 4);
    EXPECT_EQ(left, Rgba(255, 0, 0)) << "the kept entry holds the drawn picture";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PictureCacheDamage,
    testing::Values(
        Damage{"CutShort", [](PictureRasterCache&, const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); },
               "of the wrong size"},
        Damage{"Empty", [](PictureRasterCache&, const std::string& p) { fs::resize_file(p, 0); }, "of the wrong size"},
        Damage{"APixelChanged", [](PictureRasterCache&, const std::string& p) { Rewrite(p, [](std::string& b) { b[b.size() - 7] ^= 1; }); },
               "damaged"},
        // The width's low byte, just after the magic, the checksum and four numbers.
        Damage{"ItsWidthChanged", [](PictureRasterCache&, const std::string& p) { Rewrite(p, [](std::string& b) { b[32] ^= 1; }); },
               "of the wrong size"},
        Damage{"NotAnEntry", [](PictureRasterCache&, const std::string& p) { std::ofstream(p) << std::string(200, 'x'); },
               "not an entry"},
        // Under the name of these bytes, an entry drawn from others (a hash both share).
        Damage{"FromOtherBytes",
               [](PictureRasterCache& cache, const std::string& p) {
                   StoreGreen(cache, KeyOf(kDiscSvg));
                   fs::rename(cache.PathOf(KeyOf(kDiscSvg)), p);
               },
               "stale"},
        Damage{"ByAnotherDrawer",
               [](PictureRasterCache& cache, const std::string&) {
                   static engine::Log quiet;
                   PictureRasterCache older(cache.Folder(), 1 << 30, engine::PictureFile::DrawerVersion() - 1, quiet);
                   StoreGreen(older, KeyOf(kHalvesSvg));
               },
               "stale"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(PictureCache, FolderOverItsBoundLosesTheEntriesUsedLongestAgo) {
    const std::vector<std::uint32_t> pixels(4, Rgba(1, 2, 3));
    const std::string sources[3] = {"a", "b", "c"};
    auto key = [&](int i) { return PictureRasterCache::Key{sources[i], 2, 2, true}; };
    PictureRasterCache probe = Cache();
    const std::uint64_t entry = [&] {
        probe.Store(key(0), {2, 2, SDL_PIXELFORMAT_RGBA32, true, pixels.data(), 8});
        return fs::file_size(probe.PathOf(key(0)));
    }();
    fs::remove(probe.PathOf(key(0)));

    PictureRasterCache cache = Cache(2 * entry);   // room for two
    cache.Store(key(0), {2, 2, SDL_PIXELFORMAT_RGBA32, true, pixels.data(), 8});
    cache.Store(key(1), {2, 2, SDL_PIXELFORMAT_RGBA32, true, pixels.data(), 8});
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(cache.PathOf(key(0)), now - std::chrono::seconds(100));
    fs::last_write_time(cache.PathOf(key(1)), now - std::chrono::seconds(50));
    ASSERT_TRUE(cache.Find(key(0)));   // the older one is used again
    cache.Store(key(2), {2, 2, SDL_PIXELFORMAT_RGBA32, true, pixels.data(), 8});

    EXPECT_TRUE(fs::exists(cache.PathOf(key(0))));
    EXPECT_FALSE(fs::exists(cache.PathOf(key(1))));
    EXPECT_TRUE(fs::exists(cache.PathOf(key(2))));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);
}

TEST_F(PictureCache, AFolderThatCannotBeWrittenCostsOneLogLineAndNoPicture) {
    fs::create_directories(fs::path(folder).parent_path());
    std::ofstream(folder) << "a file where the folder should be";
    const std::vector<std::string> files{"halves.svg", "disc.svg"};
    EXPECT_EQ(Draw(files, folder), Draw(files, ""));
    EXPECT_EQ(LinesStartingWith("picture cache: cannot write "), 1);
    EXPECT_TRUE(host.HasLine("picture cache: cannot write " + Cache().PathOf(KeyOf(kHalvesSvg)) + ": Not a directory"));
}

// A window keeps what it draws, its icon included (at the icon's own size), in the folder it is given.
TEST_F(PictureCache, AWindowKeepsItsIconAndThePicturesOfItsScreen) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    host.engine.RegisterScene(0, [](engine::Scene& s) {
        s.Root().Make<engine::Image>("s/picture", engine::Rect{100, 100, 200, 200}, "halves.svg");
    });
    host.engine.OpenScene(0);
    engine::WindowPass::Options options;
    options.contentDir = host.folder.string();
    options.iconPath = (host.folder / "disc.svg").string();
    options.pictureCacheDir = folder;
    engine::WindowPass pass(host.engine, host.audio, options);
    ASSERT_TRUE(pass.Open());
    ASSERT_TRUE(pass.Pass().presented);
    pass.Close();

    std::optional<PictureRasterCache::Raster> icon = Cache().Find({kDiscSvg, 0, 0, true});
    ASSERT_TRUE(icon) << "the icon was not kept";
    EXPECT_EQ(icon->width, 10);   // the size the SVG names
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2) << "the icon and the picture";
}

}  // namespace
