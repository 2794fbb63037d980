/*
 * Plays real files through the SDL_mixer back end on machines that may have no sound card. The
 * parameterised fixture writes a short WAV tone and selects an SDL driver through the environment,
 * which has to happen before a test builds its mixer, because the driver is chosen when the device
 * opens. Those tests cover effect ids, music state and files that fail to load. The remaining
 * tests ask for drivers or devices that cannot open and check that the back end stays usable,
 * silent and brief on stderr. The environment belongs to the whole process, so each test sets the
 * driver it needs.
 */
#include <pond/audio/SdlMixerBackend.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "testing/CaseNames.h"

namespace {

namespace fs = std::filesystem;

// Writes the value's bytes as they lie in memory, which matches the format on a little-endian
// host. The size of T is the width of the field, so callers name the type: a bare 1 would be
// written as an int, four bytes instead of two.
template <class T>
void put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);   // WAV is little-endian
}

// A tenth of a second of a 440 Hz tone: 16-bit mono PCM.
void writeTone(const fs::path& path) {
    constexpr std::uint32_t kRate = 22050;
    // 22050 / 10 gives 2205 samples, or 4410 bytes of sound at two bytes each.
    constexpr std::uint32_t kSamples = kRate / 10;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the
    // data chunk's header, then the samples, here 36 + 4410 = 4446.
    put<std::uint32_t>(out, 36 + kSamples * 2);
    out.write("WAVEfmt ", 8);
    // Length of the format fields below: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put<std::uint32_t>(out, 16);
    put<std::uint16_t>(out, 1);            // PCM
    put<std::uint16_t>(out, 1);            // mono
    put<std::uint32_t>(out, kRate);
    put<std::uint32_t>(out, kRate * 2);    // bytes per second
    put<std::uint16_t>(out, 2);            // bytes per frame
    // Bits per sample; it has to agree with the two bytes per frame above and the 16-bit samples
    // written below.
    put<std::uint16_t>(out, 16);
    out.write("data", 4);
    put<std::uint32_t>(out, kSamples * 2);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        // One cycle takes about 50 samples (22050 / 440). The peak of 8000 stays well inside the
        // 16-bit range, so the cast cannot overflow.
        const double phase = i * 2 * M_PI * 440 / kRate;
        put<std::int16_t>(out, static_cast<std::int16_t>(8000 * std::sin(phase)));
    }
}

// Each case picks an SDL audio driver that needs no sound card before the mixer opens.
class SdlMixerBackendTest : public testing::TestWithParam<const char*> {
protected:
    SdlMixerBackendTest() {
        fs::create_directories(dir_);
        // The folder must exist first, as opening the stream does not create it.
        writeTone(tone_);
        ::setenv("SDL_AUDIODRIVER", GetParam(), 1);
        ::setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
    }
    // The mixer is a local of the test body, so it is destroyed before the folder holding the tone
    // and the disk driver's output is removed.
    ~SdlMixerBackendTest() override { fs::remove_all(dir_); }

    const fs::path dir_ =
        fs::path(testing::TempDir()) / ("pond_mixer_" + std::to_string(::getpid()));
    // Built from dir_, so it must stay declared after it: members are initialised in order of
    // declaration.
    const fs::path tone_ = dir_ / "tone.wav";
};

TEST_P(SdlMixerBackendTest, PlaysAndStopsEffectsByTheirOwnIds) {
    pond::SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.hasDevice());
    const unsigned ride = mixer.playEffect(tone_.string(), true);
    const unsigned first = mixer.playEffect(tone_.string(), true);
    // The tone lasts a tenth of a second and may be over at any check, so only its id is tested;
    // the effects asked about later all loop.
    const unsigned once = mixer.playEffect(tone_.string(), false);
    EXPECT_NE(ride, 0u);
    EXPECT_NE(first, 0u);
    EXPECT_NE(once, 0u);
    EXPECT_TRUE(mixer.isEffectPlaying(first));
    mixer.stopEffect(first);
    EXPECT_FALSE(mixer.isEffectPlaying(first));
    EXPECT_TRUE(mixer.isEffectPlaying(ride));

    // The next loop takes the channel just freed; the old id must not reach it.
    const unsigned second = mixer.playEffect(tone_.string(), true);
    // Were ids plain channel numbers, the new loop could get the old one's id, and the late stop
    // below would silence the wrong sound.
    EXPECT_NE(second, first);
    mixer.stopEffect(first);
    EXPECT_TRUE(mixer.isEffectPlaying(second));
    mixer.stopAllEffects();
    EXPECT_FALSE(mixer.isEffectPlaying(second));
    EXPECT_FALSE(mixer.isEffectPlaying(ride));
}

TEST_P(SdlMixerBackendTest, MusicFollowsPauseResumeAndStop) {
    pond::SdlMixerBackend mixer;
    const std::string music = std::string(POND_AUDIO_FIXTURES) + "/tone.mp3";   // half a second
    // Looped because the file lasts half a second: on a slow machine a single pass could end
    // before the checks and look like a stop.
    mixer.playMusic(music, true);
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    mixer.resumeMusic();
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.stopMusic(false);
    EXPECT_FALSE(mixer.isMusicPlaying());
    mixer.playMusic(music, true);   // the kept track plays again
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.stopMusic(true);
    EXPECT_FALSE(mixer.isMusicPlaying());
}

TEST_P(SdlMixerBackendTest, AFileThatDoesNotLoadIsSilentAndReportedOnce) {
    pond::SdlMixerBackend mixer;
    const std::string missing = (dir_ / "missing.wav").string();
    const fs::path garbage = dir_ / "garbage.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // mixer opens the file.
    std::ofstream(garbage) << "not a sound";

    testing::internal::CaptureStderr();
    EXPECT_EQ(mixer.playEffect(missing, false), 0u);
    EXPECT_EQ(mixer.playEffect(missing, true), 0u);
    // Third request for the same missing file, after a one-shot and a loop; together they may
    // leave only one line.
    mixer.preloadEffect(missing);
    EXPECT_EQ(mixer.playEffect(garbage.string(), false), 0u);
    mixer.playMusic((dir_ / "missing.mp3").string(), true);
    mixer.stopEffect(0);
    // Ends the capture as well, so output from the checks below goes to the real stderr again.
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_NE(mixer.playEffect(tone_.string(), false), 0u);   // the mixer still works
    // Counts the lines that contain the text, not its occurrences: a line naming a file twice
    // counts once.
    const auto lines = [&](const std::string& what) {
        std::istringstream in(said);
        std::size_t count = 0;
        for (std::string line; std::getline(in, line);) {
            count += line.find(what) != std::string::npos;
        }
        return count;
    };
    EXPECT_EQ(lines(missing), 1u) << said;
    EXPECT_EQ(lines(garbage.string()), 1u) << said;
    EXPECT_EQ(lines("missing.mp3"), 1u) << said;
}

// Both drivers run all the parameterised tests: dummy discards the sound, disk writes it to the
// file named in the fixture.
INSTANTIATE_TEST_SUITE_P(Drivers, SdlMixerBackendTest, testing::Values("dummy", "disk"),
    casenames::ByValue());

TEST(SdlMixerWithoutDeviceTest, StaysSilent) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    pond::SdlMixerBackend mixer;
    // With no device, an effect gets the same 0 as one that fails to load, so callers need no
    // separate case.
    EXPECT_EQ(mixer.playEffect("/nowhere/tone.wav", true), 0u);
    mixer.playMusic("/nowhere/theme.mp3", true);
    mixer.pauseMusic();
    mixer.resumeMusic();
    mixer.stopAllEffects();
    mixer.unloadEffect("/nowhere/tone.wav");
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_FALSE(mixer.hasDevice());
}

// The sound system below SDL writes its own lines while it looks for a device (hundreds of
// characters of its configuration's internals). None reach the log: a missing device is one
// short line.
TEST(SdlMixerWithoutDeviceTest, AMissingDeviceIsOneShortLine) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "dorvanel_no_such_device", 1);
    testing::internal::CaptureStderr();
    // The temporary is built and destroyed within this statement, so the capture covers both
    // opening and closing.
    const bool opened = pond::SdlMixerBackend().hasDevice();
    const std::string said = testing::internal::GetCapturedStderr();
    ::unsetenv("AUDIODEV");
    // By now the capture has ended and AUDIODEV is cleared, so leaving early passes neither on to
    // later tests.
    if (opened) GTEST_SKIP() << "this SDL has no ALSA driver to ask";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("staying silent"), std::string::npos) << said;
    // The cap on length catches a long dump that happens to fit on one line, which counting
    // newlines would miss.
    EXPECT_LE(said.size(), 160u) << said;
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;

    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::internal::CaptureStderr();
    // The counterpart: a device that opens must print nothing at all, so the line above is tied to
    // failure.
    EXPECT_TRUE(pond::SdlMixerBackend().hasDevice());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
