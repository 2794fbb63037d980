#pragma once

#include "pond/base/Color.h"
#include "pond/base/Geometry.h"
#include "pond/scene/DrawList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;

namespace pond {

class ImageTexture;
namespace render_detail {
class PreparedPictures;
} // namespace render_detail

// Draws the director's frames through an SDL renderer: a window's, or a software one on an
// off-screen surface. The design space is letterboxed into the output with one uniform scale.
class SdlRenderBackend : public RenderBackend {
public:
    // An accelerated renderer (vsync when asked), or the software one when that fails or when
    // OpenGL would only rasterise in software (unless SDL was asked for a renderer by name).
    // Frames are drawn straight into the window. Null when no renderer can be made.
    static std::unique_ptr<SdlRenderBackend> createForWindow(SDL_Window* window, bool vsync);
    // A software renderer on an off-screen surface of the given size, for headless runs.
    static std::unique_ptr<SdlRenderBackend> createOffscreen(int widthPx, int heightPx);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // The design area (what the view transform maps to); defaults to the output size.
    void setDesignSize(const Size& design);
    const Size& getDesignSize() const { return design_; }
    // The output in pixels (the window's drawable size); the design area is centred in it.
    void setOutputSize(int widthPx, int heightPx);
    int getOutputWidth() const { return outputWidth_; }
    int getOutputHeight() const { return outputHeight_; }
    float getScale() const { return scale_; }
    // A window pixel (origin top left) in design units (origin bottom left), through the same
    // letterbox the frames use.
    Vec2 windowToDesign(const Vec2& windowPixel) const;
    Vec2 designToWindow(const Vec2& design) const;

    void beginFrame(const Color4B& clear) override;
    void submit(const DrawList& list, const AffineTransform& worldToView) override;
    void endFrame() override;
    bool writeScreenshot(const std::string& pngPath) override;
    // Uploads the list's pictures, finds the coverage of its large ones and, in software,
    // prepares the pictures drawn at another size than their texels'.
    bool prepare(const DrawList& list, const AffineTransform& worldToView,
                 double budgetSeconds) override;
    // Pictures prepared at the size they are drawn with, kept now; for tests.
    std::size_t preparedPictures() const;

    // SDL draw calls of the last finished frame (a run of quads of one texture and blend is one).
    int lastFrameSubmissions() const { return lastSubmissions_; }
    // The pixel of the current frame at a design-space point (in a window, only until the frame
    // is shown); for tests.
    Color4B pixelAt(float designX, float designY) const;

    SDL_Renderer* getRenderer() const { return renderer_; }
    bool isSoftware() const { return software_; }

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* target, bool software);
    void updateTransform();
    bool readPixels(const SDL_Rect* area, void* pixels, int pitch) const;
    struct Batch;
    struct ClipRect {
        int x, y, w, h;
    };
    void flush();
    void clearIfPending();
    bool joinBatch(const Texture* source, BlendMode blend, bool opaque = false);
    void addQuad(const DrawCommand& command, const AffineTransform& toPixels);
    bool addCovered(const DrawCommand& command, const Vec2 (&p)[4]);
    ImageTexture* preparedPicture(const DrawCommand& command, const Vec2 (&p)[4], bool now,
                                  std::uint64_t deadline, bool* wanted);
    bool addPrepared(const DrawCommand& command, const Vec2 (&p)[4]);
    void addTurned(const std::array<SDL_Vertex, 4>& q);
    bool outsideClip(const Vec2 (&p)[4]) const;
    void drawLine(const DrawCommand& command, const AffineTransform& toPixels);
    void pushClip(const Rect& worldRect, const AffineTransform& toPixels);
    void popClip();
    void applyClip();
    bool clippedOut() const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;   // owned, off-screen only
    bool software_ = false;
    std::uint64_t id_ = 0;
    Size design_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    float scale_ = 1.f;
    Vec2 offset_;
    AffineTransform viewToPixels_;
    std::unique_ptr<Batch> batch_;
    std::unique_ptr<render_detail::PreparedPictures> prepared_;
    std::vector<ClipRect> clips_;
    bool clearPending_ = false; // the frame's clear waits: a first opaque picture may cover it
    Color4B clear_;
    int submissions_ = 0;
    int lastSubmissions_ = 0;
};

} // namespace pond
