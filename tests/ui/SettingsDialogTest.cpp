/*
 * Drives a live settings dialog by taps and key codes, then compares its labels, button selection,
 * stored language, sound switches and reported results with what is expected. The fixture's
 * constructor puts the shared singletons into a known state, SetUp shows the dialog and lets it
 * finish growing, and the destructor resets the singletons for whatever runs next. Results reach
 * the tests through a callback that appends to a vector, so an answer given twice is as visible as
 * one not given.
 */
#include "ui/SettingsDialog.h"
#include "base/TreeUtils.h"
#include "game/ProfileStorage.h"
#include "l10n/LocalizationManager.h"
#include "sound/SoundPlayer.h"
#include "testing/CaseNames.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"
#include "ui/Button.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Result = ui::SettingsDialog::Result;
using Key = pond::KeyCode;
using l10n::Language;

constexpr const char* kKeyOrder[] = {"language", "music", "sound", "credits"};

// The settings dialog from the game's own document, grown in on the screen, in English with
// sounds and music on and a recording audio device.
class SettingsDialogTest : public testing::SceneFixture {
protected:
    SettingsDialogTest() {
        testing::UseGameAssets();
        l10n::LocalizationManager::instance().load(Language::English, true);
        // The backend is in place and the stored keys are gone before SoundPlayer::init runs, so
        // nothing left by an earlier test is there for it to start from.
        pond::AudioEngine::getInstance().setBackend(
            std::make_unique<pond::RecordingAudioBackend>());
        forgetStored();
        SoundPlayer::init();
    }
    ~SettingsDialogTest() override {
        pond::AudioEngine::getInstance().setBackend(nullptr);
        forgetStored();
        l10n::LocalizationManager::instance().load(Language::English, true);
    }

    void SetUp() override {
        dialog = ui::SettingsDialog::create();
        // A fatal assertion leaves SetUp and skips the test body, so nothing below or in the tests
        // runs on a null dialog.
        ASSERT_NE(dialog, nullptr);
        root = dialog->getOwner();
        dialog->setResultCallback(
            [this](ui::SettingsDialog*, Result result) { results.push_back(result); });
        dialog->show(scene(), 10000);
        // Longer than the appearance, which is complete after 0.2 s, so taps meet buttons at their
        // final size and place.
        advance(0.25f); // grown in
    }

    static void forgetStored() {
        for (const char* key : {"SoundOn", "MusicOn", game::kLanguageStoreKey})
            pond::SettingsStore::getInstance().deleteValueForKey(key);
    }

    // The name must belong to a button in the tree, because selected() and tapOn() use the result
    // at once.
    ui::Button* button(const char* name) const {
        return treeutils::Node::Find<ui::Button>(root.get(), name);
    }
    const pond::Label* label(const char* name) const {
        return treeutils::Node::Find<pond::Label>(root.get(), name);
    }
    // Names come back in kKeyOrder, not in the order of focus. Returning a list lets a test notice
    // two selected buttons, or none, as well as the wrong one.
    std::vector<std::string> selected() const {
        std::vector<std::string> names;
        for (const char* name : kKeyOrder)
            if (button(name)->isSelected()) names.emplace_back(name);
        return names;
    }
    // Aims at the middle of the button: half the content size in the node's own space, so (50, 20)
    // for a 100 by 40 button, then converted to world space for the tap.
    void tapOn(const char* name) {
        const pond::Node* node = button(name);
        const pond::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    }
    void press(Key code) { director().getEventDispatcher().dispatchKey(code, true); }
    static std::string stored() {
        return pond::SettingsStore::getInstance().getStringForKey(game::kLanguageStoreKey, "");
    }
    bool onScreen() const { return root->getParent() != nullptr; }

    ui::SettingsDialog* dialog = nullptr;
    // Holds a reference to the dialog's node, so onScreen() can still ask for its parent after
    // closing has taken it out of the scene.
    pond::RefPtr<pond::Node> root;
    std::vector<Result> results;
};

// The fixture starts in English, so the first tap gives German and the ninth comes back to
// English, proving that the round closes.
TEST_F(SettingsDialogTest, TheLanguageButtonGoesRoundAllNineLanguagesStoringEach) {
    const struct {
        const char* code;
        const char* name; // each language names itself
    } steps[] = {{"de", "Deutsch"},  {"fr", "Français"},  {"es", "Español"},
                 {"it", "Italiano"}, {"pt", "Português"}, {"ja", "日本語"},
                 {"ko", "한국어"},   {"ru", "Русский"},   {"en", "English"}};
    int heard = 0;
    // The listener captures a local by reference, so it has to be removed by its id before this
    // test returns.
    const int id = l10n::LocalizationManager::instance() += [&heard](Language) { ++heard; };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.code);
        tapOn("language");
        EXPECT_EQ(l10n::LocalizationManager::GetLanguageCode(
                      l10n::LocalizationManager::instance().getCurrentLanguage()),
                  step.code);
        EXPECT_EQ(stored(), step.code);
        EXPECT_EQ(label("lbl_language")->getString(), step.name);
        // Looked up again after each tap, so the labels are compared with the font of the language
        // just chosen.
        const std::string font = l10n::res("fonts.default");
        // The "on" texts fit every step because this test never touches the two switches. The
        // first entry spells out std::pair so that the type of the braced list can be deduced.
        for (const auto& [name, key] : {std::pair{"lbl_header", "settings_header"},
                                        {"lbl_sound", "sound_on"},
                                        {"lbl_music", "music_on"},
                                        {"lbl_credits", "credits"}}) {
            EXPECT_EQ(label(name)->getString(), l10n::tr(key)) << name;
            EXPECT_EQ(label(name)->getTTFConfig().fontFilePath, font) << name;
        }
    }
    l10n::LocalizationManager::instance() -= id;
    EXPECT_EQ(heard, 9); // the menu behind hears each change
    EXPECT_TRUE(onScreen());
    EXPECT_TRUE(results.empty());
}

TEST_F(SettingsDialogTest, ALanguageOutsideTheRoundStepsToEnglish) {
    l10n::LocalizationManager::instance().load(Language::ChineseSimplified, true);
    press(Key::Down); // on "language"
    press(Key::Enter);
    EXPECT_EQ(l10n::LocalizationManager::instance().getCurrentLanguage(), Language::English);
    EXPECT_EQ(stored(), "en");
    EXPECT_EQ(label("lbl_language")->getString(), "English");
}

TEST_F(SettingsDialogTest, TheSwitchesFlipSoundAndMusicAndTheirTexts) {
    tapOn("sound");
    EXPECT_FALSE(SoundPlayer::isSoundEnabled());
    EXPECT_TRUE(SoundPlayer::isMusicEnabled());
    EXPECT_EQ(label("lbl_sound")->getString(), l10n::tr("sound_off"));
    // The earlier tap on "sound" leaves no starting point for the arrows: the first Up lands on
    // "language", just as in an untouched dialog.
    press(Key::Up);
    press(Key::Up); // first on "language", then round to "credits"
    press(Key::Up); // "sound"
    press(Key::Up); // "music"
    press(Key::Enter);
    EXPECT_FALSE(SoundPlayer::isMusicEnabled());
    EXPECT_EQ(label("lbl_music")->getString(), l10n::tr("music_off"));
    tapOn("sound");
    EXPECT_TRUE(SoundPlayer::isSoundEnabled());
    EXPECT_EQ(label("lbl_sound")->getString(), l10n::tr("sound_on"));
    EXPECT_TRUE(results.empty());
}

struct FocusCase {
    const char* what;
    std::vector<Key> keys;
    const char* expected;
    // GoogleTest finds this by argument-dependent lookup and prints the description instead of the
    // raw bytes of the struct.
    friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.what; }
};

// Adds only the parameter interface, since the fixture already brings the test base class and a
// second one would clash.
class SettingsDialogFocusTest : public SettingsDialogTest,
                                public testing::WithParamInterface<FocusCase> {};

TEST_P(SettingsDialogFocusTest, ArrowsMoveOneFocusAndWrap) {
    for (Key key : GetParam().keys)
        press(key);
    // Comparing with a one-element list also requires that the previous button lost its selection.
    EXPECT_EQ(selected(), std::vector<std::string>{GetParam().expected});
    // Checked apart because "close" is not in kKeyOrder, so selected() would not show it.
    EXPECT_FALSE(button("close")->isSelected());
    EXPECT_TRUE(results.empty());
}

// The first arrow only places the focus on "language", whichever way it points. Five Downs
// therefore visit language, music, sound, credits and language again, which is one wrap and not
// two.
INSTANTIATE_TEST_SUITE_P(
    Moves, SettingsDialogFocusTest,
    testing::Values(FocusCase{"first Up", {Key::Up}, "language"},
                    FocusCase{"Down from credits wraps",
                              {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down},
                              "language"},
                    FocusCase{"Up from language wraps", {Key::Down, Key::Up}, "credits"}),
    casenames::ByMember(&FocusCase::what));

TEST_F(SettingsDialogTest, EnterOnCreditsClosesToShowTheCredits) {
    press(Key::Up);
    press(Key::Up); // round to "credits"
    press(Key::Enter);
    EXPECT_EQ(results, std::vector<Result>{Result::Credits});
    EXPECT_FALSE(onScreen());
}

TEST_F(SettingsDialogTest, BackAndTheCloseButtonCloseOnceWhilePDoesNothing) {
    key(Key::P);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(onScreen());
    key(Key::Back);
    EXPECT_EQ(results, std::vector<Result>{Result::Close});
    EXPECT_FALSE(onScreen());
    // Passes a different result from the first close, and the count must still be one.
    dialog->close(Result::Credits); // a late second answer is not reported
    EXPECT_EQ(results.size(), 1u);
}

// The window eases in (rate 2): halfway through it has grown a quarter of the way, where the
// plain appearance of the other dialogs has grown half of it; it still ends whole and opaque.
TEST_F(SettingsDialogTest, TheWindowEasesInOverTheAppearance) {
    // A fresh dialog is needed because SetUp has already run the fixture's one to its full size.
    ui::SettingsDialog* second = ui::SettingsDialog::create();
    ASSERT_NE(second, nullptr);
    second->show(scene(), 10001);
    pond::Node* window = treeutils::Node::Find(second->getOwner(), "window");
    advance(0.1f);
    // At 0.1 s of 0.2 s the eased progress is 0.5 squared, or 0.25. Growing from half size gives
    // 0.5 + 0.5 * 0.25 = 0.625, while linear growth would give 0.75, far outside the tolerance.
    EXPECT_NEAR(window->getScaleX(), 0.625f, 0.01f);
    advance(0.1f);
    EXPECT_FLOAT_EQ(window->getScaleX(), 1.f);
    EXPECT_EQ(window->getOpacity(), 255);
}

// The arrows do not stop at this button, so it is tapped; it reports the same result as the Back
// key.
TEST_F(SettingsDialogTest, TheCloseButtonClosesWithClose) {
    tapOn("close");
    EXPECT_EQ(results, std::vector<Result>{Result::Close});
    EXPECT_FALSE(onScreen());
}

} // namespace
