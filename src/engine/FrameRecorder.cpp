/*
 * Records the draw calls made between Begin and Finish and redraws only what follows the part
 * shared with the recording before. Finish counts how many calls from the start are equal to the
 * previous list, keeps those drawn in a snapshot texture, copies that to the output and executes
 * the rest. The two lists then swap roles. Outside Begin and Finish, or after Forget, the same
 * drawing methods go straight to the renderer, with the clip still kept in held_. Each call stores
 * its own clip, so drawing can start at any place in a list.
 */
#include "engine/FrameRecorder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Compares floats exactly, so even a move by a fraction of a pixel counts as a change and is
// redrawn.
bool SameFRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

// The renderer's mapping of logical onto output pixels, to be repeated on the snapshot.
struct Mapping {
    int logicalW = 0, logicalH = 0;
    float scaleX = 1, scaleY = 1;
    SDL_Rect viewport{};

    static Mapping Of(SDL_Renderer* renderer) {
        Mapping m;
        SDL_RenderGetLogicalSize(renderer, &m.logicalW, &m.logicalH);
        SDL_RenderGetScale(renderer, &m.scaleX, &m.scaleY);
        SDL_RenderGetViewport(renderer, &m.viewport);
        return m;
    }
    void Apply(SDL_Renderer* renderer) const {
        // With a logical size set, SDL works out scale and viewport from it, so setting them as
        // well would disturb its result.
        if (logicalW > 0 && logicalH > 0) {
            SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
            return;
        }
        SDL_RenderSetScale(renderer, scaleX, scaleY);
        SDL_RenderSetViewport(renderer, &viewport);
    }
    // Output pixels one to one, for copying the snapshot over the whole output.
    void Unscaled(SDL_Renderer* renderer) const {
        if (logicalW > 0 && logicalH > 0) {
            SDL_RenderSetLogicalSize(renderer, 0, 0);
            return;
        }
        SDL_RenderSetScale(renderer, 1, 1);
        SDL_RenderSetViewport(renderer, nullptr);
    }
};

}  // namespace

struct FrameRecorder::Call {
    enum class Kind : std::uint8_t { Copy, Fill, Geometry };
    Kind kind = Kind::Copy;
    bool blend = true;
    bool flipX = false;
    bool wholeSource = true;
    bool clipped = false;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect dest{};
    Color color;
    SDL_Rect clip{};
    // Offsets into the list's vertices and indices; pointers would break when those vectors grow.
    std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

struct FrameRecorder::List {
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool clipped = false;   // the clip set for the calls still to come
    SDL_Rect clip{};

    void Clear() {
        calls.clear();
        vertices.clear();
        indices.clear();
        clipped = false;
    }
};

FrameRecorder::FrameRecorder(SDL_Renderer* renderer)
    : renderer_(renderer), held_(std::make_unique<List>()), previous_(std::make_unique<List>()) {}

FrameRecorder::~FrameRecorder() { DropSnapshot(); }

void FrameRecorder::Begin(Color backdrop) {
    held_->Clear();
    backdrop_ = backdrop;
    holding_ = true;
}

// Stamps the clip in force now on the call, so a later SetClip does not affect it.
void FrameRecorder::Add(Call call) {
    call.clipped = held_->clipped;
    call.clip = held_->clip;
    if (holding_) {
        held_->calls.push_back(call);
        return;
    }
    // Drawn at once, under the clip already set; its triangles are not kept.
    Draw(call, *held_);
    // Between recordings held_ has no triangles of its own, so this cuts back to empty; a Copy or
    // Fill has both offsets at 0.
    held_->vertices.resize(call.firstVertex);
    held_->indices.resize(call.firstIndex);
}

void FrameRecorder::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, Color mod, bool blend,
                         bool flipX) {
    Call call;
    call.kind = Call::Kind::Copy;
    call.texture = texture;
    call.wholeSource = source == nullptr;
    if (source) call.source = *source;
    call.dest = dest;
    call.color = mod;
    call.blend = blend;
    call.flipX = flipX;
    Add(call);
}

void FrameRecorder::Fill(const SDL_FRect& rect, Color color, bool blend) {
    Call call;
    call.kind = Call::Kind::Fill;
    call.dest = rect;
    call.color = color;
    call.blend = blend;
    Add(call);
}

// Indices stay relative to this call's own first vertex, since Draw passes SDL a pointer to that
// vertex. Empty shapes are dropped.
void FrameRecorder::Geometry(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    Call call;
    call.kind = Call::Kind::Geometry;
    call.firstVertex = held_->vertices.size();
    call.vertexCount = static_cast<std::size_t>(vertexCount);
    call.firstIndex = held_->indices.size();
    call.indexCount = static_cast<std::size_t>(indexCount);
    held_->vertices.insert(held_->vertices.end(), vertices, vertices + vertexCount);
    held_->indices.insert(held_->indices.end(), indices, indices + indexCount);
    Add(call);
}

// While recording, the clip is only remembered, and Execute sets it later; otherwise the renderer
// has to get it at once.
void FrameRecorder::SetClip(const SDL_Rect* clip) {
    held_->clipped = clip != nullptr;
    if (clip) held_->clip = *clip;
    if (!holding_) SDL_RenderSetClipRect(renderer_, clip);
}

bool FrameRecorder::Clip(SDL_Rect& clip) const {
    if (held_->clipped) clip = held_->clip;
    return held_->clipped;
}

void FrameRecorder::Execute(const List& list, std::size_t from, std::size_t to) {
    bool clipped = false;
    SDL_Rect clip{};
    // Starts from a known state, so that the loop has to call SDL only where the clip changes from
    // one call to the next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (std::size_t i = from; i < to; ++i) {
        const Call& call = list.calls[i];
        if (call.clipped != clipped || (clipped && !SameRect(call.clip, clip))) {
            clipped = call.clipped;
            clip = call.clip;
            SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        }
        Draw(call, list);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameRecorder::Draw(const Call& call, const List& list) {
    const Color c = call.color;
    switch (call.kind) {
        case Call::Kind::Copy:
            // Colour, alpha and blend mode stay with the texture from one use to the next, so
            // every copy sets all three.
            SDL_SetTextureColorMod(call.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(call.texture, c.a);
            SDL_SetTextureBlendMode(call.texture, call.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            // The software renderer's mirrored copy goes through a scratch surface; a plain copy does not.
            if (!call.flipX) SDL_RenderCopyF(renderer_, call.texture, call.wholeSource ? nullptr : &call.source, &call.dest);
            else
                SDL_RenderCopyExF(renderer_, call.texture, call.wholeSource ? nullptr : &call.source, &call.dest, 0,
                                  nullptr, SDL_FLIP_HORIZONTAL);
            break;
        case Call::Kind::Fill:
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_SetRenderDrawBlendMode(renderer_, call.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer_, &call.dest);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            break;
        case Call::Kind::Geometry:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, nullptr, list.vertices.data() + call.firstVertex,
                               static_cast<int>(call.vertexCount), list.indices.data() + call.firstIndex,
                               static_cast<int>(call.indexCount));
            break;
    }
}

// Textures are compared by pointer, so one repainted in place still counts as the same; Forget
// makes the next recording be drawn in full.
bool FrameRecorder::SameCall(std::size_t index) const {
    const Call& a = held_->calls[index];
    const Call& b = previous_->calls[index];
    if (a.kind != b.kind || a.blend != b.blend || a.flipX != b.flipX || a.wholeSource != b.wholeSource ||
        a.clipped != b.clipped || a.texture != b.texture || !(a.color == b.color) || !SameFRect(a.dest, b.dest))
        return false;
    if (!a.wholeSource && !SameRect(a.source, b.source)) return false;
    if (a.clipped && !SameRect(a.clip, b.clip)) return false;
    if (a.kind != Call::Kind::Geometry) return true;
    if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
    const SDL_Vertex* va = held_->vertices.data() + a.firstVertex;
    const SDL_Vertex* vb = previous_->vertices.data() + b.firstVertex;
    if (!std::equal(va, va + a.vertexCount, vb, SameVertex)) return false;
    return std::equal(held_->indices.begin() + static_cast<std::ptrdiff_t>(a.firstIndex),
                      held_->indices.begin() + static_cast<std::ptrdiff_t>(a.firstIndex + a.indexCount),
                      previous_->indices.begin() + static_cast<std::ptrdiff_t>(b.firstIndex));
}

// Example: the snapshot holds 6 calls. If the first 8 of 10 are unchanged, calls 6 and 7 are added
// to it, it is copied, and 8 and 9 are executed. If only 4 are unchanged, the snapshot is spoiled
// and built anew from calls 0 to 3. If it cannot be built, all 10 are executed. The first
// recording has nothing to compare with and is drawn in full.
void FrameRecorder::Finish() {
    if (!holding_) return;
    holding_ = false;
    const std::size_t count = held_->calls.size();
    std::size_t shared = 0;
    if (previousValid_)
        while (shared < std::min(count, previous_->calls.size()) && SameCall(shared)) ++shared;
    // The snapshot holds the head of the previous list; a change inside it spoils it.
    if (shared < snapshotCalls_) snapshotCalls_ = 0;
    if (shared > snapshotCalls_ && !ExtendSnapshot(shared)) snapshotCalls_ = 0;
    if (snapshotCalls_ > 0) CopySnapshot();
    Execute(*held_, snapshotCalls_, count);
    reused_ = snapshotCalls_;
    std::swap(held_, previous_);
    previousValid_ = true;
    // The swap brought the old list here; emptied, it also starts with no clip, which is how
    // Execute left the renderer.
    held_->Clear();
}

// Drops what is known of the previous recording. A recording under way is drawn first, and the
// Finish that follows then does nothing. The snapshot texture stays allocated and is cleared when
// next used.
void FrameRecorder::Forget() {
    if (holding_) {
        Execute(*held_, 0, held_->calls.size());
        // The rest of the layer goes straight through, clipped as it was.
        const bool clipped = held_->clipped;
        const SDL_Rect clip = held_->clip;
        held_->Clear();
        held_->clipped = clipped;
        held_->clip = clip;
        // Execute ended with the clip off, so the renderer must be told again.
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        holding_ = false;
    }
    previous_->Clear();
    previousValid_ = false;
    snapshotCalls_ = 0;
    reused_ = 0;
}

// Brings the snapshot up to the first "to" calls of held_; on false, Finish falls back on drawing
// the whole list.
bool FrameRecorder::ExtendSnapshot(std::size_t to) {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    // A snapshot of another size cannot be copied pixel for pixel; dropping it also sets
    // snapshotCalls_ to 0, so the new one starts from the backdrop.
    if (snapshot_ && (w != snapshotWidth_ || h != snapshotHeight_)) DropSnapshot();
    if (!snapshot_) {
        // The output's own format, so the snapshot's pixels are what drawing on the output would leave.
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
        snapshot_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!snapshot_) return false;
        snapshotWidth_ = w;
        snapshotHeight_ = h;
        snapshotCalls_ = 0;
    }
    // Read before the target changes, because a texture target starts with a mapping of its own.
    const Mapping mapping = Mapping::Of(renderer_);
    if (SDL_SetRenderTarget(renderer_, snapshot_) != 0) return false;
    mapping.Apply(renderer_);
    // A snapshot that already has calls is drawn over and must not be cleared.
    if (snapshotCalls_ == 0) {
        SDL_SetRenderDrawColor(renderer_, backdrop_.r, backdrop_.g, backdrop_.b, backdrop_.a);
        SDL_RenderClear(renderer_);
    }
    Execute(*held_, snapshotCalls_, to);
    SDL_SetRenderTarget(renderer_, nullptr);
    mapping.Apply(renderer_);
    snapshotCalls_ = to;
    return true;
}

void FrameRecorder::CopySnapshot() {
    const Mapping mapping = Mapping::Of(renderer_);
    mapping.Unscaled(renderer_);
    // Without blending, the snapshot replaces what the output held, whatever its alpha.
    SDL_SetTextureBlendMode(snapshot_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, snapshot_, nullptr, nullptr);
    mapping.Apply(renderer_);
}

void FrameRecorder::Reset() {
    Forget();
    DropSnapshot();
}

void FrameRecorder::DropSnapshot() {
    if (snapshot_) SDL_DestroyTexture(snapshot_);
    snapshot_ = nullptr;
    snapshotWidth_ = snapshotHeight_ = 0;
    snapshotCalls_ = 0;
}

// Counts 4 bytes a pixel: 1280 by 720 gives 3686400. The casts come before the product, so it is
// not computed in int.
std::size_t FrameRecorder::SnapshotBytes() const {
    return snapshot_ ? static_cast<std::size_t>(snapshotWidth_) * static_cast<std::size_t>(snapshotHeight_) * 4 : 0;
}

}  // namespace engine
