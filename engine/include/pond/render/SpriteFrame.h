#pragma once

#include "pond/base/Geometry.h"
#include "pond/base/Ref.h"
#include "pond/base/RefPtr.h"
#include "pond/render/Texture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace pond {

// One picture cut from a texture: where it lies (texture pixels, origin top-left), whether it
// is stored turned a quarter clockwise, and how it sits in its untrimmed original.
class SpriteFrame : public Ref {
    friend Creator;

public:
    // The whole of `rect` as the picture, untrimmed.
    static SpriteFrame* create(ImageTexture* texture, const Rect& rect);
    // `rect` is the picture's size on screen at its top-left corner in the texture (the
    // footprint is height x width when rotated); `offset` is the trimmed picture's centre
    // minus the original's centre (y up).
    static SpriteFrame* create(ImageTexture* texture, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);

    ImageTexture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    // The texels the picture occupies: rect, or rect turned when rotated.
    Rect getFootprint() const;
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

protected:
    SpriteFrame() = default;
    bool init(ImageTexture* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

private:
    RefPtr<ImageTexture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

// Sprite frames by name, filled from sprite-sheet plists.
class SpriteFrameCache {
public:
    // Also shows sprite frames through frame animations from then on.
    static SpriteFrameCache& getInstance();

    // Reads a sheet found through the file search paths; its texture file lies beside it.
    // A missing or broken sheet adds nothing and says so on stderr; false then.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Starts decoding the textures of these sheets on another thread (see
    // TextureCache::preloadImages); adding the sheets later then only reads the plists.
    void preloadSpriteFramesWithFiles(const std::vector<std::string>& plists);
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;   // null when absent
    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeAll();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache();
    std::string sheetKey(const std::string& plist) const;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> namesBySheet_;   // by full path
};

} // namespace pond
