// The main menu's scene as it is attached: the background and its landscape, the dimming
// layer, the frog with its play target, the recording button and the falling best score.
#include "scenes/MainMenuController.h"

#include "game/AnimationBuilder.h"
#include "game/ParallaxLoopNode.h"
#include "game/Profile.h"
#include "platform/ReplayKitManager.h"
#include "sound/SoundPlayer.h"
#include "ui/Button.h"

#include <pond/actions/Actions.h>
#include <pond/particles/ParticleSystem.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>
#include <pond/scene/Scene.h>
#include <pond/ui/Widget.h>

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace scenes {

namespace {

// One band of the landscape; addParallax() turns each entry of the table into one addLayer() call.
struct ParallaxLayer {
    std::initializer_list<const char*> frames; // left to right, the sequence twice over
    float speedFactor;
    float y;
};

// Far to near: mountains, hills, the meadow.
const ParallaxLayer kParallaxLayers[] = {
    {{"bg_02.png", "bg_02.png"}, 0.175f, 160.f},
    {{"bg_03.png", "bg_03.png"}, 0.325f, 156.f},
    {{"bg_04.png", "bg_04_rightpart.png", "bg_04.png", "bg_04_rightpart.png"}, 0.675f, 0.f},
};

// The index is padded with zeros to five digits, so index 7 gives mm_00007.png.
constexpr const char* kFrogFrames = "mm_{index:0>5}.png";
constexpr int kFrogLastFrame = 30; // the loop's 31 pictures make one whole bounce
// At this rate the 31 pictures last 31 / 30, about 1.03 seconds a loop.
constexpr float kFrogFramesPerSecond = 30.f;
constexpr float kGlowSize = 0.85f;           // of the frog picture
const pond::Vec2 kGlowAboveFeet{10.f, 95.f}; // the middle of the frog in its picture

// A particle effect on the frog, or nothing when its file cannot be read.
void AddParticles(pond::Sprite* frog, const char* file, int zOrder, const pond::Vec2& at) {
    pond::ParticleSystem* particles = pond::ParticleSystem::create(file);
    if (particles == nullptr) return;
    particles->setPosition(at);
    frog->addChild(particles, zOrder);
}

// Hangs a hidden, half-transparent glow on the frog, under the name "glow" so that it can be found
// among the children. `at` is the feet in the frog's own coordinates.
void AddGlow(pond::Sprite* frog, const pond::Vec2& at) {
    pond::Sprite* glow = pond::Sprite::createWithSpriteFrameName("tv_button_glow.png");
    const pond::Size size = glow->getContentSize();
    const pond::Size frogSize = frog->getContentSize();
    glow->setBlendFunc(pond::BlendFunc::additive());
    // The glow is a focus ring: it hugs the frog itself, a little above its feet, as it hugs a
    // focused button.
    glow->setAnchorPoint({0.5f, 0.5f});
    // Each axis is scaled by itself, so the glow takes the frog's proportions: a frog 200 wide and
    // a glow 100 wide give 0.85 * 200 / 100 = 1.7. An empty picture on either axis would divide by
    // zero and keeps its scale.
    if (size.width > 0.f && size.height > 0.f) {
        glow->setScale(kGlowSize * frogSize.width / size.width,
                       kGlowSize * frogSize.height / size.height);
    }
    glow->setOpacity(128);
    glow->setName("glow");
    glow->setVisible(false);
    glow->setPosition(at + kGlowAboveFeet);
    frog->addChild(glow, -1);
}

} // namespace

// Builds the frog with its bounce, particles and glow, but places it nowhere: the caller sets the
// position and adds it to a parent.
pond::Sprite* MainMenuController::CreateFrog() {
    pond::Sprite* frog = pond::Sprite::createWithSpriteFrameName("mm_00000.png");
    const pond::Size size = frog->getContentSize();
    // The anchor moves from the centre down to the feet, so setPosition() places the feet. With a
    // picture 500 high the drop is 125 / 500 = 0.25 and the anchor's y becomes 0.25; a picture
    // without height keeps the centre.
    const float drop = size.height > 0.f ? kFrogFootDrop / size.height : 0.f;
    frog->setAnchorPoint({0.5f, 0.5f - drop});
    // Without an animation the frog stays on its first picture.
    if (pond::Animation* bounce = game::AnimationBuilder::MakeSpriteAnimation(
            kFrogFrames, 0, kFrogLastFrame, kFrogFramesPerSecond)) {
        frog->runAction(pond::RepeatForever::create(pond::Animate::create(bounce)));
    }
    // Read after the anchor is set, since this is the anchor in points: it gives the feet, from
    // which the effects below are offset.
    const pond::Vec2 feet = frog->getAnchorPointInPoints();
    AddParticles(frog, "particles/particle_back_mm.plist", -1, {feet.x, feet.y + 25.f});
    AddParticles(frog, "particles/particle_front_mm.plist", 1, {feet.x - 46.f, feet.y});
    AddGlow(frog, feet);
    return frog;
}

void MainMenuController::coverScreenWithBackground() const {
    pond::Sprite* background = parts_.background;
    const pond::Size screen = getOwner()->getContentSize();
    const pond::Size picture = background->getContentSize();
    // The larger ratio fills both axes and keeps the proportions. A 1000 x 600 screen and a 500 x
    // 400 picture give 2 and 1.5; scale 2 makes the picture 1000 x 800, and the bottom-centre
    // anchor lets the spare 200 run off the top.
    if (picture.width > 0.f && picture.height > 0.f) {
        background->setScale(
            std::max(screen.width / picture.width, screen.height / picture.height));
    }
    background->setAnchorPoint({0.5f, 0.f});
    background->setNormalizedPosition({0.5f, 0.f});
}

void MainMenuController::addFadeLayer() {
    fadeLayer_ = pond::LayerColor::create({0, 0, 0, 255});
    fadeLayer_->setContentSize(getOwner()->getContentSize());
    // Starts fully transparent, so the black layer covers nothing until it is faded in.
    fadeLayer_->setOpacity(0);
    getOwner()->addChild(fadeLayer_, kFadeDepth);
}

void MainMenuController::addParallax() {
    parallax_ = game::ParallaxLoopNode::create();
    for (const ParallaxLayer& layer : kParallaxLayers) {
        std::vector<pond::Node*> pictures;
        // Each entry gets a sprite of its own, even where a frame name repeats, because a node can
        // hang in one place only.
        for (const char* frame : layer.frames)
            pictures.push_back(pond::Sprite::createWithSpriteFrameName(frame));
        parallax_->addLayer(pictures, layer.speedFactor, layer.y);
    }
    // As a child of the background the landscape shares its scale and place, so the two stay
    // aligned on every screen size.
    parts_.background->addChild(parallax_);
}

void MainMenuController::addFrogAndPlayTarget() {
    pond::Node* root = getOwner();
    frog_ = CreateFrog();
    frog_->setPosition({root->getContentSize().width * 0.5f, kFrogY});
    root->addChild(frog_);
    // The touch area is a separate widget beside the frog. It copies size, anchor and position, so
    // the frog must be placed first; moving the frog later does not move the target.
    pond::ui::Widget* target = pond::ui::Widget::create();
    target->setTouchEnabled(true);
    target->setContentSize(frog_->getContentSize());
    target->setAnchorPoint(frog_->getAnchorPoint());
    target->setPosition(frog_->getPosition());
    // The listener holds `this`, so the controller must live as long as the target can be touched.
    // Only the end of a touch starts play.
    target->addTouchEventListener([this](pond::Ref*, pond::ui::Widget::TouchEventType type) {
        if (type == pond::ui::Widget::TouchEventType::Ended) playClicked();
    });
    root->addChild(target);
}

void MainMenuController::connectRecording() {
    platform::ReplayKitManager& recorder = platform::ReplayKitManager::shared();
    // The handler asks the recorder at the moment of the press instead of remembering a state, so
    // it still toggles correctly when recording was started or ended elsewhere.
    parts_.recording->touchEnded += [](ui::Button*) {
        platform::ReplayKitManager& manager = platform::ReplayKitManager::shared();
        if (manager.isRecording()) {
            manager.stopRecord();
        } else {
            manager.startRecord();
        }
    };
    if (!recorder.isAvailable()) parts_.recording->setVisible(false);
    // The subscription runs first and its token is then stored; the token is what identifies this
    // handler afterwards.
    recordStartedToken_ = recorder.recordStarted += [this] { onRecordStarted(); };
    recordFinishedToken_ = recorder.recordFinished += [this] { onRecordFinished(); };
    // A recording already running when the menu is built announced its start before this
    // subscription, so the handler is called by hand.
    if (recorder.isRecording()) onRecordStarted();
}

void MainMenuController::dropBestScore() const {
    // The document hangs the plate one plate height above its place; it falls in and swings still.
    pond::Node* container = parts_.bestScoreContainer;
    // The slight tilt gives the rotation below something to undo; its back easing overshoots
    // upright before settling, which makes the swing.
    container->setRotation(1.f);
    const float height = container->getContentSize().height;
    // Sound, fall and swing start together. The move is relative: a plate 120 high falls 120 from
    // wherever it hangs, so a second call would drop it further.
    container->runAction(pond::Spawn::create(
        pond::CallFunc::create([] { SoundPlayer::play("best_score_fall"); }),
        pond::EaseBounceOut::create(pond::MoveBy::create(kBestScoreFallSeconds, {0.f, -height})),
        pond::EaseBackOut::create(pond::RotateTo::create(kBestScoreFallSeconds, 0.f))));
    parts_.bestScore->setString(fmt::format(
        "{0}", game::Profile::instance().getValue<int>(game::Profile::BestScoreKey, 0)));
}

} // namespace scenes
