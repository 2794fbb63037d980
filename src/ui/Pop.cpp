/*
 * Builds the grow and shrink animations for overlays out of parallel scale and fade actions, with
 * Show placed before growing and Hide after shrinking. SetPoppedOut() puts a node straight into
 * the state PopOut() ends in, ready for PopIn().
 */
#include "ui/Pop.h"

#include <pond/actions/Actions.h>
#include <pond/scene/Node.h>

namespace ui {

pond::FiniteTimeAction* GrowAction(float scaleEaseRate, bool fade) {
    pond::FiniteTimeAction* grow = pond::ScaleTo::create(kPopSeconds, 1.f);
    // At a rate of 1 or less the plain linear growth is kept.
    if (scaleEaseRate > 1.f) grow = pond::EaseIn::create(grow, scaleEaseRate);
    return fade ? pond::Spawn::create(grow, pond::FadeTo::create(kPopSeconds, 255)) : grow;
}

void PopIn(pond::Node* node) {
    if (node == nullptr) return;
    node->runAction(pond::Sequence::create(pond::Show::create(), GrowAction(1.f, true)));
}

void PopOut(pond::Node* node, std::function<void()> then) {
    // With no node there is no animation to wait for, and `then` is not called either.
    if (node == nullptr) return;
    std::vector<pond::FiniteTimeAction*> steps = {
        pond::Spawn::create(pond::ScaleTo::create(kPopSeconds, kPopHiddenScale),
                            pond::FadeTo::create(kPopSeconds, 0)),
        pond::Hide::create()};
    if (then) steps.push_back(pond::CallFunc::create(std::move(then)));
    node->runAction(pond::Sequence::create(steps));
}

void SetPoppedOut(pond::Node* node) {
    if (node == nullptr) return;
    node->setVisible(false);
    node->setScale(kPopHiddenScale);
    node->setOpacity(0);
}

} // namespace ui
