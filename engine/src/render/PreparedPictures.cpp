#include "PreparedPictures.h"

#include "Coverage.h"
#include "ImageOps.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace pond::render_detail {

namespace {

// Seconds of a frame spent preparing pictures, at most, beyond the one picture that passes it.
constexpr double kBudgetSeconds = 0.004;
// Pictures this large (in pixels) are drawn by parts (see the back end's covered quads).
constexpr int kCoveredArea = 128 * 128;
// Frames a picture not drawn is kept for.
constexpr std::uint64_t kKeptFrames = 120;
// Pixels of every prepared picture of a renderer, at most (past it pictures are drawn scaled).
constexpr std::uint64_t kMostPixels = 48ull << 20;

} // namespace

std::size_t PictureKeyHash::operator()(const PictureKey& k) const {
    std::size_t hash = std::hash<const void*>{}(k.texture);
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= std::hash<std::uint64_t>{}(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    mix(std::uint64_t(std::uint32_t(k.x)) << 32 | std::uint32_t(k.y));
    mix(std::uint64_t(std::uint32_t(k.w)) << 32 | std::uint32_t(k.h));
    mix(std::uint64_t(std::uint32_t(k.width)) << 32 | std::uint32_t(k.height));
    mix(std::uint64_t(k.turned) | std::uint64_t(k.flipX) << 1 | std::uint64_t(k.flipY) << 2 |
        std::uint64_t(k.tint.r) << 8 | std::uint64_t(k.tint.g) << 16 | std::uint64_t(k.tint.b) << 24 |
        std::uint64_t(k.tint.a) << 32);
    return hash;
}

void PreparedPictures::frameBegins() {
    ++frame_;
    frameStart_ = SDL_GetPerformanceCounter();
    if (frame_ % 30 != 0) return;
    std::erase_if(askedFor_, [this](const auto& entry) { return entry.second + 1 < frame_; });
    std::erase_if(pictures_, [this](const auto& entry) {
        if (entry.second.lastFrame + kKeptFrames >= frame_) return false;
        pixels_ -= std::uint64_t(entry.first.width) * std::uint64_t(entry.first.height);
        return true;
    });
}

PreparedPictures::Prepared::~Prepared() {
    if (pixels != nullptr) SDL_FreeSurface(pixels);
}

ImageTexture* PreparedPictures::find(const PictureKey& key, ImageTexture& source, bool now,
                                     std::uint64_t deadline) {
    const auto found = pictures_.find(key);
    if (found != pictures_.end() && found->second.picture) {
        found->second.lastFrame = frame_;
        return found->second.picture.get();
    }
    const std::uint64_t pixels = std::uint64_t(key.width) * std::uint64_t(key.height);
    if (found == pictures_.end()) {
        if (pixels_ + pixels > kMostPixels) return nullptr;
        if (!now) {
            const auto [asked, first] = askedFor_.try_emplace(key, frame_);
            const bool again = !first && asked->second + 1 == frame_;
            asked->second = frame_;
            if (!again) return nullptr;
        }
    }
    if (deadline == 0)
        deadline = frameStart_ + std::uint64_t(kBudgetSeconds * double(SDL_GetPerformanceFrequency()));
    // Asked for now, a band is always made: each call gets on with the picture.
    if (!now && SDL_GetPerformanceCounter() > deadline) return nullptr;
    if (found == pictures_.end()) {
        if (source.getSurface() == nullptr) return nullptr;
        askedFor_.erase(key);
        pixels_ += pixels;
        Prepared& prepared = pictures_[key];
        prepared.source = &source;
        prepared.lastFrame = frame_;
        return fill(key, prepared, deadline) ? prepared.picture.get() : nullptr;
    }
    found->second.lastFrame = frame_;
    return fill(key, found->second, deadline) ? found->second.picture.get() : nullptr;
}

// Resamples bands of rows of the picture until it is whole (true) or the deadline has passed.
bool PreparedPictures::fill(const PictureKey& key, Prepared& prepared, std::uint64_t deadline) {
    auto* source = static_cast<ImageTexture*>(prepared.source.get());
    if (prepared.pixels == nullptr)
        prepared.pixels = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (prepared.pixels == nullptr) return false;
    ResampleRequest request;
    request.x = key.x, request.y = key.y, request.w = key.w, request.h = key.h;
    request.turned = key.turned, request.flipX = key.flipX, request.flipY = key.flipY;
    request.width = key.width, request.height = key.height;
    request.tint = key.tint;
    // About 64 thousand pixels a band.
    const int band = std::max(1, (1 << 16) / std::max(key.width, 1));
    while (prepared.rowsDone < key.height) {
        if (!resampleRows(source->getSurface(), request, prepared.pixels, prepared.rowsDone, band))
            return false;
        prepared.rowsDone += band;
        if (prepared.rowsDone < key.height && SDL_GetPerformanceCounter() > deadline) return false;
    }
    prepared.picture = ImageTexture::createFromSurface(std::exchange(prepared.pixels, nullptr),
                                                       source->getPath());
    if (!prepared.picture) return false;
    // A large picture is drawn by its transparent, opaque and mixed parts: found now, with it.
    if (key.width * key.height >= kCoveredArea)
        prepared.picture->coverage(Rect{0.f, 0.f, float(key.width), float(key.height)});
    return true;
}

} // namespace pond::render_detail
