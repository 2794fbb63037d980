#pragma once

#include "pond/base/RefPtr.h"
#include "pond/scene/Action.h"

#include <functional>
#include <vector>

namespace pond {

// A frame animation: frames shown one after the other, each for the same time, a number of
// times over. Frames are opaque to the actions module: the render module puts its sprite frames
// in and shows them through the hooks of Animate (actions sit below render and know no sprites).
class Animation : public Ref {
    friend Creator;

public:
    // Fewer than one loop counts as one; a negative delay as none.
    static Animation* create(const std::vector<RefPtr<Ref>>& frames, float delayPerFrame,
                             int loops = 1);

    const std::vector<RefPtr<Ref>>& getFrames() const { return frames_; }
    float getDelayPerFrame() const { return delayPerFrame_; }
    int getLoops() const { return loops_; }
    float getDuration() const;   // frames x delay x loops
    // Put the frame the node showed before back when the animation stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

protected:
    Animation() = default;
    bool init(const std::vector<RefPtr<Ref>>& frames, float delayPerFrame, int loops);

private:
    std::vector<RefPtr<Ref>> frames_;
    float delayPerFrame_ = 0.f;
    int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Plays an Animation on its node. The node is shown a frame through the frame applier, which
// the render module installs once at start-up (a sprite sets its sprite frame); the frame reader
// tells which frame a node shows, for restoreOriginalFrame. Without an applier nothing is shown
// (one warning). Both hooks run on the main thread only.
class Animate : public ActionInterval {
    friend Creator;

public:
    using FrameApplier = std::function<void(Node* node, Ref* frame)>;
    using FrameReader = std::function<Ref*(Node* node)>;
    static void setFrameApplier(FrameApplier applier);
    static void setFrameReader(FrameReader reader);

    static Animate* create(Animation* animation);   // without one: plays nothing (one warning)
    Animate* clone() const override;
    Animation* getAnimation() const { return animation_.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Animate() = default;
    bool init(Animation* animation);

private:
    void show(Ref* frame);

    RefPtr<Animation> animation_;
    RefPtr<Ref> original_;   // the frame to put back, when the animation asks for it
    long shown_ = -1;        // index into frames x loops of the frame last shown
};

} // namespace pond
