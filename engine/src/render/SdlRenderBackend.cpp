#include "pond/render/SdlRenderBackend.h"

#include "Coverage.h"
#include "PreparedPictures.h"
#include "RendererRegistry.h"
#include "pond/base/Log.h"
#include "pond/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace pond {

// The quads waiting for one SDL_RenderGeometry call: same texture, same blend.
struct SdlRenderBackend::Batch {
    const Texture* source = nullptr;
    SDL_Texture* texture = nullptr;
    float texelW = 1.f;   // 1 / texture width, for texture coordinates
    float texelH = 1.f;
    BlendMode blend = BlendMode::Normal;
    bool opaque = false; // every texel drawn is opaque: copied, not blended
    std::vector<SDL_Vertex> vertices;
};

namespace {

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Vertex vertex(float x, float y, float u, float v, const SDL_Color& color) {
    return SDL_Vertex{SDL_FPoint{x, y}, color, SDL_FPoint{u, v}};
}

bool nearly(float a, float b) { return std::fabs(a - b) < 0.01f; }

// Whether a quad's corners (bottom-left, bottom-right, top-left, top-right) make a rectangle
// upright on the screen.
bool isUpright(const pond::Vec2 (&p)[4]) {
    return nearly(p[0].y, p[1].y) && nearly(p[2].y, p[3].y) && nearly(p[0].x, p[2].x) &&
           nearly(p[1].x, p[3].x);
}

// A texel coordinate that is a whole number, or -1.
int wholeTexel(float value) {
    const long whole = std::lround(value);
    return std::fabs(value - float(whole)) < 0.01f ? int(whole) : -1;
}

int roundToInt(float value) { return static_cast<int>(std::lround(value)); }

// Quads this large (in pixels) are worth cutting into their transparent, opaque and mixed parts.
constexpr float kCoveredArea = 128.f * 128.f;

// Rows of a picture uploaded at once while a scene is prepared.
constexpr int kUploadRows = 64;

// SDL's software renderer finds a triangle's texels with 32-bit products of its area (in
// half-pixel units, so four times the pixel area) and its texture coordinates (in texels):
// past 2^31 a turned quad fills with texels from elsewhere in its atlas. A quad whose area
// times its largest texel coordinate stays under this (a quarter of that) is drawn whole;
// a larger one in parts. Colours are flat in every quad, so a flat quad counts as texel 1.
constexpr float kMostAreaTimesTexel = float(1 << 27);

// Pictures prepared at their drawn size are at most this many pixels a side.
constexpr int kMostPreparedSide = 8192;

// At most this many parts a side: quads that large lie almost all off screen.
constexpr int kMostPartsAcross = 64;

} // namespace

namespace {

// Whether the renderer draws through OpenGL on a rasteriser in software (no graphics card), where
// SDL's own software renderer is the faster of the two.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
#if defined(__EMSCRIPTEN__)
    (void)renderer;
    return false;
#else
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kRendererName = 0x1F01; // GL_RENDERER
    const unsigned char* name = getString ? getString(kRendererName) : nullptr;
    if (name == nullptr) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (text.find(rasteriser) != std::string::npos) return true;
    return false;
#endif
}

} // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window, bool vsync) {
    if (window == nullptr) return nullptr;
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // Without a graphics card, SDL's software renderer, its frame handed to the window as it is
    // (not through OpenGL), unless a renderer was asked for by name.
    if (renderer != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
        RasterisesInSoftware(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (renderer == nullptr) {
        if (SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        logWarning(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    bool software = true;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(renderer, nullptr, software));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    backend->design_ = {float(w), float(h)};
    backend->setOutputSize(w, h);
    return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createOffscreen(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return nullptr;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr) {
        logWarning(std::string("cannot create an off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (renderer == nullptr) {
        logWarning(std::string("cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(renderer, target, true));
    backend->design_ = {float(widthPx), float(heightPx)};
    backend->setOutputSize(widthPx, heightPx);
    return backend;
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* target, bool software)
    : renderer_(renderer), target_(target), software_(software),
      id_(render_detail::registerRenderer()), batch_(std::make_unique<Batch>()),
      prepared_(std::make_unique<render_detail::PreparedPictures>()) {
    batch_->vertices.reserve(6 * 1024);
}

SdlRenderBackend::~SdlRenderBackend() {
    render_detail::unregisterRenderer(id_);
    SDL_DestroyRenderer(renderer_);   // frees every texture uploaded to it
    if (target_) SDL_FreeSurface(target_);
}

// ---- letterbox ----

void SdlRenderBackend::setDesignSize(const Size& design) {
    if (design.empty()) return;
    design_ = design;
    updateTransform();
}

void SdlRenderBackend::setOutputSize(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return;
    outputWidth_ = widthPx;
    outputHeight_ = heightPx;
    updateTransform();
}

void SdlRenderBackend::updateTransform() {
    scale_ = std::min(float(outputWidth_) / design_.width, float(outputHeight_) / design_.height);
    offset_ = {(float(outputWidth_) - design_.width * scale_) * 0.5f,
               (float(outputHeight_) - design_.height * scale_) * 0.5f};
    // y up in design space, y down in pixels.
    viewToPixels_ = {scale_, 0.f, 0.f, -scale_, offset_.x, offset_.y + design_.height * scale_};
}

Vec2 SdlRenderBackend::windowToDesign(const Vec2& windowPixel) const {
    return {(windowPixel.x - offset_.x) / scale_,
            design_.height - (windowPixel.y - offset_.y) / scale_};
}

Vec2 SdlRenderBackend::designToWindow(const Vec2& design) const { return viewToPixels_.apply(design); }

// ---- frame ----

void SdlRenderBackend::beginFrame(const Color4B& clear) {
    submissions_ = 0;
    prepared_->frameBegins();
    clips_.clear();
    const SDL_Rect area{roundToInt(offset_.x), roundToInt(offset_.y),
                        roundToInt(design_.width * scale_), roundToInt(design_.height * scale_)};
    // Nothing is drawn on the letterbox bars.
    clips_.push_back({area.x, area.y, area.w, area.h});
    applyClip();
    clearPending_ = true;
    clear_ = clear;
}

void SdlRenderBackend::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const ClipRect& area = clips_.front();
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    if (clear_ != Color4B{0, 0, 0, 255}) {
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderFillRect(renderer_, &rect);
    }
    applyClip();
}

void SdlRenderBackend::endFrame() {
    flush();
    clearIfPending();
    lastSubmissions_ = submissions_;
    if (target_) {
        SDL_RenderFlush(renderer_);
        return;
    }
    // Drawn straight into the window's back buffer, and shown.
    SDL_RenderPresent(renderer_);
}

void SdlRenderBackend::submit(const DrawList& list, const AffineTransform& worldToView) {
    if (clips_.empty()) beginFrame(Color4B{0, 0, 0, 255});
    const AffineTransform toPixels = viewToPixels_ * worldToView;
    const std::size_t baseClips = clips_.size();
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
        case DrawCommand::Kind::Quad:
        case DrawCommand::Kind::FilledRect:
            if (!clippedOut()) addQuad(command, toPixels);
            break;
        case DrawCommand::Kind::Line:
            if (!clippedOut()) drawLine(command, toPixels);
            break;
        case DrawCommand::Kind::PushClip:
            pushClip(command.rect, toPixels);
            break;
        case DrawCommand::Kind::PopClip:
            if (clips_.size() > baseClips) popClip();
            break;
        }
    }
    flush();
    // A list with unbalanced clips must not leak them into the next one.
    if (clips_.size() > baseClips) {
        clips_.resize(baseClips);
        applyClip();
    }
}

bool SdlRenderBackend::prepare(const DrawList& list, const AffineTransform& worldToView,
                               double budgetSeconds) {
    const AffineTransform toPixels = viewToPixels_ * worldToView;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticks = budgetSeconds * double(SDL_GetPerformanceFrequency());
    const auto spent = [start, ticks] {
        return double(SDL_GetPerformanceCounter() - start) > ticks;
    };
    for (const DrawCommand& command : list.commands()) {
        auto* image = command.kind == DrawCommand::Kind::Quad
                          ? dynamic_cast<ImageTexture*>(command.texture)
                          : nullptr;
        if (image == nullptr) continue;
        // The pictures prepared at the size they are drawn: what the first frame asks for then
        // is found already, uploaded and cut up.
        Rect s = command.source;
        bool whole = command.color.a == 255 && command.axisAligned && !command.sourceRotated;
        if (software_) {
            Vec2 p[4];
            for (int i = 0; i < 4; ++i) p[i] = toPixels.apply(command.corners[i]);
            if (!(clips_.size() > 0 && outsideClip(p)) && isUpright(p)) {
                bool wanted = false;
                if (ImageTexture* picture =
                        preparedPicture(command, p, true, start + std::uint64_t(ticks), &wanted)) {
                    image = picture;
                    s = Rect{0.f, 0.f, float(picture->getPixelsWide()),
                             float(picture->getPixelsHigh())};
                    whole = true;
                } else if (wanted && spent()) {
                    return false; // a band of it is made; the rest the next time
                }
            }
        }
        // Large pictures go up a band of rows at a time, so that none holds a frame up alone.
        while (!image->isUploadedTo(id_)) {
            if (!image->uploadRowsTo(renderer_, id_, !software_, kUploadRows)) break; // said why
            if (!image->isUploadedTo(id_) && spent()) return false;
        }
        // The pictures addCovered may cut up: what it asks for then is found already.
        if (software_ && command.blend == BlendMode::Normal && whole &&
            s.size.width * s.size.height >= kCoveredArea) {
            image->coverage(s);
            if (spent()) return false;
        }
    }
    return true;
}

// ---- quads ----

namespace {

// The texture rectangle of a quad: image top-left (u0, v0) and bottom-right (u1, v1).
struct TexCoords {
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
};

// q: bottom-left, bottom-right, top-left, top-right. The shared diagonal must not run from the
// screen's top left to its bottom right, or SDL would take an upright quad whose texture is
// turned for a plain rectangle copy.
void addTriangles(std::vector<SDL_Vertex>& out, const std::array<SDL_Vertex, 4>& q) {
    const SDL_FPoint a = q[0].position, d = q[3].position;
    const bool acrossIsSafe = (d.x - a.x) * (d.y - a.y) < 0.f;
    for (int i : acrossIsSafe ? std::array{0, 1, 3, 0, 3, 2} : std::array{0, 1, 2, 2, 1, 3})
        out.push_back(q[i]);
}

// SDL's software renderer copies a quad as a rectangle only when its two triangles share the
// diagonal from the screen's top-left corner to its bottom-right one, with one colour: flips
// move into the texture coordinates, and corners snap to whole pixels.
void addUpright(std::vector<SDL_Vertex>& out, const Vec2 (&p)[4], TexCoords t, const SDL_Color& color) {
    if (p[1].x < p[0].x) std::swap(t.u0, t.u1);
    if (p[2].y > p[0].y) std::swap(t.v0, t.v1);
    const float left = float(roundToInt(std::min(p[0].x, p[1].x)));
    const float right = float(roundToInt(std::max(p[0].x, p[1].x)));
    const float top = float(roundToInt(std::min(p[0].y, p[2].y)));
    const float bottom = float(roundToInt(std::max(p[0].y, p[2].y)));
    if (left == right || top == bottom) return;
    out.push_back(vertex(left, top, t.u0, t.v0, color));
    out.push_back(vertex(right, top, t.u1, t.v0, color));
    out.push_back(vertex(right, bottom, t.u1, t.v1, color));
    out.push_back(vertex(left, top, t.u0, t.v0, color));
    out.push_back(vertex(right, bottom, t.u1, t.v1, color));
    out.push_back(vertex(left, bottom, t.u0, t.v1, color));
}

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    const auto mix = [t](float from, float to) { return from + (to - from) * t; };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            a.color,
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// Parts a side the software renderer needs for the quad q (bottom-left, bottom-right, top-left,
// top-right) to fill only with its own texels.
int partsAcross(const std::array<SDL_Vertex, 4>& q, float texturesWide, float texturesHigh) {
    const SDL_FPoint a = q[0].position, b = q[1].position, c = q[2].position;
    const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    float texel = 1.f;
    for (const SDL_Vertex& v : q)
        texel = std::max({texel, v.tex_coord.x * texturesWide, v.tex_coord.y * texturesHigh});
    if (area * texel <= kMostAreaTimesTexel) return 1;
    const float parts = std::ceil(std::sqrt(area * texel / kMostAreaTimesTexel));
    return int(std::min(parts, float(kMostPartsAcross)));
}

} // namespace

// A quad that is not upright: its two triangles, or on the software renderer a grid of
// smaller quads when it is too large for it; their corners and texture coordinates lie on the
// whole quad's, and the parts off screen are left out.
void SdlRenderBackend::addTurned(const std::array<SDL_Vertex, 4>& q) {
    std::vector<SDL_Vertex>& out = batch_->vertices;
    const bool textured = batch_->texture != nullptr;
    const int n = software_ ? partsAcross(q, textured ? 1.f / batch_->texelW : 0.f,
                                          textured ? 1.f / batch_->texelH : 0.f)
                            : 1;
    if (n == 1) {
        addTriangles(out, q);
        return;
    }
    std::vector<SDL_Vertex> grid; // (n + 1) rows of n + 1 corners, bottom row first
    grid.reserve(std::size_t(n + 1) * std::size_t(n + 1));
    for (int row = 0; row <= n; ++row) {
        const float up = float(row) / float(n);
        const SDL_Vertex left = between(q[0], q[2], up), right = between(q[1], q[3], up);
        for (int column = 0; column <= n; ++column)
            grid.push_back(between(left, right, float(column) / float(n)));
    }
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            const std::size_t at = std::size_t(row * (n + 1) + column);
            const std::array<SDL_Vertex, 4> part{grid[at], grid[at + 1],
                                                 grid[at + std::size_t(n) + 1],
                                                 grid[at + std::size_t(n) + 2]};
            const Vec2 corners[4] = {{part[0].position.x, part[0].position.y},
                                     {part[1].position.x, part[1].position.y},
                                     {part[2].position.x, part[2].position.y},
                                     {part[3].position.x, part[3].position.y}};
            if (!outsideClip(corners)) addTriangles(out, part);
        }
    }
}

bool SdlRenderBackend::joinBatch(const Texture* source, BlendMode blend, bool opaque) {
    Batch& batch = *batch_;
    if (source == batch.source && blend == batch.blend && opaque == batch.opaque) return true;
    flush();
    SDL_Texture* texture = nullptr;
    if (source != nullptr) {
        // Only image textures have pixels to upload; anything else draws nothing.
        auto* image = dynamic_cast<ImageTexture*>(const_cast<Texture*>(source));
        texture = image ? image->uploadTo(renderer_, id_, !software_) : nullptr;
        if (texture == nullptr) return false;
        batch.texelW = 1.f / float(source->getPixelsWide());
        batch.texelH = 1.f / float(source->getPixelsHigh());
    }
    batch.source = source;
    batch.texture = texture;
    batch.blend = blend;
    batch.opaque = opaque;
    return true;
}

bool SdlRenderBackend::outsideClip(const Vec2 (&p)[4]) const {
    const ClipRect& c = clips_.back();
    const auto [minX, maxX] = std::minmax({p[0].x, p[1].x, p[2].x, p[3].x});
    const auto [minY, maxY] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
    return maxX <= float(c.x) || minX >= float(c.x + c.w) || maxY <= float(c.y) ||
           minY >= float(c.y + c.h);
}

// A large upright picture at its own size, drawn by parts: nothing where it is transparent, a
// plain copy where it is opaque, blending only the rest. False when it is not such a picture.
bool SdlRenderBackend::addCovered(const DrawCommand& command, const Vec2 (&p)[4]) {
    const Rect& s = command.source;
    const float left = float(roundToInt(std::min(p[0].x, p[1].x)));
    const float top = float(roundToInt(std::min(p[0].y, p[2].y)));
    const float width = float(roundToInt(std::max(p[0].x, p[1].x))) - left;
    const float height = float(roundToInt(std::max(p[0].y, p[2].y))) - top;
    if (!software_ || command.blend != BlendMode::Normal || command.color.a != 255 ||
        command.sourceRotated || width * height < kCoveredArea ||
        std::fabs(width - s.size.width) > 0.5f || std::fabs(height - s.size.height) > 0.5f)
        return false;
    auto* image = dynamic_cast<ImageTexture*>(command.texture);
    if (image == nullptr) return false;
    const render_detail::Coverage& coverage = image->coverage(s);
    const bool flipX = p[1].x < p[0].x, flipY = p[2].y > p[0].y;
    const SDL_Color color{command.color.r, command.color.g, command.color.b, 255};
    const ClipRect& all = clips_.front();
    for (const bool opaque : {true, false}) {
        for (const render_detail::CoverPiece& piece : coverage.pieces) {
            if (piece.opaque != opaque) continue;
            // The piece's place on screen, mirrored when the picture is.
            const float dx = float(piece.x) - s.origin.x, dy = float(piece.y) - s.origin.y;
            const float x0 = left + (flipX ? width - dx - float(piece.w) : dx);
            const float y0 = top + (flipY ? height - dy - float(piece.h) : dy);
            const float x1 = x0 + float(piece.w), y1 = y0 + float(piece.h);
            const float l = flipX ? x1 : x0, r = flipX ? x0 : x1;
            const float lower = flipY ? y0 : y1, upper = flipY ? y1 : y0;
            const Vec2 q[4] = {{l, lower}, {r, lower}, {l, upper}, {r, upper}};
            if (outsideClip(q)) continue;
            // A first opaque piece over the whole screen leaves nothing of the clear to see.
            if (opaque && clearPending_ && batch_->vertices.empty() && x0 <= float(all.x) &&
                y0 <= float(all.y) && x1 >= float(all.x + all.w) && y1 >= float(all.y + all.h) &&
                all.x == 0 && all.y == 0 && all.w == outputWidth_ && all.h == outputHeight_)
                clearPending_ = false;
            if (!joinBatch(image, BlendMode::Normal, opaque)) return true;
            const TexCoords t{float(piece.x) * batch_->texelW, float(piece.y) * batch_->texelH,
                              float(piece.x + piece.w) * batch_->texelW,
                              float(piece.y + piece.h) * batch_->texelH};
            addUpright(batch_->vertices, q, t, color);
        }
    }
    return true;
}

// The picture prepared for an upright quad drawn at another size than its texels', or turned,
// mirrored or tinted in them: made now when `now`, else once it is drawn the same way two frames
// running. Null when there is none (yet), or when the quad is drawn as it is; `wanted` (when
// given) tells which.
ImageTexture* SdlRenderBackend::preparedPicture(const DrawCommand& command, const Vec2 (&p)[4],
                                                bool now, std::uint64_t deadline, bool* wanted) {
    auto* image = dynamic_cast<ImageTexture*>(command.texture);
    if (image == nullptr || command.kind != DrawCommand::Kind::Quad) return nullptr;
    render_detail::PictureKey key;
    key.texture = image;
    key.x = wholeTexel(command.source.getMinX()), key.y = wholeTexel(command.source.getMinY());
    key.w = wholeTexel(command.source.size.width), key.h = wholeTexel(command.source.size.height);
    if (key.x < 0 || key.y < 0 || key.w <= 0 || key.h <= 0) return nullptr;
    key.width = roundToInt(std::fabs(p[1].x - p[0].x));
    key.height = roundToInt(std::fabs(p[0].y - p[2].y));
    if (key.width <= 0 || key.height <= 0 || key.width > kMostPreparedSide ||
        key.height > kMostPreparedSide)
        return nullptr;
    key.turned = command.sourceRotated;
    key.flipX = p[1].x < p[0].x;
    key.flipY = p[2].y > p[0].y;
    key.tint = command.color;
    const bool asDrawn = !key.turned && !key.flipX && !key.flipY && key.width == key.w &&
                         key.height == key.h;
    if (asDrawn) return nullptr; // copied as it is already (a tint is cheap on a copy)
    if (wanted != nullptr) *wanted = true;
    return prepared_->find(key, *image, now, deadline);
}

// An upright quad drawn from its prepared picture, which the software renderer copies as it is.
// False when it has none (yet).
bool SdlRenderBackend::addPrepared(const DrawCommand& command, const Vec2 (&p)[4]) {
    ImageTexture* picture = preparedPicture(command, p, false, 0, nullptr);
    if (picture == nullptr) return false;
    const float width = float(picture->getPixelsWide()), height = float(picture->getPixelsHigh());
    const float left = float(roundToInt(std::min(p[0].x, p[1].x)));
    const float top = float(roundToInt(std::min(p[0].y, p[2].y)));
    const float right = left + width, bottom = top + height;
    const Vec2 q[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    DrawCommand copy = command;
    copy.texture = picture;
    copy.source = Rect{0.f, 0.f, width, height};
    copy.sourceRotated = false;
    copy.color = Color4B{255, 255, 255, 255};
    if (addCovered(copy, q)) return true;
    if (!joinBatch(picture, command.blend)) return true;
    addUpright(batch_->vertices, q, TexCoords{}, SDL_Color{255, 255, 255, 255});
    return true;
}

void SdlRenderBackend::addQuad(const DrawCommand& command, const AffineTransform& toPixels) {
    if (command.color.a == 0) return;
    const bool flat = command.kind == DrawCommand::Kind::FilledRect || command.texture == nullptr;
    const Texture* source = flat ? nullptr : command.texture;
    Vec2 p[4];   // bottom-left, bottom-right, top-left, top-right of the picture, in pixels
    if (command.kind == DrawCommand::Kind::FilledRect) {
        const Rect& r = command.rect;
        const Vec2 corners[4] = {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()},
                                 {r.getMinX(), r.getMaxY()}, {r.getMaxX(), r.getMaxY()}};
        for (int i = 0; i < 4; ++i) p[i] = toPixels.apply(corners[i]);
    } else {
        for (int i = 0; i < 4; ++i) p[i] = toPixels.apply(command.corners[i]);
    }
    if (outsideClip(p)) return;   // off screen (or outside the clip): nothing to draw
    const bool uprightQuad = isUpright(p);
    if (source != nullptr && uprightQuad && software_ && addPrepared(command, p)) return;
    if (source != nullptr && uprightQuad && addCovered(command, p)) return;
    if (!joinBatch(source, command.blend)) return;
    const SDL_Color color{command.color.r, command.color.g, command.color.b, command.color.a};
    TexCoords t;
    if (source != nullptr) {
        t = {command.source.getMinX() * batch_->texelW, command.source.getMinY() * batch_->texelH,
             command.source.getMaxX() * batch_->texelW, command.source.getMaxY() * batch_->texelH};
    }
    std::vector<SDL_Vertex>& out = batch_->vertices;
    if (command.sourceRotated && source != nullptr) {
        // Turned a quarter clockwise in the texture: the picture's bottom-left is the
        // footprint's top-left, and so on round.
        addTurned(
            {vertex(p[0].x, p[0].y, t.u0, t.v0, color), vertex(p[1].x, p[1].y, t.u0, t.v1, color),
             vertex(p[2].x, p[2].y, t.u1, t.v0, color), vertex(p[3].x, p[3].y, t.u1, t.v1, color)});
        return;
    }
    if (uprightQuad) {
        addUpright(out, p, t, color);
        return;
    }
    addTurned({vertex(p[0].x, p[0].y, t.u0, t.v1, color), vertex(p[1].x, p[1].y, t.u1, t.v1, color),
               vertex(p[2].x, p[2].y, t.u0, t.v0, color),
               vertex(p[3].x, p[3].y, t.u1, t.v0, color)});
}

void SdlRenderBackend::flush() {
    Batch& batch = *batch_;
    if (!batch.vertices.empty()) {
        clearIfPending();
        const SDL_BlendMode blend = batch.opaque ? SDL_BLENDMODE_NONE : sdlBlend(batch.blend);
        if (batch.texture) SDL_SetTextureBlendMode(batch.texture, blend);
        else SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_RenderGeometry(renderer_, batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), nullptr, 0);
        ++submissions_;
        batch.vertices.clear();
    }
    // The next quad starts a new batch: a texture may have died since this one was filled.
    batch.source = nullptr;
    batch.texture = nullptr;
    batch.blend = BlendMode::Normal;
    batch.opaque = false;
}

// ---- lines ----

void SdlRenderBackend::drawLine(const DrawCommand& command, const AffineTransform& toPixels) {
    flush();
    clearIfPending();
    const Vec2 from = toPixels.apply(command.from);
    const Vec2 to = toPixels.apply(command.to);
    const float width = command.lineWidth * scale_;
    const Color4B& c = command.color;
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(command.blend));
    ++submissions_;
    if (width <= 1.5f) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
        return;
    }
    // A thick line is a quad along the segment.
    const Vec2 along = (to - from).normalized();
    const Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
    const SDL_Color color{c.r, c.g, c.b, c.a};
    const SDL_Vertex quad[6] = {vertex(from.x + side.x, from.y + side.y, 0, 0, color),
                                vertex(to.x + side.x, to.y + side.y, 0, 0, color),
                                vertex(to.x - side.x, to.y - side.y, 0, 0, color),
                                vertex(from.x + side.x, from.y + side.y, 0, 0, color),
                                vertex(to.x - side.x, to.y - side.y, 0, 0, color),
                                vertex(from.x - side.x, from.y - side.y, 0, 0, color)};
    SDL_RenderGeometry(renderer_, nullptr, quad, 6, nullptr, 0);
}

// ---- clipping ----

void SdlRenderBackend::pushClip(const Rect& worldRect, const AffineTransform& toPixels) {
    flush();
    const Rect r = toPixels.applyToRect(worldRect);
    const int left = roundToInt(r.getMinX());
    const int top = roundToInt(r.getMinY());
    const int right = roundToInt(r.getMaxX());
    const int bottom = roundToInt(r.getMaxY());
    const ClipRect& outer = clips_.back();
    const int x0 = std::max(left, outer.x);
    const int y0 = std::max(top, outer.y);
    const int x1 = std::min(right, outer.x + outer.w);
    const int y1 = std::min(bottom, outer.y + outer.h);
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlRenderBackend::popClip() {
    flush();
    clips_.pop_back();
    applyClip();
}

bool SdlRenderBackend::clippedOut() const {
    return !clips_.empty() && (clips_.back().w == 0 || clips_.back().h == 0);
}

void SdlRenderBackend::applyClip() {
    if (clips_.empty() || clippedOut()) return;   // an empty clip skips its draws instead
    const ClipRect& c = clips_.back();
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

std::size_t SdlRenderBackend::preparedPictures() const { return prepared_->size(); }

// ---- read back ----

bool SdlRenderBackend::readPixels(const SDL_Rect* area, void* pixels, int pitch) const {
    return SDL_RenderReadPixels(renderer_, area, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
}

Color4B SdlRenderBackend::pixelAt(float designX, float designY) const {
    const Vec2 p = viewToPixels_.apply({designX, designY});
    const SDL_Rect one{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), 1, 1};
    Uint32 pixel = 0;
    if (one.x < 0 || one.y < 0 || one.x >= outputWidth_ || one.y >= outputHeight_) return {0, 0, 0, 0};
    if (!readPixels(&one, &pixel, 4)) return {0, 0, 0, 0};
    return {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel), std::uint8_t(pixel >> 24)};
}

bool SdlRenderBackend::writeScreenshot(const std::string& pngPath) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) return false;
    const SDL_Rect all{0, 0, outputWidth_, outputHeight_};
    bool ok = readPixels(&all, shot->pixels, shot->pitch);
    ok = ok && IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!ok) logWarning("cannot write screenshot " + pngPath + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace pond
