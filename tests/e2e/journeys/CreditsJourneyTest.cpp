#include "e2e/Journey.h"

#include <string>

namespace {

using CreditsJourneyTest = testing::Journey;

TEST_F(CreditsJourneyTest, TheCreditsLeadBackToTheSettingsWhichStillWork) {
    std::string out;
    ASSERT_EQ(run("--headless --script '" DORVANEL_JOURNEYS "/credits.txt' --store store.db"
                  " --lang en --shots shots --audio-log audio.jsonl --analytics-log events.jsonl",
                  out),
              0)
        << errors();
    EXPECT_TRUE(std::filesystem::exists(file("shots/credits.png")));

    // The language step was taken in the settings shown again after the credits.
    rapidjson::Document store;
    ASSERT_TRUE(readStore("store.db", store));
    ASSERT_TRUE(store.HasMember("lang")) << ReadAll(file("out.txt"));
    EXPECT_STREQ(store["lang"].GetString(), "de");

    // Each focus move ticks (one on the menu, three in the settings); reading the credits
    // reports nothing.
    int ticks = 0;
    for (const rapidjson::Document& call : logLines("audio.jsonl"))
        ticks += call["op"] == "effect" &&
                 std::string(call["file"].GetString()).ends_with("/ui/tap2.wav");
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(logLines("events.jsonl").empty()) << ReadAll(file("events.jsonl"));
}

} // namespace
