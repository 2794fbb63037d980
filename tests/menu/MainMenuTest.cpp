/*
 * Drives the main menu through keys, taps and button calls, and checks what is on screen, which
 * sounds were played, whether a run was started and whether the game has ended. A test opens the
 * menu with visit(), sends input, and advances frames so that scene changes and fades take effect
 * before it looks. Profile values are written before the visit to see how the menu starts, or
 * after it to see the labels follow. The helpers search the menu's node tree afresh at each call,
 * because dialogs come and go during a test.
 */
#include "MenuFixture.h"

#include "scenes/NextScreen.h"
#include "testing/CaseNames.h"
#include "ui/Button.h"
#include "ui/CreditsDialog.h"
#include "ui/SettingsDialog.h"

#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Scene.h>
#include <pond/ui/LoadingBar.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

namespace {

using Selection = scenes::MainMenuController::MainMenuSelection;
using Key = pond::KeyCode;

class MainMenuTest : public testing::MenuFixture {
protected:
    // The fade layer is told from other colour layers by its depth, and only direct children of
    // the menu's root are searched.
    static const pond::Node* fadeLayer(const scenes::MainMenuController* menu) {
        for (const pond::Node* child : menu->getOwner()->getChildren()) {
            if (dynamic_cast<const pond::LayerColor*>(child) &&
                child->getLocalZOrder() == scenes::MainMenuController::kFadeDepth) {
                return child;
            }
        }
        return nullptr;
    }
    // The menu's dialog of that kind on screen, or null.
    template <class Dialog> static pond::Node* shown(const scenes::MainMenuController* menu) {
        // A dialog is recognised by the component on its node, so the node's name does not matter.
        for (pond::Node* child : menu->getOwner()->getChildren())
            if (child->getComponent<Dialog>()) return child;
        return nullptr;
    }
    // Black layers that darken some of the screen now: under a dialog there is to be one.
    static int shownDimLayers(const scenes::MainMenuController* menu) {
        // The whole tree is walked, so a dim layer that a dialog brings along below its own node
        // is counted too. The menu's fade layer drops out of the count while its opacity is 0.
        int shown = 0;
        treeutils::Node::Traverse(menu->getOwner(), [&shown](pond::Node* node) {
            const pond::Color3B& c = node->getColor();
            if (dynamic_cast<pond::LayerColor*>(node) && node->isVisible() &&
                node->getOpacity() > 0 && c.r == 0 && c.g == 0 && c.b == 0)
                ++shown;
        });
        return shown;
    }
    static ui::Button* settings(const scenes::MainMenuController* menu) {
        return treeutils::Node::Find<ui::Button>(menu->getOwner(), "settings");
    }
};

struct KeyCase {
    const char* what;
    std::vector<Key> keys;
    // The focus expected after the last key. P starts a run without moving it, so a run can go
    // with Settings here.
    Selection selection;
    long focusTaps; // "ui/tap2": the focus moved
    long taps;      // "ui/tap": the run started or the settings button was pressed
    bool runs;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.what;
}

class MenuKeysTest : public MainMenuTest, public testing::WithParamInterface<KeyCase> {};

// The focus runs along settings, the frog and the bag, and stops at either end. With nothing
// focused, Up and Right go to the frog, Left and Down to settings. Three Ups therefore reach the
// frog, then the bag, then stay there: two ui/tap2 sounds, not three.
TEST_P(MenuKeysTest, KeysMoveTheFocusAndActOnIt) {
    const KeyCase& c = GetParam();
    scenes::MainMenuController* menu = visit();
    ASSERT_NE(menu, nullptr);
    for (const Key k : c.keys)
        key(k);
    EXPECT_EQ(menu->getSelection(), c.selection);
    // Each highlight is compared with the selection both ways, so one that stays lit after the
    // focus has moved on fails as well.
    EXPECT_EQ(settings(menu)->isSelected(), c.selection == Selection::Settings);
    EXPECT_EQ(menu->getFrog()->getChildByName("glow")->isVisible(), c.selection == Selection::Play);
    EXPECT_EQ(played("ui/tap2"), c.focusTaps);
    EXPECT_EQ(played("ui/tap"), c.taps);
    // A started run takes over the screen with the next frame, so a frame of zero length is
    // stepped before looking.
    advance(0.f);
    EXPECT_EQ(runIsShown(), c.runs);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, MenuKeysTest, testing::Values(
    KeyCase{"Enter with nothing focused does nothing", {Key::Enter}, Selection::None, 0, 0, false},
    KeyCase{"the same arrow at the end moves the focus once", {Key::Left, Key::Left}, Selection::Settings, 1, 0, false},
    KeyCase{"right of the frog is the bag and Enter opens the shop", {Key::Right, Key::Right, Key::Enter},
            Selection::Shop, 2, 1, false},
    KeyCase{"the bag is the last", {Key::Up, Key::Up, Key::Up}, Selection::Shop, 2, 0, false},
    KeyCase{"up focuses the frog and Enter plays", {Key::Up, Key::Enter}, Selection::Play, 1, 1, true},
    KeyCase{"left focuses settings and Enter presses it", {Key::Left, Key::Enter}, Selection::Settings, 1, 1, false},
    KeyCase{"the arrows go along the three", {Key::Down, Key::Up, Key::Right, Key::Left, Key::Down},
            Selection::Settings, 5, 0, false},
    KeyCase{"P plays wherever the focus is", {Key::Down, Key::P}, Selection::Settings, 1, 1, true}),
    casenames::ByMember(&KeyCase::what));
// clang-format on

TEST_F(MainMenuTest, TapOnTheFrogStartsOneRunEvenWhenAskedTwice) {
    const scenes::MainMenuController* menu = visit();
    ASSERT_NE(menu, nullptr);
    tap(menu->getFrog()->getPosition() + pond::Vec2{0.f, 100.f});
    key(Key::P); // before the run's scene takes over
    advance(0.f);
    EXPECT_TRUE(runIsShown());
    // One sound for two requests shows that the second, sent before the scene changed, was
    // dropped.
    EXPECT_EQ(played("ui/tap"), 1);
}

struct QuitCase {
    const char* what;
    // The key that answers the question; it is not pressed when button is set.
    Key answer;
    bool ends;
    const char* button = nullptr; // answered by clicking this button of the box instead
};

void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.what;
}

class QuitQuestionTest : public MainMenuTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(QuitQuestionTest, BackAsksBeforeTheGameEnds) {
    const QuitCase& c = GetParam();
    const scenes::MainMenuController* menu = visit();
    ASSERT_NE(menu, nullptr);
    key(Key::Back);
    ASSERT_NE(openMessage(menu), nullptr);
    frames(12); // halfway through the 0.2 s fade
    EXPECT_GT(fadeLayer(menu)->getOpacity(), 30);
    EXPECT_LT(fadeLayer(menu)->getOpacity(), 66);
    EXPECT_EQ(shownDimLayers(menu), 1) << "the box darkens the menu a second time";
    // This makes 30 frames since the question opened, past the end of the fade, so the opacity
    // must now be exact.
    frames(18);
    EXPECT_EQ(fadeLayer(menu)->getOpacity(), scenes::MainMenuController::kDimOpacity);
    if (c.button) {
        // The search starts at the box's own node, so a button of the same name elsewhere in the
        // menu cannot be picked.
        auto* answer = treeutils::Node::Find<ui::Button>(openMessage(menu)->getOwner(), c.button);
        ASSERT_NE(answer, nullptr);
        EXPECT_TRUE(answer->isVisible());
        // The button's click handler is called directly, so the case does not depend on where the
        // button lies on screen.
        answer->clicked(answer);
    } else {
        key(c.answer); // the box hears it first: Back closes it and reaches the menu no more
    }
    frames(60);
    EXPECT_EQ(director().isEnded(), c.ends);
    // The checks below are for answers that keep the game: the box is gone, the dimming has faded
    // out and the same menu is still running.
    if (c.ends) return;
    EXPECT_EQ(openMessage(menu), nullptr);
    EXPECT_EQ(fadeLayer(menu)->getOpacity(), 0);
    EXPECT_EQ(director().getRunningScene(), menu->getOwner());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuitQuestionTest,
    testing::Values(QuitCase{"Back closes the question and keeps the game", Key::Back, false},
                    QuitCase{"Enter confirms and ends the game", Key::Enter, true},
                    QuitCase{"No closes the question and keeps the game", Key::Back, false, "cancel"},
                    QuitCase{"Yes ends the game", Key::Enter, true, "ok"}),
    casenames::ByMember(&QuitCase::what));

TEST_F(MainMenuTest, SettingsOpenOverTheDimmedMenuAndALanguageStepRetitlesIt) {
    const scenes::MainMenuController* menu = visit();
    ASSERT_NE(menu, nullptr);
    const auto openSettings = [menu]() -> pond::Node* {
        for (pond::Node* child : menu->getOwner()->getChildren())
            if (child->getComponent<ui::SettingsDialog>()) return child;
        return nullptr;
    };
    key(Key::Left);
    key(Key::Enter);
    pond::Node* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), scenes::MainMenuController::kSettingsDepth);
    frames(30);
    EXPECT_EQ(fadeLayer(menu)->getOpacity(), scenes::MainMenuController::kDimOpacity);
    // One step of this button leads to German. The title on the menu behind the open dialog has to
    // change at once, as no frame is stepped before the check.
    treeutils::Node::Find<ui::Button>(settings, "language")->touchEnded(nullptr);
    EXPECT_EQ(treeutils::Node::Find<pond::Label>(menu->getOwner(), "bestScoreTitle")->getString(),
              "Bestwert");
    key(Key::Back); // the settings hear it first: no quit question behind them
    frames(30);
    EXPECT_EQ(openSettings(), nullptr);
    EXPECT_EQ(openMessage(menu), nullptr);
    EXPECT_EQ(fadeLayer(menu)->getOpacity(), 0);
    // The language step leaves a choice in the store; it is removed so that it cannot carry over
    // into a later test.
    store().deleteValueForKey(game::kLanguageStoreKey);
}

TEST_F(MainMenuTest, TheCreditsReplaceTheSettingsWhichComeBackWhenTheyCloseWhileTheMenuStaysDim) {
    const scenes::MainMenuController* menu = visit();
    ASSERT_NE(menu, nullptr);
    key(Key::Left);
    key(Key::Enter);
    pond::Node* settings = shown<ui::SettingsDialog>(menu);
    ASSERT_NE(settings, nullptr);
    treeutils::Node::Find<ui::Button>(settings, "credits")->touchEnded(nullptr);
    frames(30);
    pond::Node* credits = shown<ui::CreditsDialog>(menu);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->getLocalZOrder(), scenes::MainMenuController::kSettingsDepth);
    // The settings give way to the credits instead of staying open beneath them, though both use
    // the same depth.
    EXPECT_EQ(shown<ui::SettingsDialog>(menu), nullptr);
    EXPECT_EQ(fadeLayer(menu)->getOpacity(), scenes::MainMenuController::kDimOpacity);

    // This Back is for the credits alone. It brings the settings back, so the menu must neither
    // brighten nor ask about quitting.
    key(Key::Back);
    frames(30);
    EXPECT_EQ(shown<ui::CreditsDialog>(menu), nullptr);
    EXPECT_NE(shown<ui::SettingsDialog>(menu), nullptr);
    EXPECT_EQ(fadeLayer(menu)->getOpacity(), scenes::MainMenuController::kDimOpacity);
    EXPECT_EQ(shownDimLayers(menu), 1);
}

TEST_F(MainMenuTest, DisplaysFollowProfileWritesOfTheirOwnKeys) {
    const scenes::MainMenuController* menu = visit();
    ASSERT_NE(menu, nullptr);
    game::Profile& profile = game::Profile::instance();
    profile.setValue<int>(game::Profile::FrogbucksKey, 1234);
    EXPECT_EQ(text(menu, "frogbucks"), "1234");

    // Another key's write leaves the balance as shown, even though the map now holds another.
    pond::ValueMap values = profile.getValues();
    // replaceValues tells no listener, so the label is now out of date. A display that reread its
    // value on another key's write would show 99 below.
    values[game::Profile::FrogbucksKey] = pond::Value(99);
    profile.replaceValues(values);
    profile.setValue<int>(game::Profile::BestDistanceKey, 7);
    EXPECT_EQ(text(menu, "frogbucks"), "1234");

    // Read from the configuration, so a retuned threshold needs no change here. The division by 4
    // drops any remainder, which can leave the bar slightly under 25 percent; the tolerance allows
    // for that.
    const int threshold =
        game::GameplayConfig::Get<pond::ValueVector>("experiences").front().asInt();
    profile.setValue<int>(game::Profile::ExperienceKey, threshold / 4);
    EXPECT_EQ(text(menu, "experience"),
              std::to_string(threshold / 4) + " / " + std::to_string(threshold));
    const auto* bar = treeutils::Node::Find<pond::ui::LoadingBar>(menu->getOwner(), "rank_bar");
    EXPECT_NEAR(bar->getPercent(), 25.f, 0.1f);

    // The labels have to follow the language notice without a new visit. The last check is needed
    // because the two before it would also pass if the language had not changed at all.
    l10n::LocalizationManager::instance().load(l10n::Language::German, false);
    EXPECT_EQ(text(menu, "tapToStart"), l10n::tr("tap_to_start"));
    EXPECT_EQ(text(menu, "rank"), l10n::tr("rank_1"));
    EXPECT_NE(text(menu, "tapToStart"), "Tap the frog to play!");
}

// Experience stored past the first thresholds at the first rank (an older save, or lowered
// thresholds) shows the rank it reaches and what is left of it, never more than a rank holds.
TEST_F(MainMenuTest, ExperiencePastTheThresholdsOfItsRankShowsTheRankItReaches) {
    // Written before the visit, since it is the menu's first reading of the profile that matters
    // here.
    game::Profile& profile = game::Profile::instance();
    profile.setValue<int>(game::Profile::RankKey, 0);
    profile.setValue<int>(game::Profile::ExperienceKey, 5000);
    const scenes::MainMenuController* menu = visit();
    ASSERT_NE(menu, nullptr);
    const pond::ValueVector thresholds =
        game::GameplayConfig::Get<pond::ValueVector>("experiences");
    // Works out the expected rank by paying for one rank after another. With thresholds of 1000,
    // 2000 and 4000, for example, 5000 leaves 4000, then 2000, which does not cover 4000: rank is
    // 2, and the menu shows the text rank_3 and "2000 / 4000". Meeting a threshold exactly moves
    // up a rank with 0 left.
    int rank = 0;
    int left = 5000;
    while (left >= thresholds[static_cast<std::size_t>(rank)].asInt())
        left -= thresholds[static_cast<std::size_t>(rank++)].asInt();
    // If the first threshold were above 5000, no rank would be passed and the checks below would
    // prove nothing.
    ASSERT_GT(rank, 0);
    EXPECT_EQ(text(menu, "rank"), l10n::tr(("rank_" + std::to_string(rank + 1)).c_str()));
    EXPECT_EQ(text(menu, "experience"),
              std::to_string(left) + " / " +
                  std::to_string(thresholds[static_cast<std::size_t>(rank)].asInt()));
}

TEST_F(MainMenuTest, ThePlayersRankNamesThePanelFillsItsBarAndDressesTheFrog) {
    game::Profile& profile = game::Profile::instance();
    // Ranks count from 0 in the profile and from 1 in texts and file names: a stored 3 goes with
    // threshold [3], the text rank_4 and the sheet mm_char_04.
    profile.setValue<int>(game::Profile::RankKey, 3);
    profile.setValue<int>(game::Profile::ExperienceKey, 200);
    const scenes::MainMenuController* menu = visit();
    ASSERT_NE(menu, nullptr);
    const int threshold = game::GameplayConfig::Get<pond::ValueVector>("experiences")[3].asInt();
    EXPECT_EQ(text(menu, "rank"), l10n::tr("rank_4"));
    EXPECT_EQ(text(menu, "experience"), "200 / " + std::to_string(threshold));
    // The fourth rank's frog is the one sheet of menu frog frames in the cache.
    pond::SpriteFrameCache& frames = pond::SpriteFrameCache::getInstance();
    ASSERT_NE(frames.getSpriteFrameByName("mm_00000.png"), nullptr);
    // The frame's name does not tell which sheet it came from. That it vanishes together with this
    // sheet does.
    frames.removeSpriteFramesFromFile("mm_char_04.plist");
    EXPECT_EQ(frames.getSpriteFrameByName("mm_00000.png"), nullptr);
}

// There is no value to compare at the end: the test passes if the writes after the menu is gone
// run without touching freed memory. The scene has to be released first, or the listeners would
// still have live labels to write to.
TEST_F(MainMenuTest, AGoneMenuHearsNoMoreProfileOrLanguageChanges) {
    ASSERT_NE(visit(), nullptr);
    director().replaceScene(pond::Scene::create());
    advance(0.f); // the menu's scene is released at the end of the frame
    // A listener left behind would write into freed labels here (the sanitizers tell).
    game::Profile::instance().setValue<int>(game::Profile::FrogbucksKey, 5);
    game::Profile::instance().setValue<int>(game::Profile::ExperienceKey, 5);
    l10n::LocalizationManager::instance().load(l10n::Language::French, false);
    SUCCEED();
}

TEST_F(MainMenuTest, BestScoreFallsIntoPlace) {
    // Set before the visit, so the sign already carries this score when it starts to fall.
    game::Profile::instance().setValue<int>(game::Profile::BestScoreKey, 4321);
    const scenes::MainMenuController* menu = visit();
    ASSERT_NE(menu, nullptr);
    const pond::Node* container = menu->getOwner()->getChildByName("bestScoreContainer");
    const float top = menu->getOwner()->getContentSize().height;
    const float height = container->getContentSize().height;
    EXPECT_FLOAT_EQ(container->getPositionY(), top); // hung just above the screen
    EXPECT_FLOAT_EQ(container->getRotation(), 1.f);
    // The sign is only checked to have left its starting place here, as it may still be moving.
    // After 130 frames in all it must rest exactly its own height lower, with its tilt of 1 degree
    // gone.
    frames(60);
    EXPECT_LT(container->getPositionY(), top);
    frames(70);
    EXPECT_NEAR(container->getPositionY(), top - height, 0.01f);
    EXPECT_NEAR(container->getRotation(), 0.f, 1e-4f);
    EXPECT_EQ(text(menu, "bestScore"), "4321");
    EXPECT_EQ(played("best_score_fall"), 1);
}

struct BrokenCase {
    const char* what;
    const char* document;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.what;
}

class BrokenMenuDocumentTest : public MainMenuTest, public testing::WithParamInterface<BrokenCase> {
protected:
    ~BrokenMenuDocumentTest() override {
        // The overload with an error code does not throw when the folder cannot be removed; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
    // The process id gives each test process a folder of its own, so parallel runs cannot
    // overwrite each other's document.
    static std::filesystem::path folder() {
        return std::filesystem::temp_directory_path() /
               ("dorvanel-menu-" + std::to_string(::getpid()));
    }
};

TEST_P(BrokenMenuDocumentTest, GivesNoMenuAndNoCrash) {
    std::filesystem::create_directories(folder());
    std::ofstream(folder() / scenes::MainMenuController::kDocument) << GetParam().document;
    // The temporary folder comes first, so its broken document is found before the one in the
    // game's data. The other two paths stay in the list so that the remaining resources can still
    // be found.
    pond::FileUtils::getInstance().setSearchPaths({folder().string(), "data", "textures/sd"});
    EXPECT_EQ(scenes::CreateMainMenuScene(), nullptr);
}

// The cases fail at different points: the text does not parse, the root parses but has the wrong
// type, and the root is a scene but lacks the nodes the menu needs.
INSTANTIATE_TEST_SUITE_P(Documents, BrokenMenuDocumentTest,
                         testing::Values(BrokenCase{"not JSON", "{\"__class\": "},
                                         BrokenCase{"a root that is no scene",
                                                    R"({"__class": "pond::Node"})"},
                                         BrokenCase{"a scene without the menu's nodes",
                                                    R"({"__class": "pond::Scene"})"}),
                         casenames::ByMember(&BrokenCase::what));

} // namespace
