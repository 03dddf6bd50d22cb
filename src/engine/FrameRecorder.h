#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Color.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// The painter's draw calls on their way to the renderer. A frame's first layer, drawn over a freshly
// cleared output, is held as a list of calls (texture, rectangles, colour and alpha, blending, clip,
// triangles) and drawn when the layer ends. The calls at the head of the list that two frames in a row
// had in common are kept drawn in a snapshot texture the size of the output, so the next frame copies
// the snapshot and draws only the calls after it. The list compares what is drawn, never a control's
// dirty mark (offsets, alpha or colours change without one), so a changed call anywhere is drawn
// again. Any other drawing goes straight through. The recorder owns the snapshot and the lists; a
// texture named in them must not be destroyed without `Forget` first. Destroy it before its renderer.
class FrameRecorder {
public:
    explicit FrameRecorder(SDL_Renderer* renderer);
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // Holds the calls until `Finish`, over an output just cleared to `backdrop`.
    void Begin(Color backdrop);
    bool Holding() const { return holding_; }
    // Draws the held calls, the shared head from the snapshot.
    void Finish();
    // A texture is about to be destroyed: draws what is held now and forgets earlier frames and the snapshot.
    void Forget();
    // Forgets everything and drops the snapshot (the renderer lost its textures).
    void Reset();

    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, Color mod, bool blend,
              bool flipX = false);
    void Fill(const SDL_FRect& rect, Color color, bool blend);
    // Blended triangles without a texture.
    void Geometry(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    // Clips the calls after it; null for none.
    void SetClip(const SDL_Rect* clip);
    // The clip in effect for the next call; false when there is none.
    bool Clip(SDL_Rect& clip) const;

    // The calls the last finished frame took from the snapshot rather than drew.
    std::size_t ReusedCalls() const { return reused_; }
    // The snapshot's pixel bytes; 0 when there is none.
    std::size_t SnapshotBytes() const;

private:
    struct Call;
    struct List;

    void Add(Call call);
    // Draws the calls [from, to) of a list, each under its own clip.
    void Execute(const List& list, std::size_t from, std::size_t to);
    void Draw(const Call& call, const List& list);
    bool SameCall(std::size_t index) const;
    // Draws the calls [snapshotCalls_, to) of the held list into the snapshot, made first when missing.
    bool ExtendSnapshot(std::size_t to);
    void CopySnapshot();
    void DropSnapshot();

    SDL_Renderer* renderer_;
    std::unique_ptr<List> held_, previous_;
    bool holding_ = false;
    bool previousValid_ = false;
    Color backdrop_;
    SDL_Texture* snapshot_ = nullptr;
    int snapshotWidth_ = 0, snapshotHeight_ = 0;
    std::size_t snapshotCalls_ = 0;
    std::size_t reused_ = 0;
};

}  // namespace engine
