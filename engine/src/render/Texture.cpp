/*
 * Holds images as SDL surfaces, copies them to renderer textures on demand and shares them through
 * a cache keyed by full path. A PNG is first known only by its header size; its pixels are decoded
 * when getSurface is first called, by an upload or a coverage query. Uploads may go in bands of
 * rows, and each is tied to a renderer id, so a texture is never destroyed through a renderer that
 * is already gone. TextureCache also takes surfaces that were preloaded, before falling back to
 * reading the file.
 */
#include "pond/render/Texture.h"

#include "Coverage.h"
#include "ImagePreloads.h"
#include "RendererRegistry.h"
#include "pond/base/Create.h"
#include "pond/base/Log.h"
#include "pond/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <unordered_set>

namespace pond {

namespace render_detail {

namespace {
std::unordered_set<std::uint64_t>& liveRenderers() {
    static std::unordered_set<std::uint64_t> live;
    return live;
}
} // namespace

std::uint64_t registerRenderer() {
    static std::uint64_t next = 0;
    // Ids start at 1, which leaves 0 free to mean that a texture is uploaded nowhere.
    liveRenderers().insert(++next);
    return next;
}

void unregisterRenderer(std::uint64_t id) { liveRenderers().erase(id); }
bool isRendererAlive(std::uint64_t id) { return liveRenderers().contains(id); }

} // namespace render_detail

namespace {
// Counts renderer textures created, not the bands copied into them.
int uploads = 0;
} // namespace

namespace {

// A PNG's size from its header; nothing when the file does not start as a PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& fullPath) {
    unsigned char header[24] = {};
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG opens with an 8-byte signature, then a 4-byte chunk length, then the chunk type at
    // byte 12. IHDR must come first, and its width and height follow at bytes 16 and 20.
    if (got < sizeof header || std::memcmp(header, kSignature, 8) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // PNG stores numbers with the high byte first: 00 00 01 00 is 1 << 8, or 256.
    const auto word = [&header](int at) {
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
               int(header[at + 3]);
    };
    const int width = word(16), height = word(20);
    // A top byte of 0x80 or more makes the int negative, which this test also rejects. The caller
    // then decodes the file in full instead.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return std::nullopt;
    return std::make_pair(width, height);
}

} // namespace

ImageTexture* ImageTexture::createFromFile(const std::string& fullPath) {
    // Only the header has been read at this point, so a PNG with damaged pixel data still gives a
    // texture here and fails later, in getSurface.
    if (const auto size = PngSize(fullPath))
        return pond::create<ImageTexture>(size->first, size->second, fullPath);
    SDL_Surface* loaded = render_detail::DecodeImage(fullPath);
    if (loaded == nullptr) {
        logWarning("cannot read image " + fullPath + ": " + IMG_GetError());
        return nullptr;
    }
    return createFromSurface(loaded, fullPath);
}

ImageTexture* ImageTexture::createFromSurface(SDL_Surface* surface, const std::string& name) {
    if (surface == nullptr) return nullptr;
    return pond::create<ImageTexture>(surface, name);
}

// Takes over the surface: it is either kept for the destructor to free or freed here, also when
// the conversion fails. Callers must not use or free it afterwards.
bool ImageTexture::init(SDL_Surface* surface, const std::string& name) {
    // One pixel format everywhere keeps the software renderer on its plain copy loops.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (converted == nullptr) {
            logWarning("cannot convert image " + name + ": " + SDL_GetError());
            return false;
        }
        surface = converted;
    }
    surface_ = surface;
    setImageInfo(surface->w, surface->h, name);
    return true;
}

// Records the size and path only; getSurface uses that path to decode the pixels later.
bool ImageTexture::init(int width, int height, const std::string& fullPath) {
    setImageInfo(width, height, fullPath);
    decodeLater_ = true;
    return true;
}

SDL_Surface* ImageTexture::getSurface() const {
    if (!decodeLater_) return surface_;
    // Cleared before decoding, so a failed read is warned about once and later calls just return
    // null.
    decodeLater_ = false;
    surface_ = render_detail::DecodeImage(getPath());
    if (surface_ == nullptr) {
        logWarning("cannot read image " + getPath() + ": " + IMG_GetError());
    } else if (surface_->w != getPixelsWide() || surface_->h != getPixelsHigh()) {
        logWarning("image " + getPath() + " is not the size its header gives");
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return surface_;
}

ImageTexture::~ImageTexture() {
    dropUpload();
    if (surface_) SDL_FreeSurface(surface_);
}

void ImageTexture::dropUpload() {
    // SDL destroys a renderer's textures along with the renderer, so destroying one afterwards
    // would touch freed memory. In that case the pointer is just forgotten.
    if (uploaded_ && render_detail::isRendererAlive(uploadedFor_)) SDL_DestroyTexture(uploaded_);
    uploaded_ = nullptr;
    uploadedFor_ = 0;
    uploadedRows_ = 0;
}

SDL_Texture* ImageTexture::uploadTo(SDL_Renderer* renderer, std::uint64_t rendererId, bool smooth) {
    if (isUploadedTo(rendererId)) return uploaded_;
    // Asking for the full height also finishes an upload begun in bands, because uploadRowsTo
    // limits the band to the rows that are left.
    return uploadRowsTo(renderer, rendererId, smooth, getPixelsHigh()) ? uploaded_ : nullptr;
}

// Copies the next band of rows and returns true when that worked, which does not mean the whole
// picture is there. Callers repeat it until isUploadedTo says so.
bool ImageTexture::uploadRowsTo(SDL_Renderer* renderer, std::uint64_t rendererId, bool smooth,
                                int rows) {
    if (isUploadedTo(rendererId)) return true;
    // A first upload or a change of renderer starts over from row 0 with a new texture; otherwise
    // the copy goes on where the last band ended.
    if (uploaded_ == nullptr || uploadedFor_ != rendererId) {
        dropUpload();
        // getSurface also fills surface_, which the lines below use directly.
        if (getSurface() == nullptr || renderer == nullptr) return false;
        uploaded_ = SDL_CreateTexture(renderer, surface_->format->format, SDL_TEXTUREACCESS_STATIC,
                                      surface_->w, surface_->h);
        if (uploaded_ == nullptr) {
            logWarning("cannot upload texture " + getPath() + ": " + SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(uploaded_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        uploadedFor_ = rendererId;
        ++uploads;
    }
    // At least one row is copied per call, so repeated calls make progress even with rows at 0.
    // With a height of 100 and 64 rows done, a request for 50 copies the last 36.
    const int band = std::min(std::max(rows, 1), surface_->h - uploadedRows_);
    const SDL_Rect area{0, uploadedRows_, surface_->w, band};
    // The pitch is the length of a row in bytes, padding included, so it and not the width gives
    // the start of the band.
    const auto* pixels =
        static_cast<const Uint8*>(surface_->pixels) + uploadedRows_ * surface_->pitch;
    if (SDL_UpdateTexture(uploaded_, &area, pixels, surface_->pitch) != 0) {
        logWarning("cannot upload texture " + getPath() + ": " + SDL_GetError());
        // Dropping the texture resets the row count too, so the next call starts afresh.
        dropUpload();
        return false;
    }
    uploadedRows_ += band;
    return true;
}

int ImageTexture::uploadCount() { return uploads; }

const render_detail::Coverage& ImageTexture::coverage(const Rect& region) {
    // Rounds to the nearest whole texel and clamps to 0..65535, so that each value fits its 16
    // bits of the key.
    const auto texel = [](float value) {
        return static_cast<std::uint64_t>(std::clamp(std::lround(value), 0L, 0xFFFFL));
    };
    // Origin (2, 3) and size 10x20 pack as 2, 3, 10 and 20 from the low bits up. Regions that
    // round to the same texels share one entry.
    const std::uint64_t key = texel(region.origin.x) | texel(region.origin.y) << 16 |
                              texel(region.size.width) << 32 | texel(region.size.height) << 48;
    std::unique_ptr<render_detail::Coverage>& found = coverage_[key];
    // Computed from the unpacked key rather than from the region, so the stored result matches its
    // key whichever region asked first.
    if (!found)
        found = std::make_unique<render_detail::Coverage>(render_detail::CoverageOf(
            getSurface(), int(key & 0xFFFF), int(key >> 16 & 0xFFFF), int(key >> 32 & 0xFFFF),
            int(key >> 48)));
    return *found;
}

// ---- cache ----

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() : preloads_(std::make_unique<render_detail::ImagePreloads>()) {}

// Defined here because unique_ptr needs the complete ImagePreloads type to delete it.
TextureCache::~TextureCache() = default;

void TextureCache::preloadImages(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        const std::string fullPath = FileUtils::getInstance().fullPathForFilename(name);
        // Images already cached or not found are left out without a warning; addImage reports a
        // missing one when it is really asked for.
        if (!fullPath.empty() && !byPath_.contains(fullPath)) paths.push_back(fullPath);
    }
    preloads_->add(paths);
}

std::string TextureCache::resolve(const std::string& key) const {
    const auto named = pathForName_.find(key);
    // A key that is not a known name is taken to be a full path already.
    return named != pathForName_.end() ? named->second : key;
}

ImageTexture* TextureCache::addImage(const std::string& name) {
    if (ImageTexture* cached = getTextureForKey(name)) return cached;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(name);
    if (fullPath.empty()) {
        logWarning("image not found: " + name);
        return nullptr;
    }
    // Another name may have loaded the same file, in which case this name merely becomes an alias
    // for that texture.
    ImageTexture* texture = getTextureForKey(fullPath);
    if (texture == nullptr) {
        // A preload that failed is read once more here, which says why.
        texture = ImageTexture::createFromSurface(preloads_->take(fullPath), fullPath);
        if (texture == nullptr) texture = ImageTexture::createFromFile(fullPath);
        if (texture == nullptr) return nullptr;
        byPath_[fullPath] = texture;
    }
    // Reached only with a texture in hand, so a failed name is not remembered and the next call
    // tries again.
    pathForName_[name] = fullPath;
    return texture;
}

ImageTexture* TextureCache::getTextureForKey(const std::string& key) const {
    const auto found = byPath_.find(resolve(key));
    return found != byPath_.end() ? found->second.get() : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    byPath_.erase(resolve(key));
    // Names whose path has left the cache go too, which keeps every alias pointing at a live
    // entry. The other removals do the same.
    std::erase_if(pathForName_, [this](const auto& entry) { return !byPath_.contains(entry.second); });
}

void TextureCache::removeTexture(const Texture* texture) {
    std::erase_if(byPath_, [texture](const auto& entry) { return entry.second.get() == texture; });
    std::erase_if(pathForName_, [this](const auto& entry) { return !byPath_.contains(entry.second); });
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means that only the cache still holds the texture.
    std::erase_if(byPath_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    std::erase_if(pathForName_, [this](const auto& entry) { return !byPath_.contains(entry.second); });
}

void TextureCache::removeAll() {
    byPath_.clear();
    pathForName_.clear();
}

} // namespace pond
