/*
 * Checks when the parts of sequences, spawns and repeats start, fire and end, for frame steps both
 * shorter and longer than those parts. Calls made by the fixture append their name and frame
 * number to a shared log, so one string comparison covers moment, order and count together. Probes
 * inside the containers add the fractions, starts and stops that the log cannot show. Many cases
 * use a step that crosses several boundaries at once, where the time left over after one part has
 * to be passed on to the next.
 */
#include "engine/actions/ActionProbe.h"
#include "testing/SceneFixture.h"
#include "testing/CaseNames.h"

#include <pond/actions/Actions.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using pond::CallFunc;
using pond::DelayTime;
using pond::Sequence;
using pond::Spawn;

// Calls that note their name and the frame (counted from 1) they fire in: "A2 B4".
class TimelineFixture : public testing::SceneFixture, protected testing::ProbeKeeper {
protected:
    CallFunc* note(const std::string& name) {
        return CallFunc::create([this, name] {
            // The name is captured by value because the caller's string is gone by the time the
            // call fires. The director's count does not yet include the frame being run, hence the
            // 1 added: a call in the first frame logs 1.
            if (!log_.empty()) log_ += ' ';
            log_ += name + std::to_string(director().getTotalFrames() + 1);
        });
    }
    void steps(int count, float dt) { advanceFrames(count, dt); }

    std::string log_;
};

struct Steps {
    int count;
    float dt;
    const char* log;
};

class SequenceTimingTest : public TimelineFixture, public testing::WithParamInterface<Steps> {};

TEST_P(SequenceTimingTest, CallsFireAtTheirMomentOnceAndInOrder) {
    const Steps s = GetParam();
    addNode()->runAction(Sequence::create(DelayTime::create(1.f), note("A"), DelayTime::create(1.f),
                                          note("B"), note("C")));
    // Time left over from one delay counts towards the next. With steps of 0.75 s, A fires at 1.5
    // s in frame 2, and B and C at 2.25 s in frame 3; if the second delay began only at 1.5 s, it
    // would end at 2.5 s and miss frame 3.
    steps(s.count, s.dt);
    EXPECT_EQ(log_, s.log);
}

INSTANTIATE_TEST_SUITE_P(StepSizes, SequenceTimingTest, testing::Values(
    Steps{8, 0.25f, "A4 B8 C8"},
    Steps{4, 0.5f, "A2 B4 C4"},    // A at the end of second 1
    Steps{3, 0.75f, "A2 B3 C3"},
    Steps{2, 1.5f, "A1 B2 C2"},
    Steps{1, 5.f, "A1 B1 C1"},     // one long step: everything, once, in order
    Steps{3, 5.f, "A1 B1 C1"}),
    [](const testing::TestParamInfo<Steps>& info) {
        // Test names may hold only letters, digits and underscores, so the step length cannot be
        // written with its decimal point.
        return std::to_string(info.param.count) + "_steps_of_" + casenames::Number(info.param.dt);
    });   // and nothing again once done

TEST_F(TimelineFixture, LongStepEndsEveryPassedActionAndLaterCallsSeeItsResult) {
    auto* first = probe(1.f);
    auto* second = probe(0.5f);
    pond::Node* node = addNode();
    pond::Vec2 seen;
    node->runAction(Sequence::create(first, pond::MoveBy::create(1.f, {40.f, 0.f}),
                                     CallFunc::create([&] { seen = node->getPosition(); }), second,
                                     DelayTime::create(1.f)));
    // The sequence lasts 3.5 s, so this one step passes the end of every part. Each probe must
    // still get its final 1 and a single stop.
    advance(10.f);
    EXPECT_EQ(first->last(), 1.f);
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(second->last(), 1.f);
    EXPECT_EQ(second->stops, 1);
    EXPECT_TRUE(testing::Near(seen, {40.f, 0.f}, 1e-4f));   // the move was over when the call ran
}

TEST_F(TimelineFixture, ActionsStartWhenReachedNotWhenTheSequenceStarts) {
    pond::Node* node = addNode();
    node->runAction(Sequence::create(pond::MoveTo::create(1.f, {100.f, 0.f}),
                                     pond::MoveTo::create(1.f, {100.f, 50.f})));
    steps(3, 0.5f);   // half way through the second move, which starts from (100, 0)
    // Had the second move taken its start from (0, 0) when the sequence began, the node would be
    // at (50, 25) here.
    EXPECT_TRUE(testing::Near(node->getPosition(), {100.f, 25.f}));
}

TEST_F(TimelineFixture, SpawnEndsShorterActionsOnTimeAndLastsAsLongAsTheLongest) {
    auto* shortOne = probe(1.f);
    auto* longOne = probe(2.f);
    pond::Node* node = addNode();
    node->runAction(Spawn::create(shortOne, longOne,
                                  Sequence::create(DelayTime::create(1.f), note("A")),
                                  pond::ToggleVisibility::create()));
    steps(2, 0.5f);
    EXPECT_EQ(shortOne->last(), 1.f);
    EXPECT_EQ(shortOne->stops, 1);
    EXPECT_FLOAT_EQ(longOne->last(), 0.5f);
    EXPECT_EQ(longOne->stops, 0);
    EXPECT_EQ(log_, "A2");
    // Two steps have run, so a toggle repeated on each of them would have made the node visible
    // again.
    EXPECT_FALSE(node->isVisible());   // toggled once, on the first step
    steps(2, 0.5f);
    EXPECT_EQ(longOne->last(), 1.f);
    EXPECT_EQ(longOne->stops, 1);
    // The short probe got 0.5 and 1 in the first two steps, and nothing while the spawn went on
    // for the long one.
    EXPECT_EQ(shortOne->fractions.size(), 2u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelineFixture, SpawnWithOneLongStepRunsEachPartToItsEndOnce) {
    pond::Node* node = addNode();
    node->runAction(Spawn::create(note("B"), pond::MoveTo::create(3.f, {30.f, 7.f}),
                                  Sequence::create(DelayTime::create(1.f), note("A"),
                                                   pond::Hide::create())));
    advance(5.f);
    // B comes first because it is due at once, while A waits for its delay, though both fall in
    // the same frame.
    EXPECT_EQ(log_, "B1 A1");
    EXPECT_EQ(node->getPosition(), pond::Vec2(30.f, 7.f));
    EXPECT_FALSE(node->isVisible());
}

TEST_F(TimelineFixture, RepeatRestartsItsActionEachTime) {
    pond::Node* node = addNode();
    node->runAction(pond::Repeat::create(pond::MoveBy::create(1.f, {10.f, 0.f}), 3));
    auto* inner = probe(1.f);
    node->runAction(pond::Repeat::create(Sequence::create(note("A"), inner), 3));
    steps(5, 0.5f);
    // After 2.5 s the move is half way through its third repetition. Each repetition has to start
    // from where the node stands; going back to the first start would give 5 instead of 25.
    EXPECT_TRUE(testing::Near(node->getPosition(), {25.f, 0.f}));
    EXPECT_EQ(log_, "A1 A2 A4");   // the second repetition starts at second 1, in frame 2
    steps(1, 0.5f);
    EXPECT_TRUE(testing::Near(node->getPosition(), {30.f, 0.f}));
    // The sixth step ends at 3 s, which finishes the third repetition and must not begin a fourth.
    EXPECT_EQ(inner->starts, 3);
    EXPECT_EQ(inner->stops, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelineFixture, RepeatOfInstantsFiresEachTimeInOneStep) {
    addNode()->runAction(Sequence::create(pond::Repeat::create(note("A"), 3), note("B")));
    advance(0.01f);
    // The repeat has no length, so its calls cannot be spaced by time: all three are due at once,
    // and the sequence then goes on to B within the same step.
    EXPECT_EQ(log_, "A1 A1 A1 B1");
}

struct Periods {
    int count;
    float dt;
    int fires;
};

class RepeatForeverTest : public TimelineFixture, public testing::WithParamInterface<Periods> {};

// A step that covers several periods fires the call once for each period it crosses.
TEST_P(RepeatForeverTest, FiresOncePerPeriod) {
    const Periods p = GetParam();
    int fired = 0;
    addNode()->runAction(pond::RepeatForever::create(
        Sequence::create(DelayTime::create(1.f), CallFunc::create([&] { ++fired; }))));
    steps(p.count, p.dt);
    // The remainder of a step carries into the next period. Two steps of 2.5 s fire twice and then
    // three times; dropping the half second left after the first step would give four calls, not
    // five.
    EXPECT_EQ(fired, p.fires);
}

INSTANTIATE_TEST_SUITE_P(StepSizes, RepeatForeverTest, testing::Values(
    Periods{3, 0.25f, 0},
    Periods{4, 0.25f, 1},
    Periods{10, 0.5f, 5},
    Periods{1, 3.5f, 3},
    Periods{2, 2.5f, 5}),
    [](const testing::TestParamInfo<Periods>& info) {
        return std::to_string(info.param.count) + "_steps_of_" + casenames::Number(info.param.dt);
    });

TEST_F(TimelineFixture, RepeatForeverRunsUntilStoppedByTag) {
    pond::Node* node = addNode();
    auto* forever =
        pond::RepeatForever::create(Sequence::create(note("A"), DelayTime::create(1.f)));
    forever->setTag(7);
    node->runAction(forever);
    steps(3, 1.f);
    // Periods start at seconds 0, 1, 2, 3: a frame ending on a boundary runs that moment.
    EXPECT_EQ(log_, "A1 A1 A2 A3");
    node->stopActionByTag(7);
    steps(3, 1.f);
    // Three more seconds have passed, which would have added A4, A5 and A6 had the stop not
    // worked.
    EXPECT_EQ(log_, "A1 A1 A2 A3");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelineFixture, CallThatStopsItsOwnSequenceEndsItThere) {
    pond::Node* node = addNode();
    // The stop arrives while the sequence is still inside its own update. B is due in that same
    // step and C only a second later, so the 5 s step shows that neither an instant nor a delayed
    // part runs afterwards.
    auto* sequence = Sequence::create(note("A"), CallFunc::create([&] { node->stopAllActions(); }),
                                      note("B"), DelayTime::create(1.f), note("C"));
    node->runAction(sequence);
    advance(5.f);
    EXPECT_EQ(log_, "A1");
}

} // namespace
