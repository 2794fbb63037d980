#pragma once

#include <pond/base/RefPtr.h>
#include <pond/scene/Component.h>
#include <pond/scene/EventDispatcher.h>

#include <functional>

namespace pond {
class Node;
}

namespace ui {

// Base of every modal window: shows its root node under a parent, takes it away again, and
// hears the device keys before the screen and the dialogs below it while it is on screen.
// A concrete dialog attaches itself to the root of its own scene document.
class Dialog : public pond::Component {
public:
    static constexpr float kAnimationSeconds = 0.2f;
    // For Appear: the settings and credits windows start growing slowly, then snap open.
    static constexpr float kSlowStartEaseRate = 2.f;

    // Adds the dialog's root node to `parent` at local z-order `zOrder`, covering the parent;
    // a dialog already on screen stays where it is.
    void show(pond::Node* parent, int zOrder);
    // Takes the root node away from its parent; the dialog goes when the engine releases it.
    // Nothing happens for a dialog without a node or whose node was never shown.
    void dismiss();

    virtual void onKeyPressed(pond::KeyCode /*key*/, pond::Event* /*event*/) {}
    virtual void onKeyReleased(pond::KeyCode /*key*/, pond::Event* /*event*/) {}

    void onEnter() override; // subclasses call these first
    void onExit() override;

    bool isClosing() const { return closing_; }

protected:
    Dialog() = default;

    // The common appearance: `window` grows from half size, opaque throughout; a `scaleEaseRate`
    // above 1 starts the growth slowly (an ease-in of that rate).
    static void Appear(pond::Node* window, float scaleEaseRate = 1.f);
    // The common closing: `window` shrinks to 0.6 and hides; when it is gone `finish` runs and
    // the dialog is dismissed. Only the first call acts, so a second button or key pressed
    // during the animation cannot report a second result.
    void closeWithAnimation(pond::Node* window, std::function<void()> finish);

private:
    pond::RefPtr<pond::EventListenerKeyboard> keyListener_;
    bool closing_ = false;
};

} // namespace ui
