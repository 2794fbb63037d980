#include "app/GameEntry.h"
#include "documents/SceneDocument.h"
#include "ui/DocumentClasses.h"
#include "game/AchievementsManager.h"
#include "game/Profile.h"
#include "game/ProfileStorage.h"
#include "l10n/LocalizationManager.h"
#include "scenes/SplashScreen.h"
#include "testing/GameAssets.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/platform/Application.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Sprite.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using l10n::Language;

// A fresh install: an empty in-memory store, an empty profile, English loaded, no running scene,
// and the build's assets as the resource root. launch() runs the game's own launch handler.
class LaunchTest : public testing::Test {
protected:
    void SetUp() override {
        ui::RegisterDocumentClasses();
        pond::FileUtils::getInstance().setResourceRoot(testing::AssetsDir().string());
        reset();
        director().setFrameSize({1136.f, 640.f});
    }

    void TearDown() override {
        reset();
        pond::FileUtils::getInstance().setResourceRoot("");
    }

    static void reset() {
        pond::Director::getInstance().reset();
        pond::AutoreleasePool::current().drain();
        pond::SettingsStore::getInstance().close();
        game::Profile::instance().replaceValues({});
        game::AchievementsManager::instance().setUnlockedAchievements({});
        game::AchievementsManager::instance().setHighscores({});
        pond::Application::setLanguageOverride("");
        l10n::LocalizationManager::instance().load(Language::English, true);
    }

    static pond::Director& director() { return pond::Director::getInstance(); }
    static pond::SettingsStore& store() { return pond::SettingsStore::getInstance(); }
    static int frogbucks() {
        return game::Profile::instance().getValue<int>(game::Profile::FrogbucksKey, -1);
    }

    static bool launch() { return app::GetApplication()->applicationDidFinishLaunching(); }
};

TEST_F(LaunchTest, FirstLaunchOnAGermanDeviceLoadsGermanAndGrantsTheRewardOnce) {
    pond::Application::setLanguageOverride("de");
    ASSERT_TRUE(launch());
    EXPECT_EQ(l10n::LocalizationManager::instance().getCurrentLanguage(), Language::German);
    EXPECT_EQ(l10n::tr("cancel"), "Abbrechen"); // the German table was read
    EXPECT_EQ(frogbucks(), 5000);
    EXPECT_EQ(store().getStringForKey(game::kProfileStoreKey), R"({"frogbucks":5000.0})");
    EXPECT_TRUE(store().getBoolForKey(game::kFirstLaunchRewardStoreKey));
    EXPECT_TRUE(
        store().getStringForKey(game::kLanguageStoreKey).empty()); // the device's, not stored

    // The next start of the same installation: the profile comes back from the store, and the
    // reward is not paid again, even though the profile in memory was lost.
    director().reset();
    game::Profile::instance().replaceValues({});
    ASSERT_TRUE(launch());
    EXPECT_EQ(frogbucks(), 5000);
    EXPECT_EQ(store().getStringForKey(game::kProfileStoreKey), R"({"frogbucks":5000.0})");
}

// Achievements and highscores come back from the store at launch, and from then on every change
// is stored at once.
TEST_F(LaunchTest, RestoresAchievementsAndHighscoresAndKeepsTheirChanges) {
    store().setStringForKey(game::kAchievementsStoreKey, R"(["rank_1"])");
    store().setStringForKey(game::kHighscoresStoreKey, R"({"best_score":300})");
    ASSERT_TRUE(launch());
    game::AchievementsManager& manager = game::AchievementsManager::instance();
    EXPECT_EQ(manager.getUnlockedAchievements(), std::set<std::string>{"rank_1"});
    EXPECT_EQ(manager.getHighscores().at("best_score"), 300);
    manager.unlockAchievement("rank_2");
    manager.reportHighscore("best_score", 250);
    EXPECT_EQ(store().getStringForKey(game::kAchievementsStoreKey), R"(["rank_1","rank_2"])");
    EXPECT_EQ(store().getStringForKey(game::kHighscoresStoreKey), R"({"best_score":300})");
}

struct LanguageCase {
    const char* device;
    const char* stored; // "lang" in the store; empty: never chosen
    Language expected;
    const char* cancel; // the loaded table's word for "cancel"
};

class LaunchLanguageTest : public LaunchTest, public testing::WithParamInterface<LanguageCase> {};

// The language comes from the store when one was chosen, else from the device; Simplified
// Chinese and unknown codes start in English. The load is forced, so listeners hear it even when
// the language is the one already loaded.
TEST_P(LaunchLanguageTest, PicksTheLanguageAndAlwaysLoadsIt) {
    const LanguageCase& c = GetParam();
    pond::Application::setLanguageOverride(c.device);
    if (*c.stored != '\0') store().setStringForKey(game::kLanguageStoreKey, c.stored);
    int heard = 0;
    Language last = Language::ChineseSimplified;
    const int id = l10n::LocalizationManager::instance() += [&](Language language) {
        ++heard;
        last = language;
    };
    const bool launched = launch();
    l10n::LocalizationManager::instance() -= id;
    ASSERT_TRUE(launched);
    EXPECT_EQ(l10n::LocalizationManager::instance().getCurrentLanguage(), c.expected);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(last, c.expected);
    EXPECT_EQ(l10n::tr("cancel"), c.cancel);
}

INSTANTIATE_TEST_SUITE_P(Codes, LaunchLanguageTest,
                         testing::Values(LanguageCase{"de", "", Language::German, "Abbrechen"},
                                         LanguageCase{"zh", "", Language::English, "Cancel"},
                                         LanguageCase{"en", "", Language::English, "Cancel"},
                                         LanguageCase{"de", "zh-Hans", Language::English, "Cancel"},
                                         LanguageCase{"de", "fr", Language::French, "Annuler"},
                                         LanguageCase{"zh", "ru", Language::Russian, "Отмена"},
                                         LanguageCase{"fr", "xx", Language::English, "Cancel"}),
                         [](const testing::TestParamInfo<LanguageCase>& info) {
                             std::string name = std::string("device_") + info.param.device +
                                                "_stored_" +
                                                (*info.param.stored ? info.param.stored : "none");
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The splash shows for exactly one second, then the next screen is made and faded in over 0.4 s;
// the splash fills the window at the fixed design width.
TEST_F(LaunchTest, SplashHandsOverAfterOneSecondThroughAFadeOfPointFourSeconds) {
    director().setFrameSize({2000.f, 1000.f});
    ASSERT_TRUE(launch());
    pond::Scene* splash = director().getRunningScene();
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(splash->getComponent<scenes::SplashScreen>(), nullptr);
    EXPECT_FLOAT_EQ(splash->getContentSize().width, 1136.f);
    EXPECT_FLOAT_EQ(splash->getContentSize().height, 568.f);

    director().mainLoop(0.99f);
    EXPECT_FALSE(director().isInTransition()) << "the next screen was made before one second";
    EXPECT_EQ(director().getRunningScene(), splash);
    director().mainLoop(0.01f);
    ASSERT_TRUE(director().isInTransition()) << "no next screen at one second";

    director().mainLoop(0.38f);
    EXPECT_EQ(director().getRunningScene(), splash);
    director().mainLoop(0.03f);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_NE(director().getRunningScene(), splash);
}

// The splash at every window shape: the sky covers the window, the islands its whole bottom edge,
// the logo and frogs stand whole inside it, and no picture is drawn larger than it was drawn.
class SplashShapeTest : public LaunchTest, public testing::WithParamInterface<pond::Size> {};

TEST_P(SplashShapeTest, FillsTheWindowAndKeepsTheLogoAndFrogsWhole) {
    director().setFrameSize(GetParam());
    ASSERT_TRUE(launch());
    pond::Scene* splash = director().getRunningScene();
    ASSERT_NE(splash, nullptr);
    const pond::Size window = director().getWinSize();
    const float pixelsPerUnit = GetParam().width / window.width;
    const auto box = [](const pond::Node* node) {
        const pond::Size size = node->getContentSize();
        const pond::Vec2 a = node->convertToWorldSpace({0.f, 0.f});
        const pond::Vec2 b = node->convertToWorldSpace({size.width, size.height});
        return pond::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    const pond::Node* stage = splash->getChildByName("stage");
    ASSERT_NE(stage, nullptr);
    const pond::Rect sky = box(stage->getChildByName("sky"));
    EXPECT_LE(sky.getMinX(), 0.f);
    EXPECT_LE(sky.getMinY(), 0.f);
    EXPECT_GE(sky.getMaxX(), window.width);
    EXPECT_GE(sky.getMaxY(), window.height);
    const pond::Node* hero = stage->getChildByName("hero");
    const pond::Rect whole = box(hero);
    EXPECT_GE(whole.getMinX(), -0.5f);
    EXPECT_GE(whole.getMinY(), -0.5f);
    EXPECT_LE(whole.getMaxX(), window.width + 0.5f);
    EXPECT_LE(whole.getMaxY(), window.height + 0.5f);
    float groundLeft = window.width, groundRight = 0.f;
    for (const pond::Node* child : stage->getChildren()) {
        const auto* sprite = dynamic_cast<const pond::Sprite*>(child);
        if (sprite == nullptr || child == stage->getChildByName("sky")) continue;
        const pond::Rect drawn = box(child);
        const float texels = sprite->getContentSize().width;
        EXPECT_LE(drawn.size.width * pixelsPerUnit, texels * 1.01f)
            << child->getName() << " is drawn larger than its picture";
        if (child == hero) continue;
        EXPECT_LE(drawn.getMinY(), 0.f);
        groundLeft = std::min(groundLeft, drawn.getMinX());
        groundRight = std::max(groundRight, drawn.getMaxX());
    }
    EXPECT_LE(groundLeft, 0.f);
    EXPECT_GE(groundRight, window.width);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SplashShapeTest,
                         testing::Values(pond::Size{1024.f, 768.f}, pond::Size{1136.f, 640.f},
                                         pond::Size{2560.f, 1080.f}, pond::Size{2000.f, 500.f}),
                         [](const testing::TestParamInfo<pond::Size>& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

// Documents and images are looked up in "data" first, then in "textures/sd".
TEST_F(LaunchTest, SearchFindsADocumentUnderDataBeforeTexturesSd) {
    ASSERT_TRUE(launch());
    const std::filesystem::path root =
        std::filesystem::path(testing::TempDir()) / ("launch_search_" + std::to_string(getpid()));
    const auto write = [&](const std::string& folder, const std::string& file,
                           const std::string& name) {
        std::filesystem::create_directories(root / folder);
        std::ofstream(root / folder / file)
            << R"({"__class": "pond::Node", "name": ")" << name << "\"}";
    };
    write("data", "both.json", "from data");
    write("textures/sd", "both.json", "from textures");
    write("textures/sd", "second.json", "second from textures");
    pond::FileUtils::getInstance().setResourceRoot(root.string());

    pond::Node* both = serialization::LoadSceneDocument("both.json");
    pond::Node* second = serialization::LoadSceneDocument("second.json");
    ASSERT_NE(both, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(both->getName(), "from data");
    EXPECT_EQ(second->getName(), "second from textures");
    std::filesystem::remove_all(root);
}

} // namespace
