/*
 * Shows the splash while the main menu gets ready. create() runs init(), which loads the scene
 * from splash.json, fits it to the window and preloads the menu's pictures; onEnter() then times
 * the sounds and the change of scene, and onExit() drops the splash's own textures.
 */
#include "scenes/SplashScreen.h"

#include "scenes/MainMenuController.h"
#include "scenes/NextScreen.h"
#include "ui/DocumentClasses.h"
#include "ui/ScreenFit.h"

#include <pond/actions/Actions.h>
#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/render/Sprite.h>
#include <pond/render/Texture.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {

// Positions below are given for a screen this wide and shifted to keep them centred on other
// widths.
constexpr float kDesignWidth = 1136.f;
constexpr const char* kPictures[] = {"splash_sky.png", "splash_ground.png", "splash_hero.png"};
const pond::Vec2 kHeroCorner{40.f, 0.f};   // the hero picture's lower left, in the design screen
const pond::Vec2 kSunCentre{568.f, 390.f}; // the sky's middle, behind the logo

// The islands repeat along the bottom from the middle copy out, as far as the stage reaches.
void RepeatGround(pond::Node* stage, pond::Sprite* ground, float middle) {
    const float width = ground->getContentSize().width * ground->getScaleX();
    // Without a width the division below has no meaning.
    if (width <= 0.f) return;
    ground->setPosition({middle, 0.f});
    // Copies needed on each side: a stage 2000 wide with islands 1136 wide gives (1000 - 568) /
    // 1136, rounded up to 1. When the middle copy already spans the stage the result is 0 or less
    // and the loop does not run.
    const int copies =
        static_cast<int>(std::ceil((stage->getContentSize().width * 0.5f - width * 0.5f) / width));
    for (int k = 1; k <= copies; ++k) {
        for (const int side : {-1, 1}) {
            pond::Sprite* copy = pond::Sprite::create("splash_ground.png");
            copy->setAnchorPoint(ground->getAnchorPoint());
            copy->setScale(ground->getScale());
            copy->setPosition({middle + static_cast<float>(side * k) * width, 0.f});
            stage->addChild(copy, ground->getLocalZOrder());
        }
    }
}

} // namespace

void SplashScreen::LayOut(pond::Node* root) {
    pond::Node* stage = root->getChildByName("stage");
    auto* sky = stage ? dynamic_cast<pond::Sprite*>(stage->getChildByName("sky")) : nullptr;
    auto* ground = stage ? dynamic_cast<pond::Sprite*>(stage->getChildByName("ground")) : nullptr;
    pond::Node* hero = stage ? stage->getChildByName("hero") : nullptr;
    if (!sky || !ground || !hero) {
        pond::logWarning(
            "splash.json lacks its stage, sky, ground or hero; the splash shows what it has");
        return;
    }
    ui::FitToScreen(stage);
    const pond::Size size = stage->getContentSize();
    // A stage 1400 wide gives 132; one narrower than the design gives a negative offset.
    const float left = (size.width - kDesignWidth) * 0.5f; // of the design screen, at the bottom
    hero->setPosition({left + kHeroCorner.x, kHeroCorner.y});
    RepeatGround(stage, ground, left + kDesignWidth * 0.5f);
    const pond::Vec2 sun{left + kSunCentre.x, kSunCentre.y};
    const pond::Size picture = sky->getContentSize();
    if (picture.width <= 0.f || picture.height <= 0.f) return;
    sky->setPosition(sun);
    // The sky is centred on the sun, so it must reach the farther edge on each axis: at height 640
    // the sun at 390 needs 390 * 2 = 780. It is never drawn below its natural size.
    sky->setScale(std::max({1.f, std::max(sun.x, size.width - sun.x) * 2.f / picture.width,
                            std::max(sun.y, size.height - sun.y) * 2.f / picture.height}));
}

SplashScreen* SplashScreen::create() {
    return pond::create<SplashScreen>();
}

bool SplashScreen::init() {
    if (!Component::init()) return false;
    auto* root = dynamic_cast<pond::Scene*>(ui::LoadDocument("splash.json"));
    if (root == nullptr) return false;
    root->setContentSize(pond::Director::getInstance().getWinSize());
    LayOut(root);
    MainMenuController::PreloadPictures();
    // Makes the scene this component's owner, which onEnter() needs for its actions.
    return root->addComponent(this);
}

void SplashScreen::onEnter() {
    getOwner()->runAction(pond::Sequence::create(
        pond::DelayTime::create(kSoundsAfterSeconds),
        pond::CallFunc::create([] { MainMenuController::PreloadSounds(); })));
    // Runs beside the first sequence, not after it. If the menu cannot be built, the splash stays.
    getOwner()->runAction(pond::Sequence::create(
        pond::DelayTime::create(kShowSeconds), pond::CallFunc::create([] {
            if (pond::Scene* menu = CreateMainMenuScene())
                pond::Director::getInstance().replaceSceneWithFade(menu, kFadeSeconds);
        })));
}

void SplashScreen::onExit() {
    for (const char* picture : kPictures)
        pond::TextureCache::getInstance().removeTextureForKey(picture);
}

} // namespace scenes
