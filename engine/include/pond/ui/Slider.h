#pragma once

#include "pond/base/RefPtr.h"
#include "pond/render/SpriteFrame.h"
#include "pond/ui/Widget.h"

#include <functional>
#include <string>

namespace pond {
class Sprite;
}

namespace pond::ui {

// A horizontal slider: a track, the progress drawn over its left part and a thumb at the
// percent (0..100). Touching the track or dragging the thumb moves it.
class Slider : public Widget {
    friend Creator;

public:
    enum class EventType { OnPercentageChanged };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    static Slider* create(const std::string& barFrame, const std::string& thumbFrame);

    // Frame names from the sprite-frame cache.
    void loadBarTexture(const std::string& frameName);
    void loadProgressBarTexture(const std::string& frameName);
    void loadSlidBallTextureNormal(const std::string& frameName);

    // Nine-slice track and progress stretch to a size set with setContentSize.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& capInsets);
    void setContentSize(const Size& size) override;

    // From code: clamped to 0..100, and no event.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    // Heard whenever a touch changes the percent.
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // The track's box or the thumb's, which may stick out of it.
    bool hitTest(const Vec2& worldPoint) const override;

protected:
    Slider() = default;
    bool init() override;
    bool init(const std::string& barFrame, const std::string& thumbFrame);
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onEnabledChanged() override;

    Node* barRenderer_ = nullptr;
    Node* progressRenderer_ = nullptr;
    Sprite* thumbRenderer_ = nullptr;

private:
    void rebuildTrack();
    void layout();
    void showPercent();
    void percentFromTouch(const Touch* touch);

    std::string barName_, progressName_;
    RefPtr<SpriteFrame> progressFrame_;
    bool scale9_ = false;
    Rect capInsets_;
    Size customSize_;
    bool hasCustomSize_ = false;
    float percent_ = 0.f;
    EventCallback eventCallback_;
};

} // namespace pond::ui
