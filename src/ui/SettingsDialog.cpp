/*
 * Lets the player switch sound and music, step through the languages and leave the window, either
 * plainly or for the credits. init binds the labels and buttons of the loaded document, then
 * updateUi fills in the texts. Each switch changes the shared state in SoundPlayer or the
 * localization manager first and then calls updateUi, which reads that state back; the dialog
 * keeps no copy that could drift from it.
 */
#include "ui/SettingsDialog.h"

#include "base/TreeUtils.h"
#include "game/ProfileStorage.h"
#include "l10n/LocalizationManager.h"
#include "sound/SoundPlayer.h"
#include "ui/Button.h"
#include "ui/DialogDocument.h"

#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace ui {

namespace {

using l10n::Language;

constexpr const char* kSheets[] = {SettingsDialog::kSheet, "ui0.plist"};
// In key order; "close" is left to Back.
constexpr const char* kKeyOrder[] = {"language", "music", "sound", "credits"};
// The language button steps through these; a language outside the list steps to the first.
constexpr Language kLanguageCycle[] = {
    Language::English,  Language::German,  Language::French,
    Language::Spanish,  Language::Italian, Language::Portuguese,
    Language::Japanese, Language::Korean,  Language::Russian,
};

Language NextLanguage(Language current) {
    const auto* found = std::find(std::begin(kLanguageCycle), std::end(kLanguageCycle), current);
    // A language outside the list is tested for first, since std::next must not be applied to the
    // end. Russian, the last entry, has the end as its next, so both cases give English; German
    // gives French.
    if (found == std::end(kLanguageCycle) || std::next(found) == std::end(kLanguageCycle))
        return kLanguageCycle[0];
    return *std::next(found);
}

} // namespace

SettingsDialog* SettingsDialog::create() {
    return pond::create<SettingsDialog>();
}

bool SettingsDialog::init() {
    if (!Dialog::init()) return false;
    pond::Node* root = LoadDialogDocument(kDocument, kSheets);
    if (root == nullptr) return false;
    window_ = treeutils::Node::Find(root, "window");
    if (!window_ || !findLabels(root) || !connectButtons(root)) {
        pond::logWarning(std::string(kDocument) + " lacks one of its nodes");
        return false;
    }
    // Needs the labels found above, as updateUi uses them without a null check.
    updateUi();
    return root->addComponent(this);
}

bool SettingsDialog::findLabels(pond::Node* root) {
    // Pairs the address of each label member with its node name, so the loop below can fill the
    // members in; a new label needs an entry here and a text in updateUi.
    const std::pair<pond::Label**, const char*> labels[] = {
        {&languageLabel_, "lbl_language"}, {&soundLabel_, "lbl_sound"},
        {&musicLabel_, "lbl_music"},       {&creditsLabel_, "lbl_credits"},
        {&headerLabel_, "lbl_header"},
    };
    for (const auto& [label, name] : labels) {
        *label = treeutils::Node::Find<pond::Label>(root, name);
        if (*label == nullptr) return false;
    }
    return true;
}

bool SettingsDialog::connectButtons(pond::Node* root) {
    // Handlers are tied to buttons by node name, and kKeyOrder names four of the same buttons for
    // the focus, so a renamed button has to change in both places.
    return ConnectButtons(root,
                          {{"language", [this] { onLanguageButtonClicked(); }},
                           {"music", [this] { onMusicButtonClicked(); }},
                           {"sound", [this] { onSoundButtonClicked(); }},
                           {"credits", [this] { close(Result::Credits); }},
                           {"close", [this] { close(Result::Close); }}},
                          kKeyOrder, focus_);
}

void SettingsDialog::close(Result result) {
    // The callback is optional; without one the dialog still closes.
    closeAtOnce([this, result] {
        if (resultCallback_) resultCallback_(this, result);
    });
}

void SettingsDialog::updateUi() {
    // Fetched anew at each call, because another language may need another font; text and font are
    // then set together.
    const std::string font = l10n::res("fonts.default");
    const auto set = [&font](pond::Label* label, const char* key) {
        treeutils::Label::ReloadTTF(label, l10n::tr(key), font);
    };
    set(languageLabel_, "settings_language");
    set(soundLabel_, SoundPlayer::isSoundEnabled() ? "sound_on" : "sound_off");
    set(musicLabel_, SoundPlayer::isMusicEnabled() ? "music_on" : "music_off");
    set(creditsLabel_, "credits");
    set(headerLabel_, "settings_header");
}

void SettingsDialog::onLanguageButtonClicked() {
    auto& manager = l10n::LocalizationManager::instance();
    const Language next = NextLanguage(manager.getCurrentLanguage());
    // The new language has to be loaded before updateUi runs, or the texts would be looked up in
    // the old one. Its code is also stored, so the choice is kept outside this dialog.
    manager.load(next, false);
    pond::SettingsStore::getInstance().setStringForKey(
        game::kLanguageStoreKey, l10n::LocalizationManager::GetLanguageCode(next));
    updateUi();
}

void SettingsDialog::onMusicButtonClicked() {
    SoundPlayer::enableMusic(!SoundPlayer::isMusicEnabled());
    updateUi();
}

void SettingsDialog::onSoundButtonClicked() {
    SoundPlayer::enableSound(!SoundPlayer::isSoundEnabled());
    updateUi();
}

void SettingsDialog::onEnter() {
    Dialog::onEnter();
    Appear(window_, kSlowStartEaseRate);
}

void SettingsDialog::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    // Stops each key press here, including those focus_ has no use for, so that they do not also
    // act on what lies beneath.
    event->stopPropagation();
    focus_.handleKey(key);
}

void SettingsDialog::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    // Only Back is consumed on release; other keys pass on to further listeners.
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    close(Result::Close);
}

} // namespace ui
