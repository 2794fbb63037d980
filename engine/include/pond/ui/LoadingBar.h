#pragma once

#include "pond/base/RefPtr.h"
#include "pond/render/SpriteFrame.h"
#include "pond/ui/Widget.h"

#include <string>

namespace pond {
class Sprite;
}

namespace pond::ui {

// A progress bar: shows the left `percent` of its image, filling from left to right. The
// content size is the whole image's.
class LoadingBar : public Widget {
    friend Creator;

public:
    static LoadingBar* create();
    static LoadingBar* create(const std::string& frameName, float percent = 100.f);

    // A frame name from the sprite-frame cache; a missing one leaves the bar empty.
    void loadTexture(const std::string& frameName);
    void setPercent(float percent); // clamped to 0..100
    float getPercent() const { return percent_; }

protected:
    LoadingBar() = default;
    bool init() override;
    bool init(const std::string& frameName, float percent);

    Sprite* barRenderer_ = nullptr;

private:
    void showPercent();

    RefPtr<SpriteFrame> frame_; // the whole image
    float percent_ = 100.f;
};

} // namespace pond::ui
