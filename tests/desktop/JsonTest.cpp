/*
 * Checks the JSON text the shell writes, from single strings and times up to whole log files. The
 * string, settings and seconds cases compare a returned value with exact text. The log case writes
 * through the audio and analytics sinks, each given a log and a clock, then reads the file back to
 * see lines from two openings in order.
 */
#include "Json.h"
#include "JsonLines.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

struct Escape {
    std::string text;
    std::string json;
};

class JsonStrings : public testing::TestWithParam<Escape> {};

TEST_P(JsonStrings, AreAlwaysValidJson) {
    EXPECT_EQ(shell::JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStrings,
    testing::Values(Escape{"plain", "\"plain\""}, Escape{"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
                    Escape{"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
                    Escape{std::string("nul\0x\x1f", 6), "\"nul\\u0000x\\u001f\""},
                    Escape{"Frosch \xc3\xa4 \xe3\x82\xab\xf0\x9f\x90\xb8",
                           "\"Frosch \xc3\xa4 \xe3\x82\xab\xf0\x9f\x90\xb8\""},
                    Escape{"bad \xff end", "\"bad \\ufffd end\""},
                    Escape{"cut \xe3\x82", "\"cut \\ufffd\\ufffd\""},
                    Escape{"overlong \xc0\xaf", "\"overlong \\ufffd\\ufffd\""},
                    Escape{"surrogate \xed\xa0\x80", "\"surrogate \\ufffd\\ufffd\\ufffd\""}),
    casenames::ByMember(&Escape::text));

// The entries are listed out of order on purpose of the check: the map sorts them by key, so
// "best" comes out first and "sound" last.
TEST(Json, SettingsAreOneObjectInKeyOrder) {
    const std::map<std::string, pond::SettingsStore::Entry> entries{{"sound", true},
                                                                    {"best", 1250},
                                                                    {"name", std::string("Fr\"og")},
                                                                    {"debt", -3},
                                                                    {"music", false}};
    EXPECT_EQ(shell::SettingsJson(entries),
              R"({"best":1250,"debt":-3,"music":false,"name":"Fr\"og","sound":true})");
    EXPECT_EQ(shell::SettingsJson({}), "{}");
}

// Times are rounded to six decimals and then lose their trailing zeros, so 1.0000000521540642
// becomes 1.000000 and is written as 1.
TEST(Json, SecondsKeepMicrosecondsWithoutTrailingZeros) {
    EXPECT_EQ(shell::JsonSeconds(0.0), "0");
    EXPECT_EQ(shell::JsonSeconds(1.5), "1.5");
    EXPECT_EQ(shell::JsonSeconds(1.0000000521540642), "1"); // 120 float steps of 1/120
    EXPECT_EQ(shell::JsonSeconds(0.0083333337679505), "0.008333");
    EXPECT_EQ(shell::JsonSeconds(12.25), "12.25");
}

TEST(JsonLines, LogsAppendOneObjectPerLine) {
    const std::string path =
        testing::TempDir() + "json_lines_" + std::to_string(getpid()) + ".jsonl";
    // Opening appends, so a file left under this name would put extra lines in front of the
    // expected ones.
    std::remove(path.c_str());
    double now = 0.5;
    {
        shell::JsonLinesFile log;
        ASSERT_TRUE(log.open(path));
        // The clock captures now by reference, which is how the next entry gets 2.25 after the
        // assignment below. The analytics parameters are given with score first but are written in
        // key order, area before score.
        shell::AudioLogSink(log, [&] { return now; })("effect", "data/sounds/jump.wav");
        now = 2.25;
        shell::AnalyticsLogSink(log, [&] { return now; })("run_end",
                                                          {{"score", "12"}, {"area", "1"}});
    }
    {
        shell::JsonLinesFile again; // a second run adds to the same file
        ASSERT_TRUE(again.open(path));
        shell::AudioLogSink(again, [] { return 0.0; })("stop_music", "");
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "{\"t\":0.5,\"op\":\"effect\",\"file\":\"data/sounds/jump.wav\"}\n"
              "{\"t\":2.25,\"event\":\"run_end\",\"params\":{\"area\":\"1\",\"score\":\"12\"}}\n"
              "{\"t\":0,\"op\":\"stop_music\",\"file\":\"\"}\n");
    std::remove(path.c_str());
}

} // namespace
