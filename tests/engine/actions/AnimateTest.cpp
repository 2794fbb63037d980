#include "testing/SceneFixture.h"
#include "testing/CaseNames.h"

#include <pond/actions/Actions.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A stand-in for the render module's sprite frame.
class Frame : public pond::Ref {
public:
    explicit Frame(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

pond::RefPtr<pond::Ref> frame(const std::string& name) {
    pond::RefPtr<pond::Ref> made(new Frame(name));
    made->release();   // the RefPtr is now the only owner
    return made;
}

// Installs frame hooks the way the render module does, noting every frame shown.
class AnimateTest : public testing::SceneFixture {
protected:
    AnimateTest() {
        pond::Animate::setFrameApplier([this](pond::Node* node, pond::Ref* shown) {
            shown_[node] = shown;
            if (!log_.empty()) log_ += ' ';
            log_ += static_cast<Frame*>(shown)->name();
        });
        pond::Animate::setFrameReader([this](pond::Node* node) { return shown_[node].get(); });
    }
    ~AnimateTest() override {
        pond::Animate::setFrameApplier(nullptr);
        pond::Animate::setFrameReader(nullptr);
    }

    pond::Animation* threeFrames(int loops) {
        return pond::Animation::create({frame("1"), frame("2"), frame("3")}, 0.1f, loops);
    }

    std::map<pond::Node*, pond::RefPtr<pond::Ref>> shown_;
    std::string log_;
};

struct Play {
    int loops;
    bool restore;
    int steps;
    float dt;
    const char* log;
};

class AnimatePlayTest : public AnimateTest, public testing::WithParamInterface<Play> {};

TEST_P(AnimatePlayTest, ShowsEachFrameForItsDelay) {
    const Play p = GetParam();
    pond::Node* node = addNode();
    shown_[node] = frame("0");
    pond::Animation* animation = threeFrames(p.loops);
    animation->setRestoreOriginalFrame(p.restore);
    node->runAction(pond::Animate::create(animation));
    advanceFrames(p.steps, p.dt);
    EXPECT_EQ(log_, p.log);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Steps stay off the frame boundaries, where float rounding decides between two frames.
INSTANTIATE_TEST_SUITE_P(Plays, AnimatePlayTest, testing::Values(
    Play{1, false, 3, 0.12f, "1 2 3"},            // the first frame from the start
    Play{1, false, 5, 0.07f, "1 2 3"},
    Play{2, false, 6, 0.11f, "1 2 3 1 2 3"},
    Play{2, false, 3, 0.22f, "1 3 2 3"},          // steps longer than a frame skip some
    Play{2, false, 1, 5.f, "1 3"},                // a long step ends on the last frame
    Play{1, true, 3, 0.12f, "1 2 3 0"},           // and the frame from before comes back
    Play{1, true, 1, 0.5f, "1 3 0"}),
    [](const testing::TestParamInfo<Play>& info) {
        const Play& p = info.param;
        return "loops_" + std::to_string(p.loops) + "_" + std::to_string(p.steps) + "_steps_of_" +
               casenames::Number(p.dt) + (p.restore ? "_restoring" : "");
    });

TEST_F(AnimateTest, RepeatedAnimationStartsOverEachTimeAndStopsOnRequest) {
    pond::Node* node = addNode();
    auto* loop = pond::RepeatForever::create(pond::Animate::create(threeFrames(1)));
    node->runAction(loop);
    advanceFrames(5, 0.11f);
    EXPECT_EQ(log_, "1 2 3 1 2 3");
    node->stopAction(loop);
    advanceFrames(5, 0.11f);
    EXPECT_EQ(log_, "1 2 3 1 2 3");
}

TEST_F(AnimateTest, MissingAnimationOrHooksPlayNothingAndDoNotFail) {
    pond::Animate::setFrameApplier(nullptr);
    pond::Node* node = addNode();
    node->runAction(pond::Sequence::create(pond::Animate::create(nullptr),
                                           pond::Animate::create(threeFrames(1))));
    advanceFrames(4, 0.1f);
    EXPECT_EQ(log_, "");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
