#include "ImagePreloads.h"

#include <SDL.h>
#include <SDL_image.h>

namespace pond::render_detail {

namespace {

// A page without shared memory (any static web host) has no threads: there the pictures asked
// for are decoded when they are taken, between the page's frames as every other step is.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kDecodesOnAThread = false;
#else
constexpr bool kDecodesOnAThread = true;
#endif

} // namespace

SDL_Surface* DecodeImage(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (loaded == nullptr || loaded->format->format == SDL_PIXELFORMAT_ARGB8888) return loaded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

ImagePreloads::~ImagePreloads() {
    {
        const std::lock_guard lock(mutex_);
        // With the queue empty, the worker stops after the image in hand. It must be joined before
        // the surfaces are freed, since it still writes to images_.
        queue_.clear();
    }
    if (worker_.joinable()) worker_.join();
    for (auto& [path, image] : images_)
        if (image.surface != nullptr) SDL_FreeSurface(image.surface);
}

void ImagePreloads::add(const std::vector<std::string>& fullPaths) {
    std::unique_lock lock(mutex_);
    for (const std::string& path : fullPaths)
        if (images_.emplace(path, Image{}).second) queue_.push_back(path);
    if (working_ || queue_.empty() || !kDecodesOnAThread) return;
    working_ = true;
    lock.unlock();
    if (worker_.joinable()) worker_.join(); // the last batch's thread has finished its work
    worker_ = std::thread([this] { work(); });
}

void ImagePreloads::work() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        const std::string path = queue_.front();
        queue_.erase(queue_.begin());
        lock.unlock();
        SDL_Surface* const surface = DecodeImage(path);
        lock.lock();
        // The entry is still there, because take does not erase it before `done` is set.
        Image& image = images_[path];
        image.surface = surface;
        // Set for a failed decode too, with a null surface, so that take stops waiting.
        image.done = true;
        finished_.notify_all();
    }
    // Cleared under the same lock that saw the queue empty, so add either leaves its files to this
    // thread or starts a new one.
    working_ = false;
    lock.unlock();
    SDL_TLSCleanup(); // what SDL keeps for this thread (its error text) goes with the thread
}

bool ImagePreloads::has(const std::string& fullPath) {
    const std::lock_guard lock(mutex_);
    return images_.contains(fullPath);
}

SDL_Surface* ImagePreloads::take(const std::string& fullPath) {
    std::unique_lock lock(mutex_);
    const auto found = images_.find(fullPath);
    if (found == images_.end()) return nullptr;
    if (!kDecodesOnAThread && !found->second.done) {
        found->second.surface = DecodeImage(fullPath);
        found->second.done = true;
    }
    finished_.wait(lock, [&found] { return found->second.done; });
    SDL_Surface* const surface = found->second.surface;
    images_.erase(found);
    return surface;
}

} // namespace pond::render_detail
