/*
 * Opens the credits dialog over a running scene and checks its text, its automatic scrolling and
 * the ways to close it. The fixture writes a small string table to a temporary folder that is
 * searched before the game's assets, then reloads the localization so the dialog picks it up.
 * Tests that need another text or document write it before calling open(), which shows the dialog
 * and keeps its root node for the lookups. Frames are stepped by hand, so the timing is exact and
 * needs no waiting.
 */
#include "ui/CreditsDialog.h"
#include "base/TreeUtils.h"
#include "l10n/LocalizationManager.h"
#include "testing/CaseNames.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"
#include "ui/Button.h"

#include <pond/platform/Application.h>
#include <pond/platform/FileUtils.h>
#include <pond/render/Label.h>
#include <pond/ui/ScrollView.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The running application whose version the credits show.
class Version14 : public pond::Application {
public:
    // This is the value that {version} turns into in the expected texts.
    Version14() { setVersion("1.4"); }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The game's assets with files of the test's own in front of them: a credits text in the
// English table, and a document when a test gives one. Version 1.4 of the application; there is
// no Java side, so the build is 1.
class CreditsDialogTest : public testing::SceneFixture {
protected:
    // The first matching folder wins, so the table written here hides the game's own. The paths
    // must be in place before useCreditsText, which reloads the table through them.
    CreditsDialogTest() {
        pond::FileUtils::getInstance().setResourceRoot(testing::AssetsDir().string());
        pond::FileUtils::getInstance().setSearchPaths({ownDir().string(), "data", "textures/sd"});
        useCreditsText("Made by frogs\n{version}\nThanks");
    }
    // The search paths are restored before the reload, so that English is read from the game's
    // table again and later tests do not see this one's text.
    ~CreditsDialogTest() override {
        std::error_code ignored;
        fs::remove_all(ownDir(), ignored);
        pond::FileUtils::getInstance().setSearchPaths({"data", "textures/sd"});
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
    }

    // The process id keeps test programs running side by side apart. Tests within one process
    // share the folder, which is why the destructor removes it.
    static fs::path ownDir() {
        return fs::temp_directory_path() / ("dorvanel-credits-" + std::to_string(::getpid()));
    }
    // An ofstream does not create missing folders, so they are made first. The temporary stream
    // closes at the end of its statement, so the file is complete when a caller loads it.
    static void write(const fs::path& name, const std::string& text) {
        fs::create_directories((ownDir() / name).parent_path());
        std::ofstream(ownDir() / name) << text;
    }
    // JSON strings cannot hold a raw newline, so each becomes a backslash and an n. Nothing else
    // is escaped: the text must not contain quotes or backslashes.
    static void useCreditsText(const std::string& text) {
        std::string escaped;
        for (const char c : text)
            escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
        write("l10n/en/strings.json", "{\"credits_text\": \"" + escaped + "\"}");
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
    }

    // Shown on the scene as the menu shows it, grown in.
    bool open() {
        dialog = ui::CreditsDialog::create();
        if (dialog == nullptr) return false;
        root = dialog->getOwner();
        dialog->setCloseCallback([this](ui::CreditsDialog*) { ++closed; });
        dialog->show(scene(), 10000);
        // These 0.25 s count towards the dialog's open time in the scrolling tests.
        advance(0.25f);
        return true;
    }
    pond::ui::ScrollView* scroll() const {
        return treeutils::Node::Find<pond::ui::ScrollView>(root.get(), "scroll");
    }
    std::string text() const {
        return treeutils::Node::Find<pond::Label>(root.get(), "text")->getString();
    }
    // With a view 200 high and a text 1000 high, the container sits at y = -800 at the top, giving
    // -800 + 1000 - 200 = 0, and at y = 0 at the end, giving 800.
    float shownFromTop() const { // how far the text has moved up in the view
        const pond::ui::ScrollView* view = scroll();
        return view->getInnerContainerPosition().y + view->getInnerContainerSize().height -
               view->getContentSize().height;
    }
    bool onScreen() const { return root->getParent() != nullptr; }

    // Being a member, it exists before the constructor's body runs and until after the
    // destructor's, so the version is there for the whole test.
    Version14 application;
    ui::CreditsDialog* dialog = nullptr;
    // Holds the node tree after closing takes it off the scene, so onScreen() can still ask for
    // its parent.
    pond::RefPtr<pond::Node> root;
    int closed = 0;
};

struct TextCase {
    const char* what;
    const char* credits;
    const char* shown;
};

class CreditsTextTest : public CreditsDialogTest, public testing::WithParamInterface<TextCase> {};

TEST_P(CreditsTextTest, TheVersionGoesWhereTheTextAsksForIt) {
    useCreditsText(GetParam().credits);
    ASSERT_TRUE(open());
    EXPECT_EQ(text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, CreditsTextTest,
                         testing::Values(TextCase{"with the version",
                                                  "Made by frogs\n{version}\nThanks",
                                                  "Made by frogs\n1.4\nThanks"},
                                         TextCase{"without it", "Made by frogs", "Made by frogs"},
                                         TextCase{"with a broken field, as it stands",
                                                  "Made by {frogs", "Made by {frogs"}),
                         casenames::ByMember(&TextCase::what));

// The blank lines make the text taller than the view, without which there would be nothing to
// scroll.
constexpr const char* kTallText = "Made by frogs\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"
                                  "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n{version}";

TEST_F(CreditsDialogTest, TheTextScrollsDownByItselfAfterTwoSecondsToTheEnd) {
    useCreditsText(kTallText);
    ASSERT_TRUE(open());
    ASSERT_GT(scroll()->getInnerContainerSize().height, scroll()->getContentSize().height);
    // With the 0.25 s from open() this comes to 1.95 s.
    advanceFrames(17, 0.1f); // just under 2 s open
    EXPECT_FLOAT_EQ(shownFromTop(), 0.f);
    advanceFrames(30, 0.1f);
    EXPECT_GT(shownFromTop(), 0.f);
    // By now about 25 s have passed, enough for the scrolling to reach the end and stop there.
    advanceFrames(200, 0.1f);
    EXPECT_FLOAT_EQ(scroll()->getInnerContainerPosition().y, 0.f); // its end in view
}

TEST_F(CreditsDialogTest, ATouchWithinTwoSecondsKeepsTheTextWhereItIs) {
    useCreditsText(kTallText);
    ASSERT_TRUE(open());
    advance(1.f);
    const pond::Size size = scroll()->getContentSize();
    // The touch comes 1.25 s after opening, in the middle of the view. The 5 s that follow run
    // well past the two-second mark, so a scroll that was only postponed briefly would show.
    tap(scroll()->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    advanceFrames(50, 0.1f);
    EXPECT_FLOAT_EQ(shownFromTop(), 0.f);
    EXPECT_TRUE(onScreen());
}

TEST_F(CreditsDialogTest, TheCloseButtonAndBackCloseItOnce) {
    ASSERT_TRUE(open());
    auto* close = treeutils::Node::Find<ui::Button>(root.get(), "close");
    // Raises the button's delegate directly, without a touch. The close() further down finds the
    // dialog already closed and must not call the callback again.
    close->clicked(close);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(onScreen());
    dialog->close();
    EXPECT_EQ(closed, 1);
}

TEST_F(CreditsDialogTest, WithoutACloseButtonBackStillClosesIt) {
    write("data/credits_dialog.json", R"({"__class": "pond::Node", "children": [
      {"__class": "pond::Node", "name": "window", "children": [
        {"__class": "pond::ui::ScrollView", "name": "scroll",
         "contentSize": {"width": 400, "height": 200},
         "children": [{"__class": "pond::Label", "name": "text"}]}]}]})");
    // The replacement document lies in a data folder inside the test's own, so that folder has to
    // come first to hide the game's document. The test's own folder stays in the list for its
    // string table.
    pond::FileUtils::getInstance().setSearchPaths(
        {(ownDir() / "data").string(), ownDir().string(), "data", "textures/sd"});
    ASSERT_TRUE(open());
    key(pond::KeyCode::P); // other keys do nothing
    EXPECT_TRUE(onScreen());
    // key() sends both a press and a release, and the pair must close the dialog just once.
    key(pond::KeyCode::Back);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(onScreen());
}

} // namespace
