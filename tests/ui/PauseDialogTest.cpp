/*
 * Drives the pause dialog with keys and touches and checks which button has the focus, what the
 * switches do to the sound settings, and which result comes back. The fixture shows a fresh dialog
 * for each test and collects its answers in results, so that both a missing and a second answer
 * are seen. Buttons are found by name in the tree under root, and their labels and selection are
 * read from there. Sound effects go to a recording backend, whose calls are counted in place of
 * listening.
 */
#include "ui/PauseDialog.h"
#include "base/TreeUtils.h"
#include "l10n/LocalizationManager.h"
#include "sound/SoundPlayer.h"
#include "testing/CaseNames.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"
#include "ui/Button.h"
#include "ui/Tutorial.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Result = ui::PauseDialog::Result;
using Key = pond::KeyCode;

// In the order Down walks through them; selected() reports names in this order too. The close
// button is left out because the focus is never expected to reach it.
constexpr const char* kKeyOrder[] = {"music", "sound", "help", "restart", "exit"};

// The pause dialog from the game's own document, grown in on the screen, with sounds and music
// on and a recording audio device.
class PauseDialogTest : public testing::SceneFixture {
protected:
    PauseDialogTest() {
        testing::UseGameAssets();
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
        auto backend = std::make_unique<pond::RecordingAudioBackend>();
        // The engine takes over the backend in the next line, so the plain pointer must be taken
        // before the move.
        device = backend.get();
        pond::AudioEngine::getInstance().setBackend(std::move(backend));
        // Stored switches from an earlier test are removed before SoundPlayer starts, so that each
        // test begins with both on.
        forgetSwitches();
        SoundPlayer::init();
    }
    ~PauseDialogTest() override {
        // The engine and the settings outlive the fixture, so the recorder and any switch a test
        // has flipped are removed here.
        pond::AudioEngine::getInstance().setBackend(nullptr);
        forgetSwitches();
    }

    void SetUp() override {
        dialog = ui::PauseDialog::create();
        ASSERT_NE(dialog, nullptr);
        root = dialog->getOwner();
        dialog->setResultCallback(
            [this](ui::PauseDialog*, Result result) { results.push_back(result); });
        dialog->show(scene(), 2000);
        advance(0.25f); // grown in
    }

    static void forgetSwitches() {
        for (const char* key : {"SoundOn", "MusicOn"})
            pond::SettingsStore::getInstance().deleteValueForKey(key);
    }

    ui::Button* button(const char* name) const {
        return treeutils::Node::Find<ui::Button>(root.get(), name);
    }
    std::string text(const char* name) const {
        return static_cast<pond::Label*>(button(name)->getChildByName("text"))->getString();
    }
    // The key-focus buttons that are selected.
    std::vector<std::string> selected() const {
        std::vector<std::string> names;
        for (const char* name : kKeyOrder)
            if (button(name)->isSelected()) names.emplace_back(name);
        return names;
    }
    // Taps the middle of the button, turned from its own space into world space: a size of 50 by
    // 50 gives the local point {25, 25}.
    void tapOn(const char* name) {
        const pond::Node* node = button(name);
        const pond::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    }
    // Sends only the key going down, while key() from the base fixture sends the release as well.
    void press(Key code) { director().getEventDispatcher().dispatchKey(code, true); }
    // Each recorded call adds 1 only if it plays an effect and its file is the tap sound, so music
    // and other effects do not count.
    int taps() const {
        int n = 0;
        for (const pond::AudioCall& call : device->calls())
            n += call.op == pond::AudioCall::Op::PlayEffect &&
                 call.file.ends_with("/sfx/ui/tap.wav");
        return n;
    }
    bool onScreen() const { return root->getParent() != nullptr; }

    pond::RecordingAudioBackend* device = nullptr;
    ui::PauseDialog* dialog = nullptr;
    pond::RefPtr<pond::Node> root;
    std::vector<Result> results;
};

struct FocusCase {
    const char* what;
    std::vector<Key> keys;
    const char* expected;
    friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.what; }
};

class PauseDialogFocusTest : public PauseDialogTest,
                             public testing::WithParamInterface<FocusCase> {};

TEST_P(PauseDialogFocusTest, ArrowsMoveOneFocusThroughTheButtonsAndWrap) {
    for (Key key : GetParam().keys)
        press(key);
    // Comparing the whole list proves that exactly one button is selected, not just that the
    // expected one is.
    EXPECT_EQ(selected(), std::vector<std::string>{GetParam().expected});
    EXPECT_FALSE(button("close")->isSelected());
    EXPECT_TRUE(results.empty());
}

// Six Downs go music, sound, help, restart, exit and back to music. With nothing selected, Up
// lands on music as Down does, so the wrap to exit needs a Down first.
INSTANTIATE_TEST_SUITE_P(
    Moves, PauseDialogFocusTest,
    testing::Values(
        FocusCase{"first Down", {Key::Down}, "music"}, FocusCase{"first Up", {Key::Up}, "music"},
        FocusCase{"Down from exit wraps",
                  {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down},
                  "music"},
        FocusCase{"Up from music wraps", {Key::Down, Key::Up}, "exit"},
        FocusCase{"Down then Up goes back", {Key::Down, Key::Down, Key::Down, Key::Up}, "sound"}),
    casenames::ByMember(&FocusCase::what));

TEST_F(PauseDialogTest, EnterWithNothingSelectedDoesNothing) {
    press(Key::Enter);
    advance(0.25f);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(onScreen());
    EXPECT_TRUE(SoundPlayer::isSoundEnabled());
    EXPECT_TRUE(SoundPlayer::isMusicEnabled());
}

TEST_F(PauseDialogTest, TheSoundSwitchTogglesByEnterOrTouchAndTapsOnlyWhenTurnedOn) {
    EXPECT_EQ(text("sound"), l10n::tr("sound_on"));
    press(Key::Down);
    press(Key::Down); // on "sound"
    press(Key::Enter);
    EXPECT_FALSE(SoundPlayer::isSoundEnabled());
    EXPECT_EQ(text("sound"), l10n::tr("sound_off"));
    // The two moves and the switching off are silent; the tap sound comes only when the sound is
    // back on.
    EXPECT_EQ(taps(), 0);
    tapOn("sound");
    EXPECT_TRUE(SoundPlayer::isSoundEnabled());
    EXPECT_EQ(text("sound"), l10n::tr("sound_on"));
    EXPECT_EQ(taps(), 1);
    EXPECT_TRUE(SoundPlayer::isMusicEnabled());
    EXPECT_TRUE(onScreen());
    EXPECT_TRUE(results.empty());
}

TEST_F(PauseDialogTest, TheMusicSwitchTogglesAndALaterDialogShowsTheNewState) {
    tapOn("music");
    EXPECT_FALSE(SoundPlayer::isMusicEnabled());
    EXPECT_EQ(text("music"), l10n::tr("music_off"));
    // This dialog is not shown; its label alone must already reflect the switch. text() would
    // search the first dialog, so the label is looked up under the new one.
    ui::PauseDialog* later = ui::PauseDialog::create();
    ASSERT_NE(later, nullptr);
    const auto* label =
        treeutils::Node::Find<ui::Button>(later->getOwner(), "music")->getChildByName("text");
    EXPECT_EQ(static_cast<const pond::Label*>(label)->getString(), l10n::tr("music_off"));
}

TEST_F(PauseDialogTest, HelpShowsTheTutorialInPlaceOfTheWindowWhichComesBackAfter) {
    pond::Node* window = root->getChildByName("window");
    press(Key::Down);
    press(Key::Down);
    press(Key::Down); // on "help"
    press(Key::Enter);
    advanceFrames(30, 0.01f);
    // Found by its component instead of a name. The reference keeps the node alive after it leaves
    // the tree, for the parent check further down.
    const pond::RefPtr<pond::Node> tutorial(
        treeutils::Node::FindIf(root.get(), [](pond::Node* node) {
            return node->getComponent<ui::Tutorial>() != nullptr;
        }));
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(window->isVisible());

    key(Key::Back); // the tutorial hears it, not the dialog
    advanceFrames(30, 0.01f);
    key(Key::Back);
    advanceFrames(30, 0.01f); // page 2 gone, the window growing back
    EXPECT_EQ(tutorial->getParent(), nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window is visible before it has finished growing, so its scale and opacity are checked
    // only after another 0.3 s.
    advanceFrames(30, 0.01f);
    EXPECT_FLOAT_EQ(window->getScale(), 1.f);
    EXPECT_EQ(window->getOpacity(), 255);
    EXPECT_TRUE(onScreen());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(selected(), std::vector<std::string>{"help"});
}

enum class Input { Back, P, TapClose, TapRestart, TapExit, EnterOnExit };

struct ResultCase {
    const char* what;
    Input input;
    Result expected;
    friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.what; }
};

class PauseDialogResultTest : public PauseDialogTest,
                              public testing::WithParamInterface<ResultCase> {
protected:
    void give(Input input) {
        switch (input) {
        case Input::Back:
            key(Key::Back);
            break;
        case Input::P:
            key(Key::P);
            break;
        case Input::TapClose:
            tapOn("close");
            break;
        case Input::TapRestart:
            tapOn("restart");
            break;
        case Input::TapExit:
            tapOn("exit");
            break;
        case Input::EnterOnExit:
            press(Key::Up);
            press(Key::Up); // music, then round to exit
            press(Key::Enter);
            break;
        }
    }
};

TEST_P(PauseDialogResultTest, ReportsTheChoiceOnceAndGoes) {
    give(GetParam().input);
    // The test itself advances no time between the input and these checks, unlike the tests of the
    // dialogs that shrink before they go.
    EXPECT_EQ(results, std::vector<Result>{GetParam().expected});
    EXPECT_FALSE(onScreen());
    // The call can still be made because root holds the node that the dialog belongs to.
    dialog->close(Result::Exit); // a late second answer is not reported
    EXPECT_EQ(results.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PauseDialogResultTest,
    testing::Values(ResultCase{"Back", Input::Back, Result::Close},
                    ResultCase{"P", Input::P, Result::Close},
                    ResultCase{"close button", Input::TapClose, Result::Close},
                    ResultCase{"restart button", Input::TapRestart, Result::Restart},
                    ResultCase{"exit button", Input::TapExit, Result::Exit},
                    ResultCase{"Enter on exit", Input::EnterOnExit, Result::Exit}),
    casenames::ByMember(&ResultCase::what));

} // namespace
