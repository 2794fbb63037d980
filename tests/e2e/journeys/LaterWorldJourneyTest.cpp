#include "e2e/Journey.h"
#include "testing/GameAssets.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// The build's assets with another configuration: every file is the build's own (linked), but
// gameplay_config.json, whose world lengths are replaced.
fs::path AssetsWithWorlds(const fs::path& folder, const std::string& worlds) {
    const fs::path built = testing::AssetsDir();
    fs::create_directories(folder / "data");
    fs::create_directory_symlink(built / "textures", folder / "textures");
    for (const fs::directory_entry& entry : fs::directory_iterator(built / "data"))
        if (entry.path().filename() != "gameplay_config.json")
            fs::create_symlink(entry.path(), folder / "data" / entry.path().filename());
    std::ifstream in(built / "data" / "gameplay_config.json");
    const std::string config((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(folder / "data" / "gameplay_config.json")
        << std::regex_replace(config, std::regex(R"("worlds":\s*\[[^\]]*\])"),
                              "\"worlds\": " + worlds);
    return folder;
}

struct Tint {
    double red = 0.0, blue = 0.0;
};

// The mean red and blue of the sky along a row of a screenshot, right of the counters.
Tint SkyTint(const fs::path& shot, int y) {
    Tint tint;
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    if (loaded == nullptr) return tint;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return tint;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      y * argb->pitch);
    int count = 0;
    for (int x = argb->w / 3; x < argb->w * 2 / 3; x += 8, ++count) {
        tint.red += (row[x] >> 16) & 0xff;
        tint.blue += row[x] & 0xff;
    }
    SDL_FreeSurface(argb);
    tint.red /= count;
    tint.blue /= count;
    return tint;
}

using LaterWorldJourneyTest = testing::Journey;

// A run that reaches the fifth world: its islands and platforms are drawn (no picture is
// missing), the meadow's blue sky has given way to the volcano's ember one, and the run ends
// and is kept as ever.
TEST_F(LaterWorldJourneyTest, ARunIntoTheFifthWorldShowsItsOwnSkyAndIsKept) {
    const fs::path assets = AssetsWithWorlds(file("assets"), "[2200, 400, 400, 400, 100000]");
    std::string out;
    ASSERT_EQ(run("--headless --seed 7 --assets '" + assets.string() + "' --script '" +
                      DORVANEL_JOURNEYS "/later_world.txt' --store store.db --lang en"
                      " --shots shots --audio-log audio.jsonl --analytics-log events.jsonl",
                  out),
              0)
        << errors();
    EXPECT_EQ(errors().find("not found"), std::string::npos) << errors();

    const Tint meadow = SkyTint(file("shots/first_world.png"), 200);
    const Tint volcano = SkyTint(file("shots/later_world.png"), 200);
    EXPECT_GT(meadow.blue, meadow.red + 40.0) << "the first world's sky is blue";
    EXPECT_GT(volcano.red, volcano.blue + 20.0) << "the fifth world's sky glows red";

    rapidjson::Document result;
    ASSERT_TRUE(LastEvent(ReadAll(file("events.jsonl")), "ride_result_no_revive", result))
        << ReadAll(file("events.jsonl"));
    const int distance = std::stoi(result["distance"].GetString());
    EXPECT_GE(distance, 12) << "the frog never got past the fourth world (3400 points)";
    rapidjson::Document store;
    ASSERT_TRUE(readStore("store.db", store));
    rapidjson::Document profile;
    ASSERT_TRUE(serialization::ParseDocument(profile, store["profile"].GetString()));
    EXPECT_EQ(profile["best_distance"].GetDouble(), distance);
    const std::string audio = ReadAll(file("audio.jsonl"));
    EXPECT_NE(audio.find("timer-stop.wav"), std::string::npos) << "the time never ran out";
    EXPECT_NE(audio.find("jump_1.wav"), std::string::npos);
}

} // namespace
