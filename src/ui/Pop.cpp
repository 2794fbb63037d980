/*
 * Shows and hides a node by scaling and fading it together.
 */
#include "ui/Pop.h"

#include <pond/actions/Actions.h>
#include <pond/scene/Node.h>

namespace ui {

void PopIn(pond::Node* node) {
    if (node == nullptr) return;
    // Show comes first, because a node left by PopOut is invisible and its growth would not be
    // seen.
    node->runAction(pond::Sequence::create(
        pond::Show::create(), pond::Spawn::create(pond::ScaleTo::create(kPopSeconds, 1.f),
                                                  pond::FadeTo::create(kPopSeconds, 255))));
}

void PopOut(pond::Node* node, std::function<void()> then) {
    // With no node, `then` is not called either.
    if (node == nullptr) return;
    std::vector<pond::FiniteTimeAction*> steps = {
        pond::Spawn::create(pond::ScaleTo::create(kPopSeconds, kPopHiddenScale),
                            pond::FadeTo::create(kPopSeconds, 0)),
        pond::Hide::create()};
    // Added last, so it runs once the node is already hidden.
    if (then) steps.push_back(pond::CallFunc::create(std::move(then)));
    node->runAction(pond::Sequence::create(steps));
}

void SetPoppedOut(pond::Node* node) {
    if (node == nullptr) return;
    // The same end state as PopOut, reached at once, ready for PopIn to grow from.
    node->setVisible(false);
    node->setScale(kPopHiddenScale);
    node->setOpacity(0);
}

} // namespace ui
