/*
 * Actions that change a node's position, scale, rotation or opacity over time. Each run starts in
 * startWithTarget(), which needs a real node, and update() then receives the progress. The To
 * actions and ScaleBy note the start value and set a blend of start and end, overwriting what
 * others did to that property. MoveBy and RotateBy add just the share gained since the last
 * update, so several of them can work on one node together.
 */
#include "pond/actions/IntervalActions.h"

#include "pond/base/Create.h"
#include "pond/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace pond {

namespace {

// Exactly `to` at the end, whatever the rounding of the product on the way.
float lerp(float from, float to, float t) { return t == 1.f ? to : from + (to - from) * t; }

// Each coordinate goes through the scalar version, so both land exactly on the target at t == 1.
Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

} // namespace

// ---- MoveTo ----

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return pond::create<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start of the run and not in init(), as the node may have moved since the action
    // was created.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

// ---- MoveBy ----

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
    return pond::create<MoveBy>(duration, offset);
}

bool MoveBy::init(float duration, const Vec2& offset) {
    offset_ = offset;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), offset_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Must be reset for each run: under a Repeat of 3, an offset of 100 then moves the node by 300
    // in all.
    applied_ = 0.f;
}

void MoveBy::update(float t) {
    if (target_ == nullptr) return;
    // With an offset of 100, updates at 0.25 and 0.5 add 25 each. A fraction that falls back, as
    // eased ones can, gives a negative step and moves the node back.
    target_->setPosition(target_->getPosition() + offset_ * (t - applied_));
    applied_ = t;
}

// ---- ScaleTo, ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return pond::create<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    setEnd(scaleX, scaleY);
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    // Both axes are set in one call, each with its own start and end.
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return pond::create<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(duration);
}

// Passes the factors on and not the end scale, which belongs to the node of the current run.
ScaleBy* ScaleBy::clone() const { return create(getDuration(), factorX_, factorY_); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Turns the factors into an absolute end scale, after which ScaleTo::update() does the rest. A
    // node at scale 2 with factor 1.5 ends at 3, and running the action again takes it to 4.5.
    setEnd(target->getScaleX() * factorX_, target->getScaleY() * factorY_);
}

// ---- RotateTo, RotateBy ----

RotateTo* RotateTo::create(float duration, float degrees) {
    return pond::create<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    // Blends the plain numbers and does not look for the shorter way round: from 350 to 10 the
    // node turns back through 340 degrees.
    if (target_) target_->setRotation(lerp(start_, end_, t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return pond::create<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    degrees_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), degrees_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Like MoveBy, counts the share already turned, so a new run adds the full angle again.
    applied_ = 0.f;
}

void RotateBy::update(float t) {
    if (target_ == nullptr) return;
    target_->setRotation(target_->getRotation() + degrees_ * (t - applied_));
    applied_ = t;
}

// ---- FadeTo, FadeIn, FadeOut ----

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return pond::create<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) return;
    // Eased fractions may overshoot: opacity stays within 0..255.
    const float value = std::clamp(lerp(start_, float(end_), t), 0.f, 255.f);
    // Rounds to the nearest step instead of cutting off: halfway from 0 to 255 is 127.5, which
    // becomes 128. The clamp has to come first, since a value outside the range would wrap in the
    // cast.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) { return pond::create<FadeIn>(duration); }
// The duration is the one argument create() takes, so it is all a copy needs.
FadeIn* FadeIn::clone() const { return create(getDuration()); }
FadeOut* FadeOut::create(float duration) { return pond::create<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(getDuration()); }

// ---- DelayTime ----

DelayTime* DelayTime::create(float duration) { return pond::create<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(getDuration()); }

} // namespace pond
