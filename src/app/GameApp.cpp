#include "app/GameApp.h"

#include "app/GameEntry.h"
#include "app/SavingNotice.h"
#include "game/AchievementsStorage.h"
#include "game/ProfileStorage.h"
#include "l10n/LocalizationManager.h"
#include "platform/AchievementsReporting.h"
#include "platform/Analytics.h"
#include "platform/LocalNotificationsManager.h"
#include "platform/iCloudManager.h"
#include "scenes/SplashScreen.h"
#include "sound/SoundPlayer.h"
#include "supersonic/FakeMediationAgent.h"
#include "supersonic/MediationAgent.h"
#include "supersonic/SupersonicInterstitialListener.h"

#include <pond/base/Log.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

namespace app {

namespace {

constexpr float kDesignWidth = 1136.f;
constexpr float kFrameInterval = 0.008333334f; // 1/120 s

// With nothing stored the default language is used; otherwise the stored text is turned into a
// language.
void loadLanguage() {
    const std::string stored =
        pond::SettingsStore::getInstance().getStringForKey(game::kLanguageStoreKey, "");
    l10n::LocalizationManager& manager = l10n::LocalizationManager::instance();
    l10n::Language language = stored.empty() ? l10n::LocalizationManager::GetDefaultLanguage()
                                             : l10n::LocalizationManager::GetLanguage(stored);
    // Simplified Chinese, whether stored or the default, is replaced here, so this function loads
    // English instead.
    if (language == l10n::Language::ChineseSimplified) language = l10n::Language::English;
    manager.load(language, true);
}

} // namespace

GameApp::~GameApp() = default;

void GameApp::initGLContextAttrs() {
    // Red, green, blue and alpha 8 bits, depth 24, stencil 8: what every view is created with.
}

bool GameApp::applicationDidFinishLaunching() {
    pond::Director& director = pond::Director::getInstance();
    director.setAnimationInterval(kFrameInterval);
    director.setDesignWidth(kDesignWidth);
    pond::FileUtils::getInstance().setSearchPaths({"data", "textures/sd"});
    static supersonic::SupersonicInterstitialListener interstitials; // lives with the process
    supersonic::MediationAgent::getInstance().setInterstitialListener(&interstitials);
    SoundPlayer::init();
    loadLanguage();
    WatchSaving();
    // Each saver is subscribed before its data is restored, so changes made from then on,
    // including during the restore, have a listener.
    game::SubscribeProfileSaver();
    game::RestoreProfile();
    platform::iCloudManager::shared().init();
    platform::LocalNotificationsManager::shared().init();
    // Comes after the profile restore, so it works on the player's stored values and not on an
    // empty profile.
    game::GrantFirstLaunchReward();
    AchievementsReporting::init();
    game::SubscribeAchievementsSavers();
    game::RestoreAchievements();
    scenes::SplashScreen* splash = scenes::SplashScreen::create();
    // Failing here returns before any scene runs, although the savers and services above are
    // already set up.
    if (splash == nullptr) {
        pond::logWarning("the splash screen could not be built");
        return false;
    }
    // The splash object is not itself the scene: the node that owns it is, hence the cast.
    director.runWithScene(dynamic_cast<pond::Scene*>(splash->getOwner()));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    pond::Director& director = pond::Director::getInstance();
    director.getEventDispatcher().dispatchCustomEvent("system_pause");
    director.stopAnimation();
    updateNotifications();
    SoundPlayer::pauseMusic();
}

void GameApp::applicationWillEnterForeground() {
    pond::Director::getInstance().startAnimation();
    updateNotifications();
    SoundPlayer::resumeMusic();
}

void GameApp::updateNotifications() {
    auto& notifications = platform::LocalNotificationsManager::shared();
    // Clearing first keeps repeated calls from piling up reminders and restarts both countdowns:
    // 259200 s is 3 × 86400, 604800 s is 7 × 86400.
    notifications.cancelAllNotifications();
    notifications.launchNotification({259200, l10n::tr("notification_3days"), "3day"});
    notifications.launchNotification({604800, l10n::tr("notification_7days"), "7day"});
}

void UseMouseWording() {
    l10n::LocalizationManager::instance().setWording("mouse");
}

void UseStandInAds(float videoSeconds) {
    // A second call reuses this one object and only changes its video length.
    static supersonic::FakeMediationAgent standIn; // lives with the process
    standIn.videoSeconds = videoSeconds;
    supersonic::MediationAgent::install(&standIn);
}

void SetAnalyticsSink(AnalyticsSink sink) {
    platform::Analytics::shared().setSink(std::move(sink));
}

pond::Application* GetApplication() {
    // The initializer runs on the first call only, and the object is never deleted, so the
    // returned pointer stays valid until the process ends.
    static GameApp* application = [] {
        pond::logDebug("main", "library loaded");
        return new GameApp();
    }();
    return application;
}

} // namespace app
