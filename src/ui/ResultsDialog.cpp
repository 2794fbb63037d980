/*
 * Builds the results screen, handles its buttons and keys, and closes it with the player's choice.
 * init() succeeds only when every node is found, so the other methods use them without null
 * checks; the bar's particle effect alone may be missing. Clicks, Enter and Back all end in
 * close(), which lets the first call through. The tally calls back into updateExperienceBar(),
 * showAdsIfNeeded() and showSelection() while it plays.
 */
#include "ui/ResultsDialog.h"

#include "base/TreeUtils.h"
#include "flurry/FlurryAgent.h"
#include "game/ParticleSystemPool.h"
#include "sound/SoundPlayer.h"
#include "supersonic/MediationAgent.h"
#include "ui/Button.h"
#include "ui/DialogDocument.h"

#include <pond/actions/Actions.h>
#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/particles/ParticleSystem.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>
#include <pond/ui/LoadingBar.h>

#include <fmt/format.h>

#include <algorithm>

namespace ui {

namespace {

constexpr const char* kSheets[] = {"ui0.plist", ResultsDialog::kSheet};
constexpr const char* kBarEffect = "particles/progress_bar.plist";
constexpr float kCloseSeconds = 1.f / 6.f;
constexpr float kCloseToScale = 0.6f;

template <class T> T* under(pond::Node* node, const char* name) {
    return treeutils::Node::Require<T>(node, name, ResultsDialog::kDocument);
}

} // namespace

ResultsDialog* ResultsDialog::create() {
    return pond::create<ResultsDialog>();
}

bool ResultsDialog::init() {
    if (!Dialog::init()) return false;
    pond::Node* root = LoadDialogDocument(kDocument, kSheets);
    if (root == nullptr) return false;
    if (!findNodes(root)) return false;
    connectButtons();
    barEffect_ = game::ParticleSystemPool::getInstance().get(kBarEffect);
    if (barEffect_) {
        // Kept silent until a stretch of the bar starts it. Here it gets its height, the middle of
        // the bar; its x follows the fill in updateExperienceBar().
        barEffect_->stopSystem();
        barEffect_->setPosition({0.f, rankBar_->getContentSize().height * 0.5f});
        rankBar_->addChild(barEffect_.get());
    }
    return root->addComponent(this);
}

bool ResultsDialog::findNodes(pond::Node* root) {
    // The window comes first because the bar and the counters are looked up beneath it.
    window_ = under<pond::Node>(root, "window");
    outOfTime_ = under<pond::Node>(root, "out_of_time");
    home_ = under<Button>(root, "home");
    restart_ = under<Button>(root, "restart");
    rankBar_ = under<pond::ui::LoadingBar>(window_, "rank_bar");
    experienceLabel_ = under<pond::Label>(window_, "experience");
    rankLabel_ = under<pond::Label>(window_, "rank");
    distanceLabel_ = under<pond::Label>(window_, "meters");
    frogsLabel_ = under<pond::Label>(window_, "frogs");
    scoreLabel_ = under<pond::Label>(window_, "points");
    coinsLabel_ = under<pond::Label>(window_, "frogbucks");
    dodge_ = under<pond::Sprite>(window_, "dodge");
    bestScore_ = under<pond::Node>(window_, "bestScore");
    bestScoreGlow_ = under<pond::Sprite>(window_, "bestScoreGlow");
    balanceLabel_ = under<pond::Label>(root, "frogbucksBalance");
    coinsPanel_ = under<pond::Node>(root, "coins_panel");
    frogbucksIcon_ = under<pond::Node>(root, "frogbucks_ico");
    const void* const required[] = {
        window_,    outOfTime_,     home_,         restart_,    rankBar_,      experienceLabel_,
        rankLabel_, distanceLabel_, frogsLabel_,   scoreLabel_, coinsLabel_,   dodge_,
        bestScore_, bestScoreGlow_, balanceLabel_, coinsPanel_, frogbucksIcon_};
    return std::all_of(std::begin(required), std::end(required),
                       [](const void* node) { return node != nullptr; });
}

void ResultsDialog::connectButtons() {
    home_->touchEnded += [this](Button*) { close(Result::Home); };
    restart_->touchEnded += [this](Button*) { close(Result::Restart); };
}

void ResultsDialog::close(Result result) {
    // A second click or key during the closing shrink stops here, so one result is reported.
    if (!beginClosing()) return;
    for (pond::Node* node : {home_, restart_}) {
        // Ends a growth or pulse still running, which would fight the shrink over the button's
        // scale.
        node->stopAllActions();
        node->runAction(
            pond::EaseIn::create(pond::ScaleTo::create(kCloseSeconds, kCloseToScale), 1.f));
    }
    window_->stopAllActions();
    // dismiss() waits for the end of the window's shrink, while the result below is reported
    // without waiting for it.
    window_->runAction(pond::Sequence::create(
        pond::EaseIn::create(pond::ScaleTo::create(kCloseSeconds, kCloseToScale), 1.f),
        pond::CallFunc::create([this] { dismiss(); })));
    reportClosing(
        [this, result] {
            if (resultCallback_) resultCallback_(this, result);
        },
        false);
}

void ResultsDialog::updateExperienceBar(float value, int threshold) {
    const int shown = static_cast<int>(value);
    // A threshold below 1 means there is nothing to fill towards: the bar shows full, the label
    // drops its second number, and the division below is avoided. Otherwise 150 of 200 gives 75
    // percent and "150 / 200".
    if (threshold < 1) {
        rankBar_->setPercent(100.f);
        experienceLabel_->setString(fmt::format("{0}", shown));
    } else {
        rankBar_->setPercent(value / static_cast<float>(threshold) * 100.f);
        experienceLabel_->setString(fmt::format("{0} / {1}", shown, threshold));
    }
    if (barEffect_)
        barEffect_->setPositionX(rankBar_->getPercent() / 100.f * rankBar_->getContentSize().width);
}

void ResultsDialog::showAdsIfNeeded() {
    // One dialog shows at most one interstitial, however its tally is replayed.
    supersonic::MediationAgent& ads = supersonic::MediationAgent::getInstance();
    // adShown_ is set only when an ad is really requested, so a call made before one is ready
    // leaves a later call free to try.
    if (adShown_ || !ads.isInterstitialReady() || ads.isInterstitialCapped(kInterstitialPlacement))
        return;
    adShown_ = true;
    ads.showInterstitial(kInterstitialPlacement);
    flurry::FlurryAgent::logEvent("ad_interstitial_show");
}

void ResultsDialog::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    event->stopPropagation();
    switch (key) {
    case pond::KeyCode::Enter:
        // selection_ starts at 1, so Enter without any arrow key restarts.
        close(selection_ == 0 ? Result::Home : Result::Restart);
        break;
    case pond::KeyCode::Left:
    case pond::KeyCode::Right: {
        const int wanted = key == pond::KeyCode::Left ? 0 : 1;
        // Pressing towards the button already chosen makes no sound and changes nothing.
        if (selection_ == wanted) break;
        SoundPlayer::play("ui/tap2");
        // Stored even while the buttons are still growing in; showSelection() then draws nothing,
        // and the tally calls it again once they have.
        selection_ = wanted;
        showSelection();
        break;
    }
    default:
        break;
    }
}

// The chosen button glows and pulses once the buttons have grown in (before, the pulse would
// take over their growing).
void ResultsDialog::showSelection() {
    if (!appeared_ || isClosing()) return;
    home_->setSelected(selection_ == 0);
    restart_->setSelected(selection_ == 1);
}

void ResultsDialog::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    close(Result::Home);
}

void ResultsDialog::onExit() {
    // Both sounds are looped by the counters and stopped by their last step, which is never
    // reached when the dialog leaves in the middle of the count.
    SoundPlayer::stop("counter");
    SoundPlayer::stop("coins");
    Dialog::onExit();
}

} // namespace ui
