#pragma once

#include "pond/base/Color.h"
#include "pond/base/RefPtr.h"
#include "pond/render/SpriteFrame.h"
#include "pond/scene/Node.h"

#include <string>

namespace pond {

// A picture on screen: one sprite frame (or a whole image), tinted by the node's colour and
// opacity. Its content size is the frame's original size; its anchor starts at the centre.
class Sprite : public Node {
    friend Creator;

public:
    static Sprite* create();   // empty: draws nothing until it gets a frame
    // A sprite whose frame or image is missing is still made, empty, with one warning.
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(ImageTexture* texture);

    // Null empties the sprite. The content size becomes the frame's original size.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);   // from the sprite-frame cache
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setTexture(const std::string& imageFile);        // the whole image as the frame
    void setTexture(ImageTexture* texture);
    ImageTexture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    // Additive when the destination factor is ONE, normal alpha blending otherwise.
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) override;

protected:
    Sprite() = default;
    bool init() override;

private:
    RefPtr<SpriteFrame> frame_;
    BlendFunc blend_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

namespace render_detail {
// Lets frame animations show sprite frames on sprites; called by the caches and sprites.
void installAnimationHooks();
} // namespace render_detail

} // namespace pond
