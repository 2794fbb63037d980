/*
 * Passes a callback a value that moves in a straight line between two ends as the action runs.
 */
#include "ui/Lerp.h"

#include <pond/base/Create.h>

namespace ui {

Lerp* Lerp::create(float from, float to, const Callback& callback, float duration) {
    return pond::create<Lerp>(from, to, callback, duration);
}

bool Lerp::init(float from, float to, const Callback& callback, float duration) {
    if (!initWithDuration(duration)) return false;
    from_ = from;
    to_ = to;
    callback_ = callback;
    return true;
}

void Lerp::update(float t) {
    // From 10 to 20, a t of 0.25 gives 10 + 10 * 0.25 = 12.5.
    if (callback_) callback_(from_ + (to_ - from_) * t);
}

pond::Action* Lerp::clone() const { return create(from_, to_, callback_, getDuration()); }

} // namespace ui
