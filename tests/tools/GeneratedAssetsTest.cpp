/*
 * Reads the built sound, music and font files as bytes and checks their format, length and level.
 * Each suite takes file names as parameters, puts them into a path under assetfiles::root() and
 * inspects what readBytes returns. A missing file reads as an empty vector, so a fatal assertion
 * on the size or on the parsed WAV comes before the first byte or sample is looked at.
 */
#include "AssetFiles.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

namespace fs = std::filesystem;
using assetfiles::readBytes;

// Test names may hold only letters, digits and underscores, so "ui/tap" becomes "ui_tap" and
// "timer-stop" becomes "timer_stop". Names within one suite must still differ after this. The cast
// matters because isalnum is undefined for negative char values.
std::string printable(std::string name) {
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// ---- Sounds ----

constexpr double kFullScale = 32767.0;
constexpr int kMinus3Db = 23197;   // 10^(-3/20) of full scale, rounded up

class SoundEffectFile : public testing::TestWithParam<const char*> {};

TEST_P(SoundEffectFile, IsShortMonoPcmThatPeaksBelowFullScale) {
    const fs::path path = assetfiles::root() / "data/sfx" / (std::string(GetParam()) + ".wav");
    const auto wav = assetfiles::parseWav(readBytes(path));
    ASSERT_TRUE(wav.has_value()) << path << " is no well-formed WAV";
    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->sampleRate, 44100);
    EXPECT_EQ(wav->bits, 16);
    // With one channel, samples divided by rate is the duration: the limits below stand for 2205
    // and 132300 samples.
    const double seconds = wav->samples.size() / 44100.0;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 3.0);
    int peak = 0;
    for (const std::int16_t s : wav->samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LE(peak, kMinus3Db) << "louder than -3 dBFS";
    // A tenth of full scale is 3276.7, so the loudest sample must reach at least 3277.
    EXPECT_GT(peak, kFullScale / 10) << "quieter than -20 dBFS: nearly silent";
    EXPECT_LT(std::abs(wav->samples.front()), 64) << "starts with a click";
    EXPECT_LT(std::abs(wav->samples.back()), 64) << "ends with a click";
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffectFile, testing::Values(
    "ui/tap", "ui/tap2", "eat1", "eat2", "eat3", "eat4", "hit", "jump_1", "jump_2", "jump_3",
    "timepick", "frog_save_2", "frog_save_4", "ride", "fall", "timerout", "timer-stop",
    "best_score_fall", "perk_buy", "coins", "counter", "counter-last", "revive_timer",
    "new_rank", "respawn"),
    [](const testing::TestParamInfo<const char*>& info) { return printable(info.param); });

class LoopingEffect : public testing::TestWithParam<const char*> {};

// Played over and over, the last sample runs into the first: no jump may be heard there.
TEST_P(LoopingEffect, JoinsItsEndToItsStartWithoutAJump) {
    const fs::path path = assetfiles::root() / "data/sfx" / (std::string(GetParam()) + ".wav");
    const auto wav = assetfiles::parseWav(readBytes(path));
    ASSERT_TRUE(wav.has_value());
    ASSERT_GE(wav->samples.size(), 2u);
    int largestStep = 0;
    for (std::size_t i = 1; i < wav->samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(wav->samples[i] - wav->samples[i - 1]));
    }
    const int join = std::abs(wav->samples.front() - wav->samples.back());
    // The join may be no larger than the file's own steepest step, and never above 328, about one
    // percent of full scale. In a file whose largest step is 50, a join of 60 fails although it is
    // far below 328.
    EXPECT_LE(join, std::min(328, largestStep)) << "the join jumps by " << join;
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopingEffect, testing::Values("ride", "coins", "counter"),
    casenames::ByValue());

class MusicFile : public testing::TestWithParam<const char*> {};

TEST_P(MusicFile, IsAnMp3OfTwentyToSixtySeconds) {
    const auto bytes = readBytes(assetfiles::root() / "data/sfx" / (std::string(GetParam()) + ".mp3"));
    ASSERT_GE(bytes.size(), 4u);
    const bool id3 = bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
    // An MPEG audio frame opens with eleven set bits: all of the first byte and the top three of
    // the second. 0xFF 0xFB passes, since 0xFB & 0xE0 is 0xE0.
    const bool frameSync = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
    EXPECT_TRUE(id3 || frameSync) << "starts with neither a tag nor a frame";
    // Encoded at a constant 128 kbit/s: 16000 bytes a second.
    EXPECT_GE(bytes.size(), 20u * 16000u);
    // At that rate the two limits are 320000 and 960000 bytes; a leading tag counts towards the
    // size as well.
    EXPECT_LE(bytes.size(), 60u * 16000u);
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicFile, testing::Values("menu", "game"),
    casenames::ByValue());

// ---- Fonts ----

class FontFile : public testing::TestWithParam<const char*> {};

// Each font is a TrueType or OpenType file small enough for the package and a download: the
// Japanese and Korean faces are cut to the game's texts, not the twenty megabytes of the system's.
TEST_P(FontFile, IsAFontOfAtMostAMegabyte) {
    const auto bytes = readBytes(assetfiles::root() / "data/fonts" / GetParam());
    ASSERT_GE(bytes.size(), 4u) << GetParam() << " is missing";
    EXPECT_LE(bytes.size(), 1000000u);
    // The four bytes are joined with the most significant first. The first is widened to unsigned
    // before its shift, because a byte of 0x80 or more moved up 24 places would not fit a signed
    // int.
    const std::uint32_t tag = std::uint32_t(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
    EXPECT_TRUE(tag == 0x00010000u || tag == 0x74727565u || tag == 0x4F54544Fu);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontFile, testing::Values(
    "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "NotoSansCJKjp-Bold.otf", "NotoSansCJKkr-Bold.otf"),
    [](const testing::TestParamInfo<const char*>& info) { return printable(info.param); });

} // namespace
