#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace pond::render_detail {

// Reads an image file and converts it to the one pixel format textures use (32-bit ARGB); null
// when it cannot (SDL_image's error says why). Safe on any thread.
SDL_Surface* DecodeImage(const std::string& fullPath);

// Images decoded on a thread of their own, waiting to be taken by the main thread, which then
// only wraps the finished pixels in a texture.
class ImagePreloads {
public:
    ImagePreloads() = default;
    ~ImagePreloads();
    ImagePreloads(const ImagePreloads&) = delete;
    ImagePreloads& operator=(const ImagePreloads&) = delete;

    // Starts decoding these files (full paths) after the ones already asked for.
    void add(const std::vector<std::string>& fullPaths);
    // Whether `fullPath` was asked for and not yet taken.
    bool has(const std::string& fullPath);
    // The decoded picture of `fullPath`, once it is done (waiting for it if need be); null when
    // it was not asked for or could not be read. The caller owns it.
    SDL_Surface* take(const std::string& fullPath);

private:
    struct Image {
        bool done = false;
        SDL_Surface* surface = nullptr;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable finished_;
    std::map<std::string, Image> images_;
    std::vector<std::string> queue_; // still to decode, in order
    bool working_ = false;
    std::thread worker_;
};

} // namespace pond::render_detail
