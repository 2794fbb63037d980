#pragma once

#include <pond/base/RefPtr.h>
#include <pond/scene/Component.h>
#include <pond/scene/EventDispatcher.h>

namespace ui {

// Swallows every touch that reaches its node, so nothing drawn below it (the screen behind a
// dialog) can be touched; nodes drawn above still get their touches first.
class TouchBlocker : public pond::Component {
    friend pond::Creator;

public:
    static constexpr const char* kName = "TouchBlocker";
    static TouchBlocker* create();

    void onAdd() override;
    void onEnter() override;
    void onRemove() override;

    bool onTouchBegan(pond::Touch*, pond::Event*) { return true; }
    void onTouchMoved(pond::Touch*, pond::Event*) {}
    void onTouchEnded(pond::Touch*, pond::Event*) {}
    void onTouchCancelled(pond::Touch*, pond::Event*) {}

protected:
    TouchBlocker() = default;
    bool init() override;

private:
    void listen(bool on);

    pond::RefPtr<pond::EventListenerTouchOneByOne> listener_;
};

} // namespace ui
