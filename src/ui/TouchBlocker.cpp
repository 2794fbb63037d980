#include "ui/TouchBlocker.h"

#include <pond/base/Create.h>
#include <pond/scene/Director.h>

namespace ui {

TouchBlocker* TouchBlocker::create() { return pond::create<TouchBlocker>(); }

bool TouchBlocker::init() {
    if (!Component::init()) return false;
    setName(kName);
    return true;
}

void TouchBlocker::onAdd() {
    using namespace std::placeholders;
    listener_ = pond::EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = std::bind(&TouchBlocker::onTouchBegan, this, _1, _2);
    listener_->onTouchMoved = std::bind(&TouchBlocker::onTouchMoved, this, _1, _2);
    listener_->onTouchEnded = std::bind(&TouchBlocker::onTouchEnded, this, _1, _2);
    listener_->onTouchCancelled = std::bind(&TouchBlocker::onTouchCancelled, this, _1, _2);
    listener_->setSwallowTouches(true);
    pond::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener_.get(), getOwner());
}

void TouchBlocker::onRemove() {
    pond::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
    listener_.reset();
}

} // namespace ui
