#include "engine/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// The PNG is encoded into memory first: SDL_image does not check its writes
// to a file, so a full disk would pass for success. Writing it out is ours.
struct MemoryFile {
    std::vector<unsigned char> bytes;
    std::size_t position = 0;
    bool failed = false;
};

MemoryFile& Of(SDL_RWops* rw) { return *static_cast<MemoryFile*>(rw->hidden.unknown.data1); }

// No exception may cross SDL_image's C code: a buffer that cannot grow is a failed write. A build
// without exceptions (the browser's) has no such failure to catch: there it ends the program.
bool Grow(std::vector<unsigned char>& bytes, std::size_t size) {
#if defined(__cpp_exceptions)
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
#else
    bytes.resize(size);
#endif
    return true;
}

std::size_t WriteToMemory(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    MemoryFile& file = Of(rw);
    const std::size_t n = size * count;
    const bool overflows = count != 0 && n / count != size;
    if (overflows || (file.bytes.size() < file.position + n && !Grow(file.bytes, file.position + n))) {
        file.failed = true;   // SDL_image may not look at the count, so the flag tells
        return 0;
    }
    if (n != 0) std::memcpy(file.bytes.data() + file.position, data, n);
    file.position += n;
    return count;
}

Sint64 SeekInMemory(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryFile& file = Of(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(file.position)
                                                : static_cast<Sint64>(file.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    file.position = static_cast<std::size_t>(base + offset);
    return base + offset;
}

SDL_RWops* OpenMemoryWriter(MemoryFile& file) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &file;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(Of(c).bytes.size()); };
    rw->seek = SeekInMemory;
    rw->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
    rw->write = WriteToMemory;
    rw->close = [](SDL_RWops* c) {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

// Each of these returns 0 or the errno of the step that failed.
int WriteAll(int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int WriteAndClose(int fd, const std::vector<unsigned char>& bytes, bool sync) {
    int error = WriteAll(fd, bytes);
    if (!error && sync && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    return error;
}

// A temporary file beside the picture, renamed over it once whole, so a failed
// write never leaves a cut picture behind.
int ReplaceFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno;
    int error = WriteAndClose(fd, bytes, true);
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error) ::unlink(temp.c_str());
    return error;
}

int WriteInPlace(const std::string& path, const std::vector<unsigned char>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return errno;
    return WriteAndClose(fd, bytes, false);
}

// A plain file, or none yet, is replaced; anything else (a device such as
// /dev/full, a pipe, a link) is written in place, as renaming over it would
// replace the node itself.
int WritePicture(const std::string& path, const std::vector<unsigned char>& bytes) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) ? ReplaceFile(path, bytes) : WriteInPlace(path, bytes);
    return errno == ENOENT ? ReplaceFile(path, bytes) : errno;
}

}  // namespace

bool Screenshot::Save(const std::vector<Control*>& layers, const std::string& contentDir, const std::string& pngPath,
                      Log& log) {
    auto fail = [&](const char* what, const std::string& reason) {
        log.Write("screenshot " + pngPath + ": " + what + ": " + reason);
        return false;
    };
    // SVG needs no flag; PNG loading and saving do. Calling it again is harmless.
    IMG_Init(IMG_INIT_PNG);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Scene::kWidth),
                                                          static_cast<int>(Scene::kHeight), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail("no surface", SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return fail("no renderer", SDL_GetError());
    }
    {
        Painter painter(renderer, contentDir, log);   // its textures go before the renderer
        painter.Clear();
        for (Control* layer : layers) painter.Draw(*layer);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    MemoryFile png;
    SDL_RWops* writer = OpenMemoryWriter(png);
    const bool encoded = writer && IMG_SavePNG_RW(surface, writer, 0) == 0 && !png.failed;
    if (writer) SDL_RWclose(writer);
    SDL_FreeSurface(surface);
    if (!encoded) return fail("cannot encode", SDL_GetError());
    if (int error = WritePicture(pngPath, png.bytes)) return fail("cannot write", std::strerror(error));
    return true;
}

}  // namespace engine
