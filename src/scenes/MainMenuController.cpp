/*
 * Builds the main menu from its document and runs it until a run's scene takes its place. init
 * loads the sheets, finds the needed nodes and attaches the controller to the scene; onAdd then
 * wires buttons and display, and onEnter starts what lasts while the scene is shown. What onEnter
 * registers is dropped in onExit, and the subscriptions to the profile, language and recorder in
 * onRemove. Taps, keys and the daily course event all reach a run through startRun, which lets one
 * through per menu. Dialogs dim the menu with fadeIn, and each way out of them must end in
 * fadeOut.
 */
#include "scenes/MainMenuController.h"

#include "base/TreeUtils.h"
#include "flurry/FlurryAgent.h"
#include "game/ParallaxLoopNode.h"
#include "game/Profile.h"
#include "game/ProfileStorage.h"
#include "platform/ReplayKitManager.h"
#include "platform/iCloudManager.h"
#include "scenes/LumbrackController.h"
#include "scenes/MainMenuServices.h"
#include "sound/SoundPlayer.h"
#include "supersonic/MediationAgent.h"
#include "ui/Button.h"
#include "ui/CreditsDialog.h"
#include "ui/DocumentClasses.h"
#include "ui/ScreenFit.h"
#include "ui/SettingsDialog.h"
#include "ui/ShopDialog.h"
#include "ui/SimpleMessageDialog.h"

#include <pond/actions/Actions.h>
#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/platform/Application.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>
#include <pond/ui/LoadingBar.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace scenes {

// Starts true, so the first menu entered shows no interstitial. offerInterstitial clears it at
// each entry, so setting it to true skips one entry only.
bool MainMenuController::skipInterstitial = true;

namespace {

using Selection = MainMenuController::MainMenuSelection;
using Message = ui::SimpleMessageDialog;

// Loaded here so that the first run of a visit does not stop to read them.
constexpr const char* kRunSounds[] = {"eat1",        "eat2",        "eat3",   "eat4",
                                      "hit",         "jump_1",      "jump_2", "timepick",
                                      "frog_save_2", "frog_save_4", "ride"};
// Used twice: queued by PreloadPictures and then added by init, so a sheet listed here is ready
// before the document is loaded.
constexpr const char* kSheets[] = {"ui0.plist", "main_menu.plist", "results_dialog.plist",
                                   "world.plist", "world_parallax.plist"};

pond::SettingsStore& Store() {
    return pond::SettingsStore::getInstance();
}

// A message box over the menu at the depth of the menu's dialogs; null when it cannot be built.
Message* ShowMessage(pond::Node* root, const char* header, const char* text, const char* caption,
                     Message::Icon icon, Message::ResultCallback callback) {
    // Header, text and caption arrive as localization keys and are translated here.
    Message* dialog =
        Message::create(l10n::tr(header), l10n::tr(text), l10n::tr(caption), icon, false);
    // The callback is never called in this case, so a caller that dimmed the menu has to undo that
    // itself.
    if (dialog == nullptr) return nullptr;
    dialog->setResultCallback(std::move(callback));
    dialog->show(root, MainMenuController::kMessageDepth);
    return dialog;
}

} // namespace

MainMenuController* MainMenuController::create() {
    return pond::create<MainMenuController>();
}

// The owner is the scene that init loaded and attached this controller to.
pond::Scene* MainMenuController::getScene() const {
    return dynamic_cast<pond::Scene*>(getOwner());
}

void MainMenuController::PreloadPictures() {
    // The frog's sheets by name only: loading them here would read their pictures on this
    // thread.
    std::vector<std::string> sheets = SkinSheetsToPreload();
    // Joined to the skin sheets so that everything is requested in a single call.
    sheets.insert(sheets.end(), std::begin(kSheets), std::end(kSheets));
    pond::SpriteFrameCache::getInstance().preloadSpriteFramesWithFiles(sheets);
}

void MainMenuController::PreloadSounds() {
    for (const char* sound : kRunSounds)
        SoundPlayer::preload(sound);
}

bool MainMenuController::init() {
    if (!Component::init()) return false;
    PreloadSounds();
    PreloadPictures(); // after a rank-up, the new rank's run skin
    pond::SpriteFrameCache& frames = pond::SpriteFrameCache::getInstance();
    // The menu's skin and the shared sheets are added before the document is loaded, so their
    // frames are there for its nodes.
    frames.addSpriteFramesWithFile(MenuSkinSheetForCurrentRank());
    for (const char* sheet : kSheets)
        frames.addSpriteFramesWithFile(sheet);
    auto* root = dynamic_cast<pond::Scene*>(ui::LoadDocument(kDocument));
    // Also catches a document that loads but whose root is not a scene.
    if (root == nullptr) {
        pond::logWarning(fmt::format("{} does not build a scene; no main menu", kDocument));
        return false;
    }
    ui::FitToScreen(root);
    // The order matters: attaching leads to onAdd, which uses parts_ without null checks, so every
    // part has to be found first.
    if (!FindParts(root, parts_) || !root->addComponent(this)) return false;
    SoundPlayer::playMusic(kMusic);
    return true;
}

// Fills parts as it goes, so after a false result some pointers may be set and others not; init
// then gives up the menu.
bool MainMenuController::FindParts(pond::Node* root, Parts& parts) {
    // T is deduced from the pointer to be filled, so the type asked for is that of the Parts
    // member.
    const auto part = []<class T>(pond::Node* parent, const char* name, T*& into) {
        into = treeutils::Node::Require<T>(parent, name, kDocument);
        return into != nullptr;
    };
    pond::Node* rankPanel = nullptr;
    // An array instead of one long && chain, so each row is looked up even after an earlier one
    // has failed. Within a row && is needed, because the inner nodes are searched for under a
    // parent that must exist first.
    const bool found[] = {
        part(root, "background", parts.background),
        part(root, "settings", parts.settings),
        part(root, "recording", parts.recording),
        part(root, "achievements", parts.achievements),
        part(root, "add_money", parts.addMoney),
        part(root, "bestScoreContainer", parts.bestScoreContainer) &&
            part(parts.bestScoreContainer, "bestScore", parts.bestScore),
        part(root, "rank_panel", rankPanel) && part(rankPanel, "rank", parts.rank) &&
            part(rankPanel, "rank_bar", parts.rankBar) &&
            part(rankPanel, "experience", parts.experience),
        part(root, "frogbucks", parts.frogbucks),
        part(root, "bestScoreTitle", parts.bestScoreTitle),
        part(root, "tapToStart", parts.tapToStart),
        part(root, "tapToStartTV", parts.tapToStartTV)};
    for (const bool each : found) {
        if (!each) {
            pond::logWarning(fmt::format("{}: no main menu", kDocument));
            return false;
        }
    }
    return true;
}

// ---- attachment and detachment ----

void MainMenuController::onAdd() {
    coverScreenWithBackground();
    addFadeLayer();
    addParallax();
    addFrogAndPlayTarget();
    parts_.settings->touchEnded += [this](ui::Button*) { showSettingsDialog(false); };
    connectRecording();
    // Hidden here, yet FindParts still requires it, so the document cannot drop the node.
    parts_.achievements->setVisible(false);
    parts_.addMoney->touchEnded += [this](ui::Button*) { showShopDialog(); };
    // The daily button picks its run kind with today's date, while playClicked passes none; both
    // then go through startRun.
    daily_.attach(getOwner(), [this] { startRun(game::ChosenRunKind(game::Today())); });
    dropBestScore();
    // The profile listener reports only changes, so the first values are drawn by hand.
    onExperienceChanged();
    onCoinsAmountChanged();
    subscribe();
}

// These subscriptions capture this and sit in shared objects that outlive the menu; one left
// behind would call into a destroyed controller.
void MainMenuController::onRemove() {
    l10n::LocalizationManager::instance() -= languageToken_;
    platform::ReplayKitManager& recorder = platform::ReplayKitManager::shared();
    recorder.recordStarted -= recordStartedToken_;
    recorder.recordFinished -= recordFinishedToken_;
    game::Profile::instance() -= profileToken_;
}

void MainMenuController::subscribe() {
    profileToken_ = game::Profile::instance() += [this](const std::string& key) {
        if (key == game::Profile::FrogbucksKey) {
            // Experience and rank share one handler because the rank panel shows both, so a change
            // of either redraws all of it.
            onCoinsAmountChanged();
        } else if (key == game::Profile::ExperienceKey || key == game::Profile::RankKey) {
            onExperienceChanged();
        }
    };
    // With nothing selected, the first arrow key takes the order.end() branch in onKeyPressed.
    selection_ = Selection::None;
    languageToken_ = l10n::LocalizationManager::instance() +=
        [this](l10n::Language language) { onLanguageChanged(language); };
}

// ---- entering and leaving the scene ----

void MainMenuController::onEnter() {
    listenToKeys();
    // The event acts as a tap on the daily button, so it follows the button's own path to a run
    // and does nothing when there is no button.
    dailyListener_ = pond::Director::getInstance().getEventDispatcher().addCustomEventListener(
        kDailyCourseEvent, [this](pond::EventCustom*) {
            if (ui::Button* daily = daily_.getButton()) daily->touchEnded(daily);
        });
    offerInterstitial();
    offerRating();
    platform::iCloudManager& cloud = platform::iCloudManager::shared();
    cloud.synchronize();
    // The callback captures nothing, but it is still removed in onExit; otherwise each visit to
    // the menu would add one more synchronization per change.
    cloudToken_ = cloud.dataChanged += [] { platform::iCloudManager::shared().synchronize(); };
}

// Undoes onEnter. The listeners are reset once removed, so a repeated exit finds nothing to remove
// and the next entry creates new ones.
void MainMenuController::onExit() {
    platform::iCloudManager::shared().dataChanged -= cloudToken_;
    if (dailyListener_) {
        pond::Director::getInstance().getEventDispatcher().removeEventListener(dailyListener_.get());
        dailyListener_.reset();
    }
    if (keyListener_) {
        pond::Director::getInstance().getEventDispatcher().removeEventListener(keyListener_.get());
        keyListener_.reset();
    }
}

void MainMenuController::listenToKeys() {
    keyListener_ = pond::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](pond::KeyCode key, pond::Event* event) {
        onKeyPressed(key, event);
    };
    keyListener_->onKeyReleased = [this](pond::KeyCode key, pond::Event* event) {
        onKeyReleased(key, event);
    };
    // Tied to the scene's place in the scene graph, not to a fixed priority.
    pond::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keyListener_.get(), getOwner());
}

void MainMenuController::offerInterstitial() const {
    supersonic::MediationAgent& ads = supersonic::MediationAgent::getInstance();
    // An ad that is not ready or has reached its cap is passed over without waiting, and no event
    // is logged.
    if (!skipInterstitial && ads.isInterstitialReady() &&
        !ads.isInterstitialCapped(kInterstitialPlacement)) {
        ads.showInterstitial(kInterstitialPlacement);
        flurry::FlurryAgent::logEvent("ad_interstitial_show");
    }
    // Cleared whether or not an ad was shown, so a skip is used up by this entry.
    skipInterstitial = false;
}

void MainMenuController::offerRating() {
    // Without a store address there is nothing to rate, and the visit is not counted either.
    if (GetStoreURL().empty()) return;
    // Counted before doShowRateUs reads it, so the very first visit is number 1.
    Store().setIntegerForKey(game::kMainMenuOpenCounterStoreKey,
                             Store().getIntegerForKey(game::kMainMenuOpenCounterStoreKey, 0) + 1);
    if (doShowRateUs()) showRatePrompt();
}

bool MainMenuController::doShowRateUs() const {
    if (Store().getBoolForKey(game::kRatedStoreKey, false)) return false;
    const int visits = Store().getIntegerForKey(game::kMainMenuOpenCounterStoreKey, 0);
    // Equality, not a minimum: the counter grows by one per visit, so each of the two prompts
    // comes up at a single visit. Accepting the first sets the rated flag, which rules out the
    // second.
    return visits == kFirstRatePrompt || visits == kSecondRatePrompt;
}

std::string MainMenuController::GetStoreURL() {
    return MenuServices::shared().storeUrl();
}

// ---- the frame ----

void MainMenuController::update(float dt) {
    // Kept in milliseconds: a frame of 0.016 s adds 16. The parallax is given the total time and
    // not the step, and the sum is a double so that small steps are not lost as it grows.
    elapsed_ += static_cast<double>(dt) * 1000.0;
    parallax_->move(static_cast<float>(elapsed_));
}

// ---- play, focus and keys ----

void MainMenuController::playClicked() { startRun(game::ChosenRunKind()); }

void MainMenuController::startRun(const game::RunKind& kind) {
    // One run per visit: a second tap or key before the run's scene takes over does nothing.
    if (runStarted_) return;
    SoundPlayer::play("ui/tap");
    LumbrackController* run = LumbrackController::create(kind);
    if (run == nullptr) return;
    // Set only once the run exists, so a failed creation leaves the menu usable and the player can
    // try again.
    runStarted_ = true;
    pond::Director::getInstance().replaceScene(run->getScene());
}

void MainMenuController::changeSelection(MainMenuSelection selection) {
    // Keeps the sound quiet when an arrow key is held against either end of the order.
    if (selection == selection_) return;
    SoundPlayer::play("ui/tap2");
    parts_.settings->setSelected(selection == Selection::Settings);
    if (ui::Button* daily = daily_.getButton()) daily->setSelected(selection == Selection::Daily);
    parts_.addMoney->setSelected(selection == Selection::Shop);
    // The frog is not a button with a selected state; its glow marks Play as selected.
    if (pond::Node* glow = frog_->getChildByName("glow"))
        glow->setVisible(selection == Selection::Play);
    selection_ = selection;
}

void MainMenuController::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    event->stopPropagation();
    // Right and Up go forward along the settings, the day's course, the frog and the bag, Left
    // and Down back; the first arrow either way lands on the frog or the settings, and the ends
    // hold.
    std::vector<Selection> order{Selection::Settings, Selection::Play, Selection::Shop};
    // Gives settings, daily, play, shop; without a daily button the order has three stops.
    if (daily_.getButton() != nullptr) order.insert(order.begin() + 1, Selection::Daily);
    const auto at = std::find(order.begin(), order.end(), selection_);
    if (key == pond::KeyCode::Right || key == pond::KeyCode::Up) {
        // Clamped to the last entry: from Shop, at + 1 is the end, so the smaller iterator points
        // at Shop again and the selection holds.
        changeSelection(at == order.end() ? Selection::Play
                                          : *std::min(at + 1, order.end() - 1));
    } else if (key == pond::KeyCode::Down || key == pond::KeyCode::Left) {
        // The other end holds in the same way: stepping back from Settings stays on Settings.
        changeSelection(at == order.end() ? Selection::Settings
                                          : *(at == order.begin() ? at : at - 1));
    }
    if (key == pond::KeyCode::P) {
        playClicked();
    } else if (key == pond::KeyCode::Enter) {
        if (selection_ == Selection::Settings) parts_.settings->touchEnded(parts_.settings);
        // Used without a null check because Daily can be selected only through the order above,
        // which holds it only when the button exists.
        if (selection_ == Selection::Daily) daily_.getButton()->touchEnded(daily_.getButton());
        if (selection_ == Selection::Shop) parts_.addMoney->touchEnded(parts_.addMoney);
        if (selection_ == Selection::Play) playClicked();
    }
}

void MainMenuController::onKeyReleased(pond::KeyCode key, pond::Event*) {
    if (key == pond::KeyCode::Back) showQuitDialog();
}

// ---- dialogs and dimming ----

void MainMenuController::showQuitDialog() {
    fadeIn();
    const auto closed = [this](Message*, Message::Result result) {
        if (result == Message::Result::Ok) pond::Director::getInstance().end();
        fadeOut();
    };
    Message* dialog = ShowMessage(getOwner(), "quit_dialog_header", "quit_dialog_text", "yes",
                                  Message::Icon::SadFrog, closed);
    // With no dialog the closed callback never runs, so the dimming is undone here.
    if (dialog == nullptr)
        fadeOut();
    else
        dialog->addCancelButton(l10n::tr("no"));
}

void MainMenuController::showRatePrompt() {
    fadeIn();
    const auto closed = [this](Message*, Message::Result result) {
        if (result == Message::Result::Ok) {
            // Stored as soon as the player accepts, before the store page is opened, so the prompt
            // does not return even if the page fails to open. A refusal stores nothing.
            Store().setBoolForKey(game::kRatedStoreKey, true);
            if (const pond::Application* app = pond::Application::getInstance())
                app->openURL(GetStoreURL());
            flurry::FlurryAgent::logEvent("rate_me_OK");
        } else {
            flurry::FlurryAgent::logEvent("rate_me_NO");
        }
        fadeOut();
    };
    if (!ShowMessage(getOwner(), "rate_header", "rate_us", "rate", Message::Icon::HappyFrog,
                     closed))
        fadeOut();
}

// alreadyDimmed is true on the way back from the credits, when the menu is still dark from the
// first opening.
void MainMenuController::showSettingsDialog(bool alreadyDimmed) {
    if (!alreadyDimmed) fadeIn();
    ui::SettingsDialog* dialog = ui::SettingsDialog::create();
    if (dialog == nullptr) {
        // Runs even when the caller had already dimmed the menu, as no dialog is left to brighten
        // it.
        fadeOut();
        return;
    }
    dialog->setResultCallback([this](ui::SettingsDialog*, ui::SettingsDialog::Result result) {
        // Going to the credits passes the dimming on, so only the other results brighten the menu.
        if (result == ui::SettingsDialog::Result::Credits)
            showCreditsDialog();
        else
            fadeOut();
    });
    dialog->show(getOwner(), kSettingsDepth);
}

// The menu stays dimmed while the credits are up; the settings come back when they close.
void MainMenuController::showCreditsDialog() {
    ui::CreditsDialog* credits = ui::CreditsDialog::create();
    // If the credits cannot be built, the settings come back at once, as if the credits had been
    // closed.
    if (credits == nullptr) {
        showSettingsDialog(true);
        return;
    }
    credits->setCloseCallback([this](ui::CreditsDialog*) { showSettingsDialog(true); });
    credits->show(getOwner(), kSettingsDepth);
}

// The shop is also where a player goes for frogbucks before a run, not only when a perk or a
// revive is out of reach.
void MainMenuController::showShopDialog() {
    fadeIn();
    ui::ShopDialog* shop = ui::ShopDialog::Open(getOwner(), kSettingsDepth, "main_menu");
    // No shop means no close callback, so the menu is brightened here.
    if (shop == nullptr) {
        fadeOut();
        return;
    }
    shop->setCloseCallback([this](ui::ShopDialog*) { fadeOut(); });
}

// In and out refer to the dark layer: fadeIn darkens the menu to kDimOpacity and fadeOut returns
// the layer to 0. In the run's perk dialog the names work the other way round, with fadeOut on
// opening.
void MainMenuController::fadeIn() {
    fadeLayer_->runAction(pond::FadeTo::create(kDimSeconds, kDimOpacity));
}

void MainMenuController::fadeOut() {
    fadeLayer_->runAction(pond::FadeTo::create(kDimSeconds, 0));
}

// ---- display ----

void MainMenuController::onExperienceChanged() {
    const RankProgress progress = CurrentRankProgress();
    parts_.rank->setString(progress.name);
    // Zero or less means there is no further rank to fill towards: the bar is full, the experience
    // stands alone, and the division below is avoided.
    if (progress.toNextRank <= 0) {
        parts_.rankBar->setPercent(100.f);
        parts_.experience->setString(fmt::format("{0}", progress.experience));
        return;
    }
    // Cast before dividing, since integer division would give 0 until the rank was complete: 150
    // of 600 gives 25 percent.
    parts_.rankBar->setPercent(static_cast<float>(progress.experience) /
                               static_cast<float>(progress.toNextRank) * 100.f);
    parts_.experience->setString(
        fmt::format("{0} / {1}", progress.experience, progress.toNextRank));
}

void MainMenuController::onCoinsAmountChanged() {
    parts_.frogbucks->setString(fmt::format(
        "{0}", game::Profile::instance().getValue<int>(game::Profile::FrogbucksKey, 0)));
}

// The argument is not needed, as the texts and the font are fetched anew through l10n. The coin
// and experience labels hold only digits and separators, so they are left alone.
void MainMenuController::onLanguageChanged(l10n::Language) {
    const std::string font = l10n::res("fonts.default");
    treeutils::Label::ReloadTTF(parts_.rank, CurrentRankProgress().name, font);
    treeutils::Label::ReloadTTF(parts_.bestScoreTitle, l10n::tr("best_score"), font);
    treeutils::Label::ReloadTTF(parts_.tapToStart, l10n::tr("tap_to_start"), font);
    treeutils::Label::ReloadTTF(parts_.tapToStartTV, l10n::tr("press_play_to_start"), font);
    daily_.refresh();
}

void MainMenuController::onRecordStarted() {
    parts_.recording->setNormalImage("button_recordOn_normal.png");
    parts_.recording->setPressedImage("button_recordOn_press.png");
    flurry::FlurryAgent::logEvent("video_recorded");
}

void MainMenuController::onRecordFinished() {
    // Restores the pair of pictures that onRecordStarted replaced; both states must change
    // together, or a press would show the wrong one.
    parts_.recording->setNormalImage("button_record_normal.png");
    parts_.recording->setPressedImage("button_record_press.png");
}

} // namespace scenes
