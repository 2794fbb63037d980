/*
 * Plays a list of frames on a node by turning the action's progress into a frame number. The list,
 * delay and loop count live in an Animation, which clones of an Animate share. How a frame is read
 * from or put on a node is left to two hooks held for the whole program, so the applier must be
 * installed before frames can appear. A run starts by saving the node's own frame if asked to, and
 * stop() puts it back.
 */
#include "pond/actions/Animate.h"

#include "pond/base/Create.h"
#include "pond/base/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pond {

namespace {

struct FrameHooks {
    Animate::FrameApplier applier;
    Animate::FrameReader reader;
    bool warnedNoApplier = false;
};

FrameHooks& hooks() {
    static FrameHooks installed;
    return installed;
}

} // namespace

// ---- Animation ----

Animation* Animation::create(const std::vector<RefPtr<Ref>>& frames, float delayPerFrame,
                             int loops) {
    return pond::create<Animation>(frames, delayPerFrame, loops);
}

bool Animation::init(const std::vector<RefPtr<Ref>>& frames, float delayPerFrame, int loops) {
    for (const auto& frame : frames) {
        if (frame)
            frames_.push_back(frame);
        else
            logWarning("Animation: skipped a null frame");
    }
    // A negative delay becomes 0 and a loop count below 1 becomes 1, so 4 frames at 0.1 with 2
    // loops last 0.8.
    delayPerFrame_ = std::max(delayPerFrame, 0.f);
    loops_ = std::max(loops, 1);
    return true;
}

float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delayPerFrame_ * static_cast<float>(loops_);
}

// ---- Animate ----

void Animate::setFrameApplier(FrameApplier applier) {
    hooks().applier = std::move(applier);
    hooks().warnedNoApplier = false;
}

void Animate::setFrameReader(FrameReader reader) { hooks().reader = std::move(reader); }

Animate* Animate::create(Animation* animation) { return pond::create<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (animation == nullptr) logWarning("Animate: no animation given; it plays nothing");
    animation_ = animation;
    return initWithDuration(animation ? animation->getDuration() : 0.f);
}

Animate* Animate::clone() const { return create(animation_.get()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the update below is sure to show a frame, even on a second run.
    shown_ = -1;
    original_.reset();
    if (animation_ && animation_->getRestoreOriginalFrame() && hooks().reader)
        original_ = hooks().reader(target);
    update(0.f);   // the first frame shows from the start, not after the first delay
}

void Animate::stop() {
    // The frame goes back before the base class stops, because show() still needs target_.
    if (original_ && target_) show(original_.get());
    original_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!animation_ || animation_->getFrames().empty() || target_ == nullptr) return;
    const auto& frames = animation_->getFrames();
    const long count = static_cast<long>(frames.size()) * animation_->getLoops();
    // double: a fraction that lands on a frame boundary shows the new frame, not the old one.
    const long reached = static_cast<long>(std::floor(double(t) * count));
    // With 4 frames and 2 loops count is 8: t = 0.5 reaches index 4, which is frame 0 of the
    // second loop. At t = 1 floor would give 8, one past the end, so the last frame stays.
    const long index = t >= 1.f ? count - 1 : std::clamp(reached, 0L, count - 1);
    if (index == shown_) return;
    shown_ = index;
    show(frames[static_cast<std::size_t>(index) % frames.size()].get());
}

void Animate::show(Ref* frame) {
    FrameHooks& installed = hooks();
    if (!installed.applier) {
        if (!installed.warnedNoApplier)
            logWarning("Animate: no frame applier installed; frames are not shown");
        installed.warnedNoApplier = true;
        return;
    }
    installed.applier(target_, frame);
}

} // namespace pond
