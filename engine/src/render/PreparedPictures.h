#pragma once

#include "pond/base/Color.h"
#include "pond/base/RefPtr.h"
#include "pond/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Surface;

// Pictures made ahead at the size, turn, mirroring and tint they are drawn with, so that the
// software renderer copies them as they are (its fast copy and alpha loops) instead of scaling
// them texel by texel every frame.
namespace pond::render_detail {

// What a prepared picture is made from and how it is drawn.
struct PictureKey {
    const Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0; // texel rectangle in the texture
    int width = 0, height = 0;      // drawn size in pixels
    bool turned = false;            // the picture lies in the rectangle a quarter turn clockwise
    bool flipX = false, flipY = false;
    Color4B tint{255, 255, 255, 255};

    bool operator==(const PictureKey&) const = default;
};

struct PictureKeyHash {
    std::size_t operator()(const PictureKey& key) const;
};

// Prepared pictures of one renderer: a picture is made once it has been drawn the same way in two
// frames running (a picture whose size changes every frame, such as a button's pulse, keeps being
// scaled as it is drawn), at most a frame's budget of them a frame, and let go once it has not
// been drawn for a while.
class PreparedPictures {
public:
    // A new frame: counts frames and lets go of pictures long unused.
    void frameBegins();
    // The picture prepared for `key`, or null when there is none yet: made now when `now` or
    // when it was asked for in the last frame, a band of rows at a time until the performance
    // counter is past `deadline` (by default, the frame's budget; asked for now, at least one
    // band is made).
    ImageTexture* find(const PictureKey& key, ImageTexture& source, bool now,
                       std::uint64_t deadline = 0);
    std::size_t size() const { return pictures_.size(); }

private:
    // A picture made a band of rows at a time: `pixels` until its last row, then `picture`.
    struct Prepared {
        RefPtr<Texture> source; // a texture that died could otherwise leave its address to another
        SDL_Surface* pixels = nullptr;
        int rowsDone = 0;
        RefPtr<ImageTexture> picture;
        std::uint64_t lastFrame = 0;

        Prepared() = default;
        Prepared(const Prepared&) = delete;
        Prepared& operator=(const Prepared&) = delete;
        ~Prepared();
    };
    bool fill(const PictureKey& key, Prepared& prepared, std::uint64_t deadline);

    std::unordered_map<PictureKey, Prepared, PictureKeyHash> pictures_;
    std::unordered_map<PictureKey, std::uint64_t, PictureKeyHash> askedFor_; // in which frame
    std::uint64_t frame_ = 0;
    std::uint64_t frameStart_ = 0; // performance counter
    std::uint64_t pixels_ = 0;     // of every prepared picture
};

} // namespace pond::render_detail
