#pragma once

#include <pond/base/RefPtr.h>
#include <pond/scene/Component.h>
#include <pond/scene/EventDispatcher.h>

#include <functional>
#include <initializer_list>
#include <span>

namespace pond {
class Node;
}

namespace ui {

class ButtonFocus;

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

    // A button of the dialog's document and what a touch released on it does.
    struct ButtonAction {
        const char* name;
        std::function<void()> action;
    };
    // Finds each button of `actions` under `root` and wires its action to the release of a
    // touch on it; the buttons named in `keyOrder` take the key focus in that order. False when
    // one of them is missing.
    static bool ConnectButtons(pond::Node* root, std::initializer_list<ButtonAction> actions,
                               std::span<const char* const> keyOrder, ButtonFocus& focus);

    // The common appearance: `window` grows from half size, opaque throughout; a `scaleEaseRate`
    // above 1 starts the growth slowly (an ease-in of that rate).
    static void Appear(pond::Node* window, float scaleEaseRate = 1.f);

    // The closings. Only the first call of any of them acts, so a second button or key pressed
    // while closing cannot report a second result; the dialog stays alive while its report
    // runs, which may replace the whole scene.
    // At once: `report`, then dismissed.
    void closeAtOnce(const std::function<void()>& report);
    // The common closing: `window` shrinks to 0.6 and hides; when it is gone `finish` runs and
    // the dialog is dismissed.
    void closeWithAnimation(pond::Node* window, std::function<void()> finish);
    // For a closing of the dialog's own: marks it closing; false when it already was.
    bool beginClosing();
    // Runs `report` with the dialog kept alive, then dismisses it unless told not to.
    void reportClosing(const std::function<void()>& report, bool dismissToo = true);

private:
    pond::RefPtr<pond::EventListenerKeyboard> keyListener_;
    bool closing_ = false;
};

} // namespace ui
