/*
 * Drives a ui::Button with simulated touches in a running scene and compares the notifications,
 * selection effects and sounds that follow with expected values. Gestures are lists of steps fed
 * one by one to SceneFixture::touch; the button's delegates append words to a shared log, so a
 * single string comparison checks both the set of notifications and their order. The touch effect
 * tests build the button from a document instead and count plays on a recording audio backend,
 * which has to be installed before the steps run.
 */
#include "ui/Button.h"
#include "documents/SceneDocument.h"
#include "ui/DocumentClasses.h"
#include "sound/SoundPlayer.h"
#include "testing/CaseNames.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/SpriteFrame.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Phase = pond::EventDispatcher::TouchPhase;

constexpr pond::Vec2 kInside{568.f, 320.f}; // the button's centre
// The button spans 468 to 668 across and 270 to 370 up, so this point misses it on both axes.
constexpr pond::Vec2 kOutside{900.f, 600.f};

// A 200 x 100 button in the middle of the screen, with the interface sheet of the build's assets.
class ButtonFixture : public testing::SceneFixture {
protected:
    // The asset folders must be set before the sheet is loaded, because the sheet is asked for by
    // bare file name. Registering the classes lets documents name types such as ui::Button.
    ButtonFixture() {
        ui::RegisterDocumentClasses();
        testing::UseGameAssets();
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui0.plist");
    }

    ui::Button* addButton(ui::Button* button) {
        button->setContentSize({200.f, 100.f});
        button->setPosition(kInside);
        scene()->addChild(button);
        return button;
    }

    // Every notification of the button as one line, in the order they came.
    void record(ui::Button* button) {
        // Builds one handler per word; the trailing space in each word keeps the log readable and
        // is part of the expected strings. The handlers write to this fixture's log, which
        // outlives the scene because TearDown resets the director before the members are
        // destroyed.
        const auto note = [this](const char* what) {
            return [this, what](ui::Button*) { log += what; };
        };
        button->touchBegan += note("began ");
        button->touchMoved += note("moved ");
        button->touchEnded += note("ended ");
        button->touchCancelled += note("cancelled ");
        button->clicked += note("clicked ");
        button->forcedClicked += note("forced ");
    }

    std::string log;
};

// The default forces match those of SceneFixture::touch, so a step that gives none reports no
// pressure.
struct Step {
    Phase phase;
    pond::Vec2 at;
    float force = 0.f;
    float maxForce = 0.f;
};

// gtest finds PrintTo by argument lookup and prints the case's description in place of its raw
// bytes.
struct GestureCase {
    const char* what;
    std::vector<Step> steps;
    const char* expected;
    friend void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.what; }
};

// ButtonFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ButtonGestureTest : public ButtonFixture, public testing::WithParamInterface<GestureCase> {};

TEST_P(ButtonGestureTest, NotifiesEachPhaseOnceInOrder) {
    ui::Button* button = addButton(ui::Button::create());
    record(button);
    // Every step uses touch id 0, so moves and releases carry on the same Touch object until the
    // next Began replaces it.
    for (const Step& step : GetParam().steps)
        touch(step.phase, step.at, 0, step.force, step.maxForce);
    EXPECT_EQ(log, GetParam().expected);
}

// The cases place the hard-press ratio above 0.85 and no higher than 0.95. In the eased press,
// 0.95 of 1 logs "forced" ahead of that step's own "moved"; the later 0.96 does not log it again,
// and the release is "cancelled" with no click. A maximum of 0 must count as no pressure at all,
// even with a force of 0.95. The last case shows that the forced state does not leak into the
// following touch.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGestureTest,
    testing::Values(
        GestureCase{
            "tap", {{Phase::Began, kInside}, {Phase::Ended, kInside}}, "began ended clicked "},
        GestureCase{"leave and release outside",
                    {{Phase::Began, kInside}, {Phase::Moved, kOutside}, {Phase::Ended, kOutside}},
                    "began moved cancelled "},
        GestureCase{"hard press, eased and pressed again",
                    {{Phase::Began, kInside},
                     {Phase::Moved, kInside, 0.95f, 1.f},
                     {Phase::Moved, kInside, 0.2f, 1.f},
                     {Phase::Moved, kInside, 0.96f, 1.f},
                     {Phase::Ended, kInside}},
                    "began forced moved moved moved cancelled "},
        GestureCase{
            "a firm press below the hard-press ratio",
            {{Phase::Began, kInside}, {Phase::Moved, kInside, 0.85f, 1.f}, {Phase::Ended, kInside}},
            "began moved ended clicked "},
        GestureCase{
            "a screen without pressure reports a maximum of 0",
            {{Phase::Began, kInside}, {Phase::Moved, kInside, 0.95f, 0.f}, {Phase::Ended, kInside}},
            "began moved ended clicked "},
        GestureCase{"the touch after a hard press is an ordinary tap",
                    {{Phase::Began, kInside},
                     {Phase::Moved, kInside, 1.f, 1.f},
                     {Phase::Ended, kInside},
                     {Phase::Began, kInside},
                     {Phase::Ended, kInside}},
                    "began forced moved cancelled began ended clicked "}),
    casenames::ByMember(&GestureCase::what));

TEST_F(ButtonFixture, EngineStyleListenersHearEachPhaseAfterTheDelegates) {
    ui::Button* button = addButton(ui::Button::create());
    button->touchBegan += [this](ui::Button*) { log += "delegate "; };
    button->touchEventListeners.push_back(
        [this, button](pond::Ref* sender, pond::ui::Widget::TouchEventType type) {
            // A wrong sender or a wrong phase logs "other", so the final comparison checks the
            // arguments as well as the order.
            log += sender == button && type == pond::ui::Widget::TouchEventType::Began ? "listener "
                                                                                       : "other ";
        });
    touch(Phase::Began, kInside);
    EXPECT_EQ(log, "delegate listener ");
}

TEST_F(ButtonFixture, SelectionPulsesUnderOneGlowThatCoversTheButton) {
    ui::Button* button = addButton(ui::Button::create());
    button->setSelected(true);
    // Selecting twice must not stack a second glow. The children are counted by hand below because
    // a lookup by name gives back one node and would hide a duplicate.
    button->setSelected(true);
    std::vector<pond::Node*> glows;
    for (pond::Node* child : button->getChildren())
        if (child->getName() == ui::Button::kGlowName) glows.push_back(child);
    ASSERT_EQ(glows.size(), 1u);
    // The box is in the button's own coordinates, so it starts at 0, 0 whatever the button's
    // position.
    EXPECT_TRUE(testing::Near(glows[0]->getBoundingBox(), {0.f, 0.f, 200.f, 100.f}));

    advance(0.5f); // half a period: the pulse is at its largest
    EXPECT_NEAR(button->getScale(), 1.06f, 1e-3f);

    button->setSelected(false);
    button->setSelected(false);
    EXPECT_EQ(button->getChildByName(ui::Button::kGlowName), nullptr);
    // Three frames make 0.15 s, past the end of the settle, so the scale must be back at exactly 1
    // and stay there.
    advanceFrames(3, 0.05f); // the settle takes 0.1 s, and nothing pulses after it
    EXPECT_FLOAT_EQ(button->getScale(), 1.f);
}

struct ReleaseCase {
    const char* what;
    std::vector<Step> steps;
    int taps;
    friend void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.what; }
};

// A button built from a document with the touch effect, on a recording audio device.
class TouchEffectTest : public ButtonFixture, public testing::WithParamInterface<ReleaseCase> {
protected:
    // The raw pointer is taken before the move, since the engine holds the recorder afterwards.
    // Removing the stored sound setting keeps an earlier value from deciding whether the tap is
    // heard, and it is done before SoundPlayer::init.
    TouchEffectTest() {
        auto backend = std::make_unique<pond::RecordingAudioBackend>();
        device = backend.get();
        pond::AudioEngine::getInstance().setBackend(std::move(backend));
        pond::SettingsStore::getInstance().deleteValueForKey("SoundOn");
        SoundPlayer::init();
    }
    // The engine is shared by the whole process, so the recorder is taken out again; device must
    // not be used after this.
    ~TouchEffectTest() override { pond::AudioEngine::getInstance().setBackend(nullptr); }

    int taps() const {
        int n = 0;
        // Each matching call adds one. Comparing only the end of the path makes the count
        // independent of the assets folder, and looped plays are left out.
        for (const pond::AudioCall& call : device->calls())
            n += call.op == pond::AudioCall::Op::PlayEffect &&
                 call.file.ends_with("/sfx/ui/tap.wav") && !call.loop;
        return n;
    }

    pond::RecordingAudioBackend* device = nullptr;
};

// The effect is attached through the document's component list, so this covers its loading as well
// as its reaction to touches.
TEST_P(TouchEffectTest, PlaysTheTapOncePerReleaseInside) {
    auto* button = serialization::deserializeDocument<ui::Button>(R"({"__class": "ui::Button",
        "normalImage": "button_green_normal.png", "components": [{"__class": "ui::ButtonTouchEffect"}]})");
    ASSERT_NE(button, nullptr);
    addButton(button);
    for (const Step& step : GetParam().steps)
        touch(step.phase, step.at);
    EXPECT_EQ(taps(), GetParam().taps);
}

// Releasing outside expects 0 because the button then reports a cancelled touch, as the gesture
// cases show, and the effect must stay silent for it.
INSTANTIATE_TEST_SUITE_P(
    Releases, TouchEffectTest,
    testing::Values(
        ReleaseCase{"tap", {{Phase::Began, kInside}, {Phase::Ended, kInside}}, 1},
        ReleaseCase{"two taps",
                    {{Phase::Began, kInside},
                     {Phase::Ended, kInside},
                     {Phase::Began, kInside},
                     {Phase::Ended, kInside}},
                    2},
        ReleaseCase{"released outside",
                    {{Phase::Began, kInside}, {Phase::Moved, kOutside}, {Phase::Ended, kOutside}},
                    0}),
    casenames::ByMember(&ReleaseCase::what));

// The document must still load with the effect on a plain node, and a tap at the usual place must
// play nothing.
TEST_F(TouchEffectTest, DoesNothingOnANodeThatIsNoButton) {
    pond::Node* node = serialization::deserializeDocument<pond::Node>(
        R"({"__class": "pond::Node", "components": [{"__class": "ui::ButtonTouchEffect"}]})");
    ASSERT_NE(node, nullptr);
    scene()->addChild(node);
    tap(kInside);
    EXPECT_EQ(taps(), 0);
}

} // namespace
