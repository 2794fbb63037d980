/*
 * Plays sounds through the audio engine of a launch and compares the log file they leave with
 * exact text. The launch opens its log from the path in the options before the recording backend
 * goes in, and it lives in an inner block, so the file is read back only after the launch has been
 * destroyed.
 */
#include "GameLaunch.h"
#include "testing/SceneFixture.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

class GameLaunchTest : public testing::SceneFixture {};

TEST_F(GameLaunchTest, SoundCallsLandInTheAudioLogAtGameTime) {
    shell::Options options;
    options.audioLog =
        testing::TempDir() + "game_launch_audio_" + std::to_string(getpid()) + ".jsonl";
    std::remove(options.audioLog.c_str());
    {
        shell::GameLaunch launch(options);
        ASSERT_TRUE(launch.openLogs());
        launch.installAudio(std::make_unique<pond::RecordingAudioBackend>());
        pond::AudioEngine& audio = pond::AudioEngine::getInstance();
        audio.playMusic("no/such/theme.mp3");
        // Sixty frames of 1/120 s make 0.5 s, the time in the last three log lines; the music
        // started before them is logged at 0.
        advanceFrames(60, 1.f / 120.f);
        const unsigned loop = audio.playEffect("no/such/rain.wav", true);
        audio.stopEffect(loop);
        audio.pauseMusic();
    }
    std::ifstream in(options.audioLog);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"t\":0,\"op\":\"music\",\"file\":\"no/such/theme.mp3\"}\n"
                          "{\"t\":0.5,\"op\":\"effect_loop\",\"file\":\"no/such/rain.wav\"}\n"
                          "{\"t\":0.5,\"op\":\"stop_effect\",\"file\":\"no/such/rain.wav\"}\n"
                          "{\"t\":0.5,\"op\":\"pause_music\",\"file\":\"\"}\n");
    std::remove(options.audioLog.c_str());
}

} // namespace
