#include "ui/TouchBlocker.h"

#include <pond/base/Create.h>
#include <pond/scene/Director.h>

namespace ui {

namespace {

pond::EventDispatcher& dispatcher() {
    return pond::Director::getInstance().getEventDispatcher();
}

} // namespace

TouchBlocker* TouchBlocker::create() {
    return pond::create<TouchBlocker>();
}

bool TouchBlocker::init() {
    if (!Component::init()) return false;
    setName(kName);
    using namespace std::placeholders;
    listener_ = pond::EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = std::bind(&TouchBlocker::onTouchBegan, this, _1, _2);
    listener_->onTouchMoved = std::bind(&TouchBlocker::onTouchMoved, this, _1, _2);
    listener_->onTouchEnded = std::bind(&TouchBlocker::onTouchEnded, this, _1, _2);
    listener_->onTouchCancelled = std::bind(&TouchBlocker::onTouchCancelled, this, _1, _2);
    listener_->setSwallowTouches(true);
    return true;
}

void TouchBlocker::onAdd() {
    listen(true);
}

// The engine drops a node's listeners when the node is cleaned up on leaving its parent; a node
// shown again must block again, so the listener follows every entry into the scene.
void TouchBlocker::onEnter() {
    listen(true);
}

void TouchBlocker::onRemove() {
    listen(false);
}

void TouchBlocker::listen(bool on) {
    dispatcher().removeEventListener(listener_.get());
    if (on && getOwner() != nullptr)
        dispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), getOwner());
}

} // namespace ui
