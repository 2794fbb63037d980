/*
 * Actions that do their whole work in a single update() and ignore the fraction: calling a
 * function, changing a node's visibility or removing it from its parent. Nothing here remembers
 * that the work was done, so a second update() does it again, which for ToggleVisibility undoes
 * the first. The node actions do nothing without a target.
 */
#include "pond/actions/InstantActions.h"

#include "pond/base/Create.h"
#include "pond/base/RefPtr.h"
#include "pond/scene/Node.h"

#include <utility>

namespace pond {

CallFunc* CallFunc::create(std::function<void()> function) {
    return pond::create<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

// The clone gets a copy of the function object; whatever the function captured by reference or
// pointer stays shared.
CallFunc* CallFunc::clone() const { return create(function_); }

void CallFunc::update(float) {
    if (!function_) return;
    // The function may stop this action and so drop its last owner while it runs.
    const RefPtr<CallFunc> keep(this);
    function_();
}

Show* Show::create() { return pond::create<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return pond::create<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return pond::create<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return pond::create<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::update(float) {
    // Removal may release the node, so nothing touches target_ after this call.
    if (target_) target_->removeFromParent(cleanup_);
}

} // namespace pond
