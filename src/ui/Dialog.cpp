/*
 * Puts a dialog's node on screen, routes keys to it while it is there, and takes it away once. The
 * dialog is a component, so showing and dismissing act on the node that owns it. Entering the
 * scene registers a keyboard listener and leaving removes it. Both ways of closing pass one guard,
 * then report to the opener and only then remove the node.
 */
#include "ui/Dialog.h"

#include "base/TreeUtils.h"
#include "ui/Button.h"
#include "ui/ButtonFocus.h"
#include "ui/Pop.h"

#include <pond/actions/Actions.h>
#include <pond/base/Log.h>
#include <pond/scene/Director.h>
#include <pond/scene/Node.h>

namespace ui {

namespace {

constexpr float kAppearFromScale = 0.5f;
constexpr float kCloseToScale = 0.6f;
constexpr float kCloseEaseRate = 1.f;

pond::EventDispatcher& dispatcher() {
    return pond::Director::getInstance().getEventDispatcher();
}

} // namespace

void Dialog::show(pond::Node* parent, int zOrder) {
    pond::Node* root = getOwner();
    if (parent == nullptr || root == nullptr) return;
    // Checked before the resize below, so a repeated call changes neither the node's size nor its
    // place.
    if (root->getParent() != nullptr) {
        pond::logWarning(
            "a dialog that is already on screen was shown again; it stays where it is");
        return;
    }
    // A dialog covers its parent, which may be a screen drawn smaller than the window.
    if (!parent->getContentSize().empty()) root->setContentSize(parent->getContentSize());
    parent->addChild(root, zOrder);
}

void Dialog::dismiss() {
    if (pond::Node* root = getOwner()) root->removeFromParent();
}

void Dialog::onEnter() {
    Component::onEnter();
    // One listener at most: a second entry without an exit between would otherwise deliver each
    // key twice.
    if (keyListener_) return;
    // A key may close the dialog and so release its node: keep the dialog until the call returns.
    keyListener_ = pond::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](pond::KeyCode key, pond::Event* event) {
        const pond::RefPtr<Dialog> keep(this);
        onKeyPressed(key, event);
    };
    keyListener_->onKeyReleased = [this](pond::KeyCode key, pond::Event* event) {
        const pond::RefPtr<Dialog> keep(this);
        onKeyReleased(key, event);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(keyListener_.get(), getOwner());
}

void Dialog::onExit() {
    if (keyListener_) dispatcher().removeEventListener(keyListener_.get());
    // Cleared so that the next onEnter registers a new listener.
    keyListener_.reset();
    Component::onExit();
}

void Dialog::Appear(pond::Node* window, float scaleEaseRate) {
    if (window == nullptr) return;
    // Opaque from the first frame: a window fading in would show what stands behind it.
    window->setScale(kAppearFromScale);
    window->setOpacity(255);
    window->runAction(GrowAction(scaleEaseRate, false));
}

// Stops at the first name not found: buttons earlier in the list stay connected and the focus list
// gets nothing. The focus order comes from keyOrder, not from the order of the actions.
bool Dialog::ConnectButtons(pond::Node* root, std::initializer_list<ButtonAction> actions,
                            std::span<const char* const> keyOrder, ButtonFocus& focus) {
    for (const ButtonAction& button : actions) {
        Button* found = treeutils::Node::Find<Button>(root, button.name);
        if (found == nullptr) return false;
        // The action is copied, because the button outlives the initializer list.
        found->touchEnded += [action = button.action](Button*) { action(); };
    }
    for (const char* name : keyOrder)
        focus.add(treeutils::Node::Find<Button>(root, name));
    return true;
}

bool Dialog::beginClosing() {
    // Nothing here resets the flag, so only the first close request gets through.
    if (closing_) return false;
    closing_ = true;
    return true;
}

void Dialog::reportClosing(const std::function<void()>& report, bool dismissToo) {
    const pond::RefPtr<Dialog> keep(this); // `report` may drop the last reference
    if (report) report();
    if (dismissToo) dismiss();
}

void Dialog::closeAtOnce(const std::function<void()>& report) {
    if (beginClosing()) reportClosing(report);
}

void Dialog::closeWithAnimation(pond::Node* window, std::function<void()> finish) {
    if (!beginClosing()) return;
    // Built after the guard, so the finish callback of a refused second close never runs.
    auto report = [this, finish = std::move(finish)] { reportClosing(finish); };
    if (window == nullptr) { // nothing to animate
        report();
        return;
    }
    // Two sequences run side by side: this one shrinks the window to 0.6 and hides it, while the
    // other waits the same kAnimationSeconds before reporting.
    window->runAction(pond::Sequence::create(
        pond::EaseIn::create(pond::ScaleTo::create(kAnimationSeconds, kCloseToScale),
                             kCloseEaseRate),
        pond::ToggleVisibility::create()));
    window->runAction(pond::Sequence::create(pond::DelayTime::create(kAnimationSeconds),
                                             pond::CallFunc::create(std::move(report))));
}

} // namespace ui
