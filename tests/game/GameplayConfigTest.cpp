/*
 * Loads small JSON texts as the game's configuration and checks typed look-ups, the static copies
 * and unusable input. Every test goes through loadText(), which writes the file, loads it and
 * deletes it again, so the look-ups afterwards depend on the table in memory. That table belongs
 * to a singleton and is replaced by the next load.
 */
#include "game/GameplayConfig.h"

#include <pond/platform/FileUtils.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using game::GameplayConfig;

// Points the file utility at a folder holding one "gameplay_config.json" with the given text.
class GameplayConfigTest : public testing::Test {
protected:
    void loadText(const std::string& text) {
        // The process id keeps test processes running at the same time out of each other's folder.
        const auto dir = std::filesystem::temp_directory_path() /
                         ("dorvanel-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // load() reads it.
        std::ofstream(dir / "gameplay_config.json") << text;
        pond::FileUtils::getInstance().setResourceRoot(dir.string());
        pond::FileUtils::getInstance().setSearchPaths({""});
        GameplayConfig::getInstance().load();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(GameplayConfigTest, TypedLookUpsConvertTheStoredValues) {
    loadText(R"({"reviveTime": 7.9, "gravity": -3.5, "worlds": [1000, 2000],
                 "clocksSegments": [{"distance": 500, "count": 2}], "name": "x",
                 "reviveTime": 8.9})");
    EXPECT_EQ(GameplayConfig::Get<int>("reviveTime"), 8);     // the later duplicate wins, truncated
    EXPECT_FLOAT_EQ(GameplayConfig::Get<float>("reviveTime"), 8.9f);
    EXPECT_FLOAT_EQ(GameplayConfig::Gravity, -3.5f);
    ASSERT_EQ(GameplayConfig::Get<pond::ValueVector>("worlds").size(), 2u);
    EXPECT_EQ(GameplayConfig::Get<pond::ValueVector>("clocksSegments")[0].asValueMap().at("count").asInt(), 2);
    EXPECT_EQ(GameplayConfig::Get<std::string>("name"), "x");
}

TEST_F(GameplayConfigTest, MissingKeysReadAsEmptyAndTheStaticsAreOnlyCopies) {
    loadText(R"({"baseSpeed": 0.4})");
    EXPECT_FLOAT_EQ(GameplayConfig::MaxSpeed, 0.f);
    EXPECT_FLOAT_EQ(GameplayConfig::Get<float>("maxSpeed"), 0.f);
    EXPECT_TRUE(GameplayConfig::Get<pond::ValueVector>("experiences").empty());
    GameplayConfig::BaseSpeed = 1.f;   // what the tuning screen does
    EXPECT_FLOAT_EQ(GameplayConfig::Get<float>("baseSpeed"), 0.4f);
}

TEST_F(GameplayConfigTest, ABrokenOrNonObjectFileGivesAnEmptyTable) {
    for (const char* text : {"[1, 2, 3]", "{\"gravity\": ", ""}) {
        // A good load comes first, so that the zeros below prove that the failed load cleared the
        // old -2.
        loadText(R"({"gravity": -2})");
        loadText(text);
        EXPECT_FLOAT_EQ(GameplayConfig::Gravity, 0.f) << text;
        EXPECT_EQ(GameplayConfig::Get<int>("gravity"), 0) << text;
    }
}

} // namespace
