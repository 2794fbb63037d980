#pragma once

#include "game/RunKind.h"
#include "l10n/LocalizationManager.h"
#include "scenes/DailyCourseEntry.h"

#include <pond/base/RefPtr.h>
#include <pond/scene/Component.h>
#include <pond/scene/EventDispatcher.h>

#include <cstdint>
#include <string>

namespace pond {
class Label;
class LayerColor;
class Node;
class Scene;
class Sprite;
namespace ui {
class LoadingBar;
}
} // namespace pond

namespace game {
class ParallaxLoopNode;
}

namespace ui {
class Button;
}

namespace scenes {

// The hub screen: the animated frog over a scrolling landscape, the best score, rank and
// balance, and the settings button. The frog (or the play keys) starts a run; Back offers to
// quit. A new one is built for every visit.
class MainMenuController : public pond::Component {
    friend pond::Creator;

public:
    // Which element holds the key focus; the arrows go along Settings, Daily (the day's course),
    // Play and Shop (the bag).
    enum class MainMenuSelection { Settings = 0, Play = 1, Shop = 2, None = 3, Daily = 4 };

    static constexpr const char* kDocument = "main_menu.json";
    static constexpr const char* kMusic = "menu";
    // The custom event that opens the day's course as its button does (a script's "daily").
    static constexpr const char* kDailyCourseEvent = "daily_course";
    static constexpr const char* kInterstitialPlacement = "DefaultInterstitial";
    static constexpr int kFadeDepth = 2000;
    static constexpr int kMessageDepth = 2000;
    static constexpr int kSettingsDepth = 10000;
    static constexpr std::uint8_t kDimOpacity = 96;
    static constexpr float kDimSeconds = 0.2f;
    static constexpr float kFrogY = 85.f;
    static constexpr float kFrogFootDrop = 125.f; // from the frog picture's centre to its feet
    static constexpr float kBestScoreFallSeconds = 1.f;
    static constexpr int kFirstRatePrompt = 7; // menu visits
    static constexpr int kSecondRatePrompt = 15;

    // True until the first menu visit of the program is over: that visit shows no interstitial.
    static bool skipInterstitial;

    // Builds "main_menu.json" (a scene) and attaches itself to it; null when that fails.
    static MainMenuController* create();
    // Starts decoding the menu's pictures on another thread (the splash shows meanwhile), so
    // building the menu only has to wrap them.
    static void PreloadPictures();
    // Decodes the run's sounds ahead; the first also opens the sound device, which can take a
    // tenth of a second, so the splash (a still picture) calls this, not the hand-over's frames.
    static void PreloadSounds();
    pond::Scene* getScene() const;

    void playClicked();
    void changeSelection(MainMenuSelection selection);
    MainMenuSelection getSelection() const { return selection_; }
    pond::Sprite* getFrog() const { return frog_; }
    void showSettingsDialog(bool alreadyDimmed);
    void showCreditsDialog();
    void showShopDialog();
    void fadeIn();
    void fadeOut();

    static pond::Sprite* CreateFrog();
    static std::string GetStoreURL(); // empty where there is no store page
    bool doShowRateUs() const;

    // Display refreshes.
    void onLanguageChanged(l10n::Language language);
    void onExperienceChanged();
    void onCoinsAmountChanged();

    void onKeyPressed(pond::KeyCode key, pond::Event* event);
    void onKeyReleased(pond::KeyCode key, pond::Event* event);
    void onRecordStarted();
    void onRecordFinished();

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onAdd() override;
    void onRemove() override;

protected:
    MainMenuController() = default;
    bool init() override;

private:
    // The nodes of the document the menu works with; all owned by the tree.
    struct Parts {
        pond::Sprite* background = nullptr;
        ui::Button* settings = nullptr;
        ui::Button* recording = nullptr;
        ui::Button* achievements = nullptr;
        ui::Button* addMoney = nullptr;
        pond::Node* bestScoreContainer = nullptr;
        pond::Label* bestScore = nullptr;
        pond::Label* rank = nullptr;
        pond::ui::LoadingBar* rankBar = nullptr;
        pond::Label* experience = nullptr;
        pond::Label* frogbucks = nullptr;
        pond::Label* bestScoreTitle = nullptr;
        pond::Label* tapToStart = nullptr;
        pond::Label* tapToStartTV = nullptr;
    };
    static bool FindParts(pond::Node* root, Parts& parts);

    // Attachment, in its order.
    void coverScreenWithBackground() const;
    void addFadeLayer();
    void addParallax();
    void addFrogAndPlayTarget();
    void connectRecording();
    void dropBestScore() const;
    void subscribe();

    // Entering the scene.
    void listenToKeys();
    void offerInterstitial() const;
    void offerRating();

    void showQuitDialog();
    void showRatePrompt();
    void startRun(const game::RunKind& kind);

    pond::LayerColor* fadeLayer_ = nullptr;
    Parts parts_;
    DailyCourseEntry daily_;
    pond::Sprite* frog_ = nullptr;
    game::ParallaxLoopNode* parallax_ = nullptr;
    double elapsed_ =
        0.0; // milliseconds since attachment; a double keeps the scroll smooth for days
    int languageToken_ = 0;
    int recordStartedToken_ = 0;
    int recordFinishedToken_ = 0;
    int cloudToken_ = 0;
    MainMenuSelection selection_ = MainMenuSelection::None;
    int profileToken_ = 0;
    bool runStarted_ = false;
    pond::RefPtr<pond::EventListenerKeyboard> keyListener_;
    pond::RefPtr<pond::EventListener> dailyListener_;
};

} // namespace scenes
