#pragma once

#include "ui/Dialog.h"

#include <pond/base/RefPtr.h>
#include <pond/scene/Component.h>
#include <pond/scene/EventDispatcher.h>
#include <pond/ui/Widget.h>

#include <functional>

namespace pond {
class Node;
namespace ui {
class Scale9Sprite;
}
} // namespace pond

namespace ui {

// The two-page explanation of the game, each page a picture with a speech bubble. A tap, Enter
// or Back turns the page; turning the last one closes the overlay, tells its opener and takes
// the overlay away. Shown over the first run ever and from the pause dialog's help.
class Tutorial : public Dialog {
    friend pond::Creator;

public:
    using FinishedCallback = std::function<void(Tutorial* tutorial)>;

    static constexpr const char* kDocument = "tutorial.json";
    static constexpr int kDepth = 1500; // above the screen's own interface
    // What each bubble adds around its text, on both sides together.
    static constexpr float kBubblePadding = 40.f;

    // Null when the document cannot be built. Add getOwner() to the opener's interface.
    static Tutorial* create();

    void setFinishedCallback(FinishedCallback callback) { finished_ = std::move(callback); }
    // Page 1 gives way to page 2; page 2 closes the tutorial. A turn asked for while a page is
    // still coming or going is ignored, so quick taps cannot skip a page or show two at once.
    void nextPage();
    bool isTurning() const;

    void onScreenTouch(pond::Ref* sender, pond::ui::Widget::TouchEventType type);
    void onKeyPressed(pond::KeyCode key, pond::Event* event) override;
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override;

    void onEnter() override;
    void onExit() override;

protected:
    Tutorial() = default;
    bool init() override;

private:
    bool findParts(pond::Node* root);
    void close();

    FinishedCallback finished_;
    pond::Node* page1_ = nullptr;
    pond::Node* page2_ = nullptr;
    pond::ui::Scale9Sprite* bubble1_ = nullptr;
    pond::ui::Scale9Sprite* bubble2_ = nullptr;
};

} // namespace ui
