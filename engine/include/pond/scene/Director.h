#pragma once

#include "pond/base/Geometry.h"
#include "pond/base/RefPtr.h"
#include "pond/scene/ActionManager.h"
#include "pond/scene/DrawList.h"
#include "pond/scene/EventDispatcher.h"
#include "pond/scene/MainThreadQueue.h"
#include "pond/scene/Scheduler.h"

namespace pond {

class Scene;

// Runs the screens: the running scene, scene replacement (at once or through a fade), the frame
// loop's per-frame work, the design resolution and the services every node reaches.
class Director {
public:
    static Director& getInstance();

    // Design resolution with the fixed-width policy: the design height follows the frame's
    // aspect ratio. The frame size is the window's (or surface's) size in pixels.
    void setDesignWidth(float width);
    void setFrameSize(const Size& pixels);
    Size getFrameSize() const { return frameSize_; }
    Size getWinSize() const { return winSize_; } // the window in design units
    Size getVisibleSize() const { return winSize_; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceSceneWithFade(Scene* scene, float duration); // through black
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return transition_.active; }

    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    // A fixed step replaces the measured frame time (headless and scripted runs).
    void setFixedStep(float seconds) { fixedStep_ = seconds; }
    float getFixedStep() const { return fixedStep_; }

    // One frame of logic: main-thread posts, scheduler, actions, scene swap, pool drain.
    // Does nothing while the animation is stopped.
    void mainLoop(float measuredDt);
    // Builds the frame's draw list and hands it to the back end (when there is one).
    void drawScene();
    void setRenderBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* getRenderBackend() const { return backend_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    double getTotalTime() const { return totalTime_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }
    MainThreadQueue& getMainThreadQueue() { return mainThread_; }

    // Drops every scene and listener and resets the clock: a fresh engine for the next test.
    void reset();

    static constexpr const char* kProjectionChanged = "director_projection_changed";

private:
    Director() = default;
    void setNextScene(Scene* scene);
    void swapScenes();
    void stepTransition(float dt);
    void visitScene(Scene* scene, DrawList& list) const;
    void prepareIncoming();

    struct Fade {
        bool active = false;
        RefPtr<Scene> incoming;
        float duration = 0.f;
        float elapsed = 0.f;
        bool swapped = false;
        int outgoingFrames = 0; // frames of the outgoing scene drawn so far
        bool prepared = false;  // the back end has what the incoming scene's frames need
    };

    Size frameSize_{1136.f, 640.f};
    Size winSize_{1136.f, 640.f};
    float designWidth_ = 1136.f;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    Fade transition_;
    float animationInterval_ = 1.f / 60.f;
    float fixedStep_ = 0.f;
    bool animating_ = true;
    bool ended_ = false;
    double totalTime_ = 0.0;
    std::uint64_t totalFrames_ = 0;
    RenderBackend* backend_ = nullptr;
    Color4B clearColor_{0, 0, 0, 255};
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher dispatcher_;
    MainThreadQueue mainThread_;
    DrawList drawList_;
    DrawList incomingList_; // the incoming scene's, while a fade prepares it
};

} // namespace pond
