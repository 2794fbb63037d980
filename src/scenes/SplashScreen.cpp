#include "scenes/SplashScreen.h"

#include "scenes/MainMenuController.h"
#include "scenes/NextScreen.h"
#include "ui/DocumentClasses.h"

#include <pond/actions/Actions.h>
#include <pond/base/Create.h>
#include <pond/render/Texture.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

namespace scenes {

SplashScreen* SplashScreen::create() { return pond::create<SplashScreen>(); }

bool SplashScreen::init() {
    if (!Component::init()) return false;
    auto* root = dynamic_cast<pond::Scene*>(ui::LoadDocument("splash.json"));
    if (root == nullptr) return false;
    root->setContentSize(pond::Director::getInstance().getWinSize());
    MainMenuController::PreloadPictures();
    return root->addComponent(this);
}

void SplashScreen::onEnter() {
    getOwner()->runAction(pond::Sequence::create(
        pond::DelayTime::create(kSoundsAfterSeconds),
        pond::CallFunc::create([] { MainMenuController::PreloadSounds(); })));
    getOwner()->runAction(pond::Sequence::create(
        pond::DelayTime::create(kShowSeconds), pond::CallFunc::create([] {
            if (pond::Scene* menu = CreateMainMenuScene())
                pond::Director::getInstance().replaceSceneWithFade(menu, kFadeSeconds);
        })));
}

void SplashScreen::onExit() { pond::TextureCache::getInstance().removeTextureForKey("splash.png"); }

} // namespace scenes
