#include "pond/scene/Director.h"

#include "pond/base/AutoreleasePool.h"
#include "pond/scene/Scene.h"

#include <algorithm>

namespace pond {

namespace {

// What a frame of the outgoing scene may spend on getting the incoming one ready.
constexpr double kPrepareSecondsPerFrame = 0.004;

} // namespace

Director& Director::getInstance() {
    // Never destroyed: nodes that outlive main() must still find their scheduler.
    static Director* director = new Director();
    return *director;
}

void Director::setDesignWidth(float width) {
    designWidth_ = width;
    setFrameSize(frameSize_);
}

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0.f || pixels.height <= 0.f) return;
    frameSize_ = pixels;
    winSize_ = {designWidth_, designWidth_ * pixels.height / pixels.width};
    dispatcher_.dispatchCustomEvent(kProjectionChanged);
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // A replacement during a fade ends the fade first, so the fade cannot undo it later.
    if (transition_.active) stepTransition(transition_.duration);
    next_ = scene;
}

void Director::replaceSceneWithFade(Scene* scene, float duration) {
    if (scene == nullptr) return;
    if (!running_ || duration <= 0.f) {
        replaceScene(scene);
        return;
    }
    // A fade already under way ends at once; the new one starts from its scene.
    if (transition_.active) stepTransition(transition_.duration);
    transition_ = Fade{.active = true, .incoming = RefPtr<Scene>(scene), .duration = duration};
    scene->onEnter();
}

void Director::stepTransition(float dt) {
    if (!transition_.active) return;
    transition_.elapsed += dt;
    if (transition_.elapsed < transition_.duration) return;
    const RefPtr<Scene> incoming = transition_.incoming;
    transition_ = Fade{};
    const RefPtr<Scene> outgoing = running_;
    running_ = incoming;
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
}

void Director::swapScenes() {
    const RefPtr<Scene> outgoing = running_;
    running_ = next_;
    next_.reset();
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    running_->onEnter();
}

void Director::mainLoop(float measuredDt) {
    if (!animating_ || ended_) return;
    const float dt = fixedStep_ > 0.f ? fixedStep_ : std::max(0.f, measuredDt);
    mainThread_.runPending();
    actionManager_.update(dt);
    scheduler_.update(dt);
    stepTransition(dt);
    if (next_) swapScenes();
    totalTime_ += dt;
    ++totalFrames_;
    AutoreleasePool::current().drain();
}

void Director::visitScene(Scene* scene, DrawList& list) const {
    scene->visit(list, Node::VisitState{});
}

// While a fade shows the outgoing scene, each frame readies a part of the incoming one, so that
// its first frame is no slower than the rest and the fade keeps its pace.
void Director::prepareIncoming() {
    incomingList_.clear();
    visitScene(transition_.incoming.get(), incomingList_);
    transition_.prepared = backend_->prepare(
        incomingList_, transition_.incoming->getDefaultCamera().worldToView(winSize_),
        kPrepareSecondsPerFrame);
    incomingList_.clear();
}

void Director::drawScene() {
    if (backend_ == nullptr || !running_) return;
    Scene* shown = running_.get();
    float black = 0.f; // opacity of the fade's black overlay, 0..1
    if (transition_.active) {
        const float half = transition_.duration * 0.5f;
        if (transition_.elapsed >= half) {
            shown = transition_.incoming.get();
            black = 1.f - std::min(1.f, (transition_.elapsed - half) / half);
        } else {
            black = transition_.elapsed / half;
        }
    }
    drawList_.clear();
    visitScene(shown, drawList_);
    drawList_.sortByGlobalZ();
    backend_->beginFrame(clearColor_);
    backend_->submit(drawList_, shown->getDefaultCamera().worldToView(winSize_));
    if (black > 0.f) {
        DrawList overlay;
        DrawCommand quad;
        quad.corners[0] = {0.f, 0.f};
        quad.corners[1] = {winSize_.width, 0.f};
        quad.corners[2] = {0.f, winSize_.height};
        quad.corners[3] = {winSize_.width, winSize_.height};
        quad.color = {0, 0, 0, static_cast<std::uint8_t>(black * 255.f + 0.5f)};
        overlay.add(quad);
        backend_->submit(overlay, AffineTransform::identity());
    }
    backend_->endFrame();
    // The frame whose steps built the incoming scene has done its share already.
    if (transition_.active && shown == running_.get() && transition_.outgoingFrames++ > 0 &&
        !transition_.prepared)
        prepareIncoming();
}

void Director::reset() {
    const RefPtr<Scene> outgoing = running_;
    running_.reset();
    next_.reset();
    if (transition_.incoming) {
        transition_.incoming->onExit();
        transition_.incoming->cleanup();
    }
    transition_ = Fade{};
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    dispatcher_.removeAllEventListeners();
    mainThread_.runPending();
    AutoreleasePool::current().drain();
    animating_ = true;
    ended_ = false;
    fixedStep_ = 0.f;
    totalTime_ = 0.0;
    totalFrames_ = 0;
    scheduler_.setTimeScale(1.f);
}

void MainThreadQueue::post(std::function<void()> function) {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(function));
}

void MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& function : batch)
        if (function) function();
}

std::size_t MainThreadQueue::pendingCount() const {
    const std::lock_guard lock(mutex_);
    return pending_.size();
}

} // namespace pond
