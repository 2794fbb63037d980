#pragma once

#include "pond/base/RefPtr.h"
#include "pond/scene/DrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace pond {

namespace render_detail {
struct Coverage;
class ImagePreloads;
} // namespace render_detail

// A texture kept as a CPU image (so sizes are known without a renderer); the renderer's copy
// is made on the first draw and remade when another renderer draws it.
class ImageTexture : public Texture {
    friend Creator;

public:
    // Reads an image file (PNG through SDL_image); null and one warning when it cannot. A PNG
    // gives its size at once and its pixels when they are first needed (a run that is never
    // drawn never decodes them).
    static ImageTexture* createFromFile(const std::string& fullPath);
    // Takes ownership of `surface` (converted to 32-bit ARGB); null when it is null.
    static ImageTexture* createFromSurface(SDL_Surface* surface, const std::string& name);
    ~ImageTexture() override;

    // The pixels (decoded now when they were left for later); null when they cannot be read.
    SDL_Surface* getSurface() const;
    // The copy on `renderer` (identified by the back end's unique `rendererId`), uploaded now
    // when there is none yet; null when the upload fails.
    SDL_Texture* uploadTo(SDL_Renderer* renderer, std::uint64_t rendererId, bool smooth);
    // Makes that copy a band at a time: the next `rows` rows of it (the copy is made first
    // when there is none). False when it cannot be made or filled.
    bool uploadRowsTo(SDL_Renderer* renderer, std::uint64_t rendererId, bool smooth, int rows);
    // Whether the copy on the renderer `rendererId` is whole.
    bool isUploadedTo(std::uint64_t rendererId) const {
        return uploaded_ != nullptr && uploadedFor_ == rendererId &&
               uploadedRows_ == getPixelsHigh();
    }
    // Uploads made by every texture so far; for tests.
    static int uploadCount();
    // Which parts of the texel rectangle `region` are transparent, opaque or mixed; found on the
    // first call for that region and kept with the texture (its pixels never change).
    const render_detail::Coverage& coverage(const Rect& region);

protected:
    ImageTexture() = default;
    bool init(SDL_Surface* surface, const std::string& name);
    bool init(int width, int height, const std::string& fullPath); // pixels decoded later

private:
    void dropUpload();

    mutable SDL_Surface* surface_ = nullptr;
    mutable bool decodeLater_ = false; // surface_ still to be read from the file at getPath()
    SDL_Texture* uploaded_ = nullptr;
    std::uint64_t uploadedFor_ = 0;
    int uploadedRows_ = 0; // of the copy, from the top
    std::unordered_map<std::uint64_t, std::unique_ptr<render_detail::Coverage>> coverage_;
};

// Images by file name: each file is read once and shared until removed.
class TextureCache {
public:
    static TextureCache& getInstance();

    // Finds `name` through the file search paths; null and one warning when it is missing or
    // unreadable. The texture is cached under its full path and under `name`. An image being
    // preloaded is taken from the preload (waiting for it if need be) instead of read again.
    ImageTexture* addImage(const std::string& name);
    // Starts reading and decoding these images on a thread of their own, so that their
    // addImage later on this thread only wraps the finished pixels. Names are found now.
    void preloadImages(const std::vector<std::string>& names);
    // A cached texture by the name it was added with or by its full path; null when absent.
    ImageTexture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(const Texture* texture);
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeAll();
    std::size_t getTextureCount() const { return byPath_.size(); }

private:
    TextureCache();
    ~TextureCache();
    std::string resolve(const std::string& key) const;

    std::unordered_map<std::string, RefPtr<ImageTexture>> byPath_;
    std::unordered_map<std::string, std::string> pathForName_;
    std::unique_ptr<render_detail::ImagePreloads> preloads_;
};

} // namespace pond
