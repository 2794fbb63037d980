/*
 * Runs the pause window and turns touches and keys into a single `Result` for whoever set the
 * callback. `init` finds the window, the two captions and the buttons, and fails if one is
 * missing; `close` is the way out for the close, restart and exit buttons and for Back and P. The
 * sound and music switches act on SoundPlayer at once and leave the dialog open, as does help.
 */
#include "ui/PauseDialog.h"

#include "base/TreeUtils.h"
#include "l10n/LocalizationManager.h"
#include "sound/SoundPlayer.h"
#include "ui/Button.h"
#include "ui/DialogDocument.h"
#include "ui/Pop.h"
#include "ui/Tutorial.h"

#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/render/Label.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>

#include <string>

namespace ui {

namespace {

constexpr const char* kSheets[] = {PauseDialog::kSheet, "ui0.plist"};
// In key order; "close" is left to Back and P.
constexpr const char* kKeyOrder[] = {"music", "sound", "help", "restart", "exit"};

// The caption of one of the window's buttons.
pond::Label* textOf(pond::Node* window, const char* button) {
    using treeutils::Node::Require;
    return Require<pond::Label>(Require(window, button, PauseDialog::kDocument), "text",
                                PauseDialog::kDocument);
}

} // namespace

PauseDialog* PauseDialog::create() {
    return pond::create<PauseDialog>();
}

bool PauseDialog::init() {
    if (!Dialog::init()) return false;
    pond::Node* root = LoadDialogDocument(kDocument, kSheets);
    if (root == nullptr) return false;
    window_ = treeutils::Node::Require(root, "window", kDocument);
    soundLabel_ = textOf(window_, "sound");
    musicLabel_ = textOf(window_, "music");
    if (!soundLabel_ || !musicLabel_) return false;
    if (!connectButtons(root)) {
        pond::logWarning(std::string(kDocument) + " lacks one of its buttons");
        return false;
    }
    // Replaces the document's captions with the current settings, which may already be off.
    updateSoundButtons();
    // Attached last, so a failure above leaves the root without this dialog.
    return root->addComponent(this);
}

bool PauseDialog::connectButtons(pond::Node* root) {
    return ConnectButtons(root,
                          {{"close", [this] { close(Result::Close); }},
                           {"music", [this] { onMusicButtonClicked(); }},
                           {"sound", [this] { onSoundButtonClicked(); }},
                           {"help", [this] { onHelpButtonClicked(); }},
                           {"restart", [this] { close(Result::Restart); }},
                           {"exit", [this] { close(Result::Exit); }}},
                          kKeyOrder, focus_);
}

void PauseDialog::close(Result result) {
    // No closing animation here: the report runs within this call, and an unset callback just
    // means nobody is told.
    closeAtOnce([this, result] {
        if (resultCallback_) resultCallback_(this, result);
    });
}

void PauseDialog::updateSoundButtons() {
    soundLabel_->setString(l10n::tr(SoundPlayer::isSoundEnabled() ? "sound_on" : "sound_off"));
    musicLabel_->setString(l10n::tr(SoundPlayer::isMusicEnabled() ? "music_on" : "music_off"));
}

void PauseDialog::onMusicButtonClicked() {
    SoundPlayer::enableMusic(!SoundPlayer::isMusicEnabled());
    updateSoundButtons();
}

void PauseDialog::onSoundButtonClicked() {
    SoundPlayer::enableSound(!SoundPlayer::isSoundEnabled());
    // Asked again after the switch, so the tap is heard only when sound has just been turned on.
    if (SoundPlayer::isSoundEnabled()) SoundPlayer::play("ui/tap");
    updateSoundButtons();
}

void PauseDialog::onHelpButtonClicked() {
    Tutorial* tutorial = Tutorial::create();
    if (tutorial == nullptr) {
        pond::logWarning("the tutorial could not be built; the pause window stays");
        return;
    }
    // The tutorial goes under the dialog's root and not under `window_`, since hiding the window
    // would otherwise hide it too.
    getOwner()->addChild(tutorial->getOwner(), Tutorial::kDepth);
    PopOut(window_);
    tutorial->setFinishedCallback([this](Tutorial*) { PopIn(window_); });
}

void PauseDialog::onEnter() {
    Dialog::onEnter();
    Appear(window_);
}

void PauseDialog::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    event->stopPropagation();
    // The focus gets the key first; P closes only when the focus did not use it.
    if (!focus_.handleKey(key) && key == pond::KeyCode::P) close(Result::Close);
}

void PauseDialog::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    // Only the release of Back is consumed and resumes the run.
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    close(Result::Close);
}

} // namespace ui
