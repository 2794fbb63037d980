/*
 * Builds and runs the window for one completed rank. `init` loads the rank's textures, builds the
 * document, wires the close button, attaches the dialog to the document's root and fills in the
 * labels; `onEnter` then starts the opening, the glow and the trumpets. The close button, Enter
 * and Back all lead to `close`, which tells the close callback after the closing animation.
 * `window_` is a plain pointer into the document's tree, set in `init` before the other methods
 * use it.
 */
#include "ui/NewRankDialog.h"

#include "base/TreeUtils.h"
#include "game/ExperienceHelper.h"
#include "game/ParticleSystemPool.h"
#include "l10n/TextFormat.h"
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

#include <fmt/format.h>

#include <string>

namespace ui {

namespace {

constexpr const char* kSheets[] = {"ui0.plist", "results_dialog.plist"};
constexpr float kGlowDegreesPerSecond = 20.f;
constexpr float kTrumpetSlideSeconds = 0.2f;
// Seconds before each slide, indexed by the trumpet's number less one. With the slide of 0.2 s the
// last pair arrives 0.6 s after the start.
constexpr float kTrumpetDelays[] = {0.3f, 0.35f, 0.4f}; // trumpets 1, 2 and 3 of each side
constexpr float kLeftTrumpetsX = 0.f;
constexpr float kRightTrumpetsX = 500.f;
// On a trumpet of 100 by 50 the effect sits at (20, 35).
const pond::Vec2 kTrumpetBell{0.2f, 0.7f}; // where the effect puffs, of the trumpet's size
const pond::BlendFunc kAdditive{1, 1};

// A pooled trumpet effect on `trumpet`, gone when it has finished.
void AddEffect(pond::Node* trumpet) {
    pond::ParticleSystem* effect =
        game::ParticleSystemPool::getInstance().get(NewRankDialog::kTrumpetEffect);
    // Without an effect only the puff is lost; the trumpet has already arrived.
    if (effect == nullptr) return;
    const pond::Size size = trumpet->getContentSize();
    effect->setPosition({size.width * kTrumpetBell.x, size.height * kTrumpetBell.y});
    effect->setAutoRemoveOnFinish(true);
    // A pooled effect may have played before, so it is restarted before it joins the trumpet.
    effect->resetSystem();
    trumpet->addChild(effect);
}

} // namespace

NewRankDialog* NewRankDialog::create(int completedRank) {
    return pond::create<NewRankDialog>(completedRank);
}

bool NewRankDialog::init(int completedRank) {
    if (!Dialog::init()) return false;
    // The document shows the new rank's frog, from the menu skin of the rank it celebrates
    // (a gain of several ranks opens one dialog for each).
    game::ExperienceHelper::LoadTexturesForRank(completedRank + 1);
    pond::Node* root = LoadDialogDocument(kDocument, kSheets);
    if (root == nullptr) return false;
    window_ = treeutils::Node::Find(root, "window");
    // A missing window gives a null button, so the one test below covers both.
    Button* closeButton = window_ ? treeutils::Node::Find<Button>(window_, "close") : nullptr;
    if (closeButton == nullptr) {
        pond::logWarning(std::string(kDocument) + " lacks its window or close button");
        return false;
    }
    closeButton->clicked += [this](Button*) { close(); };
    // From here the root holds the dialog as a component, which gives the base class a node to
    // show and dismiss.
    if (!root->addComponent(this)) return false;
    return initWithRank(completedRank);
}

// The reward belongs to the completed rank, the name to the next: for 4, the reward of rank 4 and
// the name of rank 5.
bool NewRankDialog::initWithRank(int completedRank) {
    auto* reward = treeutils::Node::Find<pond::Label>(window_, "reward");
    auto* rank = treeutils::Node::Find<pond::Label>(window_, "rank");
    if (reward == nullptr || rank == nullptr) {
        pond::logWarning(std::string(kDocument) + " lacks its reward or rank label");
        return false;
    }
    const game::ExperienceHelper& helper = game::ExperienceHelper::instance();
    reward->setString(
        l10n::trFormat("reward", fmt::arg("reward", helper.getRankReward(completedRank))));
    rank->setString(helper.getRankString(completedRank + 1));
    return true;
}

void NewRankDialog::onEnter() {
    Dialog::onEnter();
    Appear(window_);
    // The glow is optional: the cast gives null both when the child is missing and when it is no
    // sprite.
    if (auto* glow = dynamic_cast<pond::Sprite*>(window_->getChildByName("glow"))) {
        glow->setBlendFunc(kAdditive);
        // Each repeat turns 20 degrees in one second, so a full turn takes 18 seconds.
        glow->runAction(
            pond::RepeatForever::create(pond::RotateBy::create(1.f, kGlowDegreesPerSecond)));
    }
    slideTrumpets();
}

void NewRankDialog::slideTrumpets() {
    for (const auto& [side, x] : {std::pair{"left", kLeftTrumpetsX}, {"right", kRightTrumpetsX}}) {
        for (int number = 1; number <= 3; ++number) {
            // Names run from "trumpet_left_1" to "trumpet_right_3"; one the window lacks is
            // skipped.
            pond::Node* trumpet =
                window_->getChildByName(fmt::format("trumpet_{0}_{1}", side, number));
            if (trumpet == nullptr) continue;
            // Only x changes, y being read now from the document's position. The second trumpet
            // waits 0.35 s, slides for 0.2 s and puffs at 0.55 s.
            trumpet->runAction(pond::Sequence::create(
                pond::DelayTime::create(kTrumpetDelays[number - 1]),
                pond::MoveTo::create(kTrumpetSlideSeconds, {x, trumpet->getPositionY()}),
                pond::CallFunc::create([trumpet] { AddEffect(trumpet); })));
        }
    }
}

void NewRankDialog::close() {
    closeWithAnimation(window_, [this] {
        if (closeCallback_) closeCallback_(this);
    });
}

void NewRankDialog::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    // Every key press stops here, so nothing behind the dialog reacts to it.
    event->stopPropagation();
    if (key == pond::KeyCode::Enter) close();
}

void NewRankDialog::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    // Back acts on release, and other releases travel on.
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    close();
}

} // namespace ui
