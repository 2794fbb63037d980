#pragma once

#include "pond/base/RefPtr.h"
#include "pond/render/SpriteFrame.h"
#include "pond/scene/Node.h"

#include <string>

namespace pond::ui {

// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the
// centre along both, to fill the content size (the preferred size).
//
// Cap insets give the stretched centre as a rectangle in the frame's picture, in pixels from
// its top-left corner (x right, y down, like texture rectangles). An empty rectangle (all zero)
// means the middle third on each axis. When the size is smaller than both caps together, the
// caps shrink in proportion and the centre vanishes. Trim offsets of the frame are ignored.
class Scale9Sprite : public Node {
    friend Creator;

public:
    static Scale9Sprite* create();
    // A missing frame gives an empty sprite (draws nothing) and one warning.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});

    // The content size becomes the picture's size.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    Size getOriginalSize() const { return frame_ ? frame_->getRect().size : Size{}; }

    void draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) override;

protected:
    Scale9Sprite() = default;
    bool init() override;

private:
    Rect centre() const;   // the cap insets resolved against the picture

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

} // namespace pond::ui
