/*
 * Drives the process-wide audio engine through a recording back end and compares what arrived
 * there with what was asked. The fixture installs a new recorder and a temporary search path for
 * each test, then puts the engine and the file lookup back as they must be for the next one. Music
 * state is checked by playing short sequences of calls and asking the engine afterwards. The last
 * two tests leave the engine out and work on the recording and the logging back ends directly, the
 * logging one wrapped round a recorder.
 */
#include <pond/audio/AudioEngine.h>
#include <pond/audio/LoggingAudioBackend.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/FileUtils.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>
#include "testing/CaseNames.h"

namespace {

using pond::AudioCall;
using Op = pond::AudioCall::Op;

// The engine with a recorder installed and one sound file reachable through the search paths.
class AudioEngineTest : public testing::Test {
protected:
    AudioEngineTest() {
        auto recorder = std::make_unique<pond::RecordingAudioBackend>();
        // The raw pointer has to be taken before the move: the engine owns the recorder from the
        // next line on, and the tests read the calls through this pointer.
        recorder_ = recorder.get();
        engine().setBackend(std::move(recorder));
        std::filesystem::create_directories(data_ / "sfx");
        std::ofstream(data_ / "sfx" / "jump.wav") << "RIFF";
        // The search paths belong to a singleton, so they are kept here and put back in the
        // destructor; otherwise later tests would look into a folder that is gone.
        savedPaths_ = files().getSearchPaths();
        files().setSearchPaths({data_.string()});
    }
    ~AudioEngineTest() override {
        files().setSearchPaths(savedPaths_);
        // Nobody keeps the returned back end, so the recorder dies here unless a test took it out
        // earlier; recorder_ must not be used after this.
        engine().setBackend(nullptr);
        std::filesystem::remove_all(data_);
    }

    static pond::AudioEngine& engine() { return pond::AudioEngine::getInstance(); }
    static pond::FileUtils& files() { return pond::FileUtils::getInstance(); }
    std::string jumpPath() const { return (data_ / "sfx" / "jump.wav").string(); }

    // Not owned. Valid while the recorder is installed, or while a test holds what setBackend
    // returned.
    pond::RecordingAudioBackend* recorder_ = nullptr;
    // The process id keeps test programs running at the same time out of each other's folder,
    // which the destructor deletes whole.
    const std::filesystem::path data_ = std::filesystem::path(testing::TempDir()) /
                                        ("pond_audio_" + std::to_string(::getpid()));
    std::vector<std::string> savedPaths_;
};

// Twelve calls go in and eleven come out, since stopping id 0 is dropped by the engine. Only
// jump.wav exists under the search path, so its calls carry the full path.
TEST_F(AudioEngineTest, ForwardsEveryCallWithResolvedPathsAndIds) {
    const unsigned once = engine().playEffect("sfx/jump.wav");
    const unsigned loop = engine().playEffect("sfx/ride.wav", true);
    engine().stopEffect(loop);
    engine().stopEffect(0);                      // "not playing" never reaches the device
    engine().preloadEffect("sfx/jump.wav");
    engine().playMusic("sfx/theme.mp3");
    engine().pauseMusic();
    engine().resumeMusic();
    engine().stopMusic();
    engine().stopMusic(true);
    engine().stopAllEffects();
    engine().unloadEffect("sfx/jump.wav");

    // The recorder numbers effects from 1, and each test has a new recorder, so these ids do not
    // depend on which tests ran before.
    EXPECT_EQ(once, 1u);
    EXPECT_EQ(loop, 2u);
    // After the operation and the file come the effect id, the loop flag and the flag given to
    // stopMusic. Calls without an effect id carry 0, and preloading hands out none.
    const std::vector<AudioCall> expected{
        {Op::PlayEffect, jumpPath(), 1, false, false},
        {Op::PlayEffect, "sfx/ride.wav", 2, true, false},   // found nowhere: passed on as given
        {Op::StopEffect, "", 2, false, false},
        {Op::PreloadEffect, jumpPath(), 0, false, false},
        {Op::PlayMusic, "sfx/theme.mp3", 0, true, false},    // music loops unless told otherwise
        {Op::PauseMusic, "", 0, false, false},
        {Op::ResumeMusic, "", 0, false, false},
        {Op::StopMusic, "", 0, false, false},                // keeps the track by default
        {Op::StopMusic, "", 0, false, true},
        {Op::StopAllEffects, "", 0, false, false},
        {Op::UnloadEffect, jumpPath(), 0, false, false},
    };
    EXPECT_EQ(recorder_->calls(), expected);
}

TEST_F(AudioEngineTest, ReplacingTheBackendHandsBackTheOldOneAndNullIsSilent) {
    // Holding the returned owner keeps the recorder alive for the last check, which reads it
    // through recorder_ after it has left the engine.
    const auto recorder = engine().setBackend(nullptr);
    EXPECT_EQ(recorder.get(), recorder_);
    engine().playMusic("sfx/theme.mp3");
    // Without a back end the id is 0, the same value that stopEffect ignores, so a caller may pass
    // it on unchecked.
    EXPECT_EQ(engine().playEffect("sfx/jump.wav"), 0u);
    EXPECT_FALSE(engine().isMusicPlaying());
    EXPECT_TRUE(recorder_->calls().empty());
}

// Music calls made in order on a new recorder, and whether music should be playing after the last
// one.
struct MusicCase {
    std::vector<Op> ops;
    bool playing;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of MusicCase; failures
// then show operation names instead of raw bytes.
void PrintTo(const MusicCase& c, std::ostream* out) {
    *out << (c.ops.empty() ? "nothing" : "");
    for (const Op op : c.ops) *out << pond::toString(op) << " ";
}

// AudioEngineTest is a plain fixture that TEST_F also uses, so the parameter is mixed in here
// instead of being added to the base.
class RecordedMusicTest : public AudioEngineTest, public testing::WithParamInterface<MusicCase> {};

TEST_P(RecordedMusicTest, PlaysLikeADevice) {
    for (const Op op : GetParam().ops) {
        switch (op) {
        case Op::PlayMusic: engine().playMusic("sfx/theme.mp3"); break;
        case Op::PauseMusic: engine().pauseMusic(); break;
        case Op::ResumeMusic: engine().resumeMusic(); break;
        case Op::StopMusic: engine().stopMusic(); break;
        // An operation missing from the switch fails its case at once, so a new row cannot pass by
        // doing nothing.
        default: FAIL() << "not a music call";
        }
    }
    EXPECT_EQ(engine().isMusicPlaying(), GetParam().playing);
}

// The rows separate pause from stop: play, pause, resume ends playing, while play, stop, resume
// stays silent.
INSTANTIATE_TEST_SUITE_P(Sequences, RecordedMusicTest, testing::Values(
    MusicCase{{}, false},
    MusicCase{{Op::PlayMusic}, true},
    MusicCase{{Op::PlayMusic, Op::PauseMusic}, false},
    MusicCase{{Op::PlayMusic, Op::PauseMusic, Op::ResumeMusic}, true},
    MusicCase{{Op::PlayMusic, Op::StopMusic}, false},
    MusicCase{{Op::PlayMusic, Op::StopMusic, Op::ResumeMusic}, false},   // nothing to resume
    MusicCase{{Op::ResumeMusic}, false},
    MusicCase{{Op::PlayMusic, Op::StopMusic, Op::PlayMusic}, true}),
    [](const testing::TestParamInfo<MusicCase>& info) {
        // The name is made of the whole sequence, and GoogleTest needs unique names, so two rows
        // with the same calls would clash even if their expected results differed.
        std::string name = info.param.ops.empty() ? "nothing" : "";
        for (const Op op : info.param.ops) name += std::string(pond::toString(op)) + "_";
        return casenames::Identifier(name);
    });

// One music call and 1000 pairs of play and stop make 2001 calls, of which at most 8 are kept. The
// music call is long gone from the list, yet music still counts as playing, so that state cannot
// be read back from the kept calls.
TEST(RecordingAudioBackendTest, ABoundedRecordingKeepsTheLatestCallsAndStillActsLikeADevice) {
    pond::RecordingAudioBackend device(8);
    device.playMusic("sfx/theme.mp3", true);
    for (int i = 0; i < 1000; ++i)
        device.stopEffect(device.playEffect("sfx/jump.wav", false));
    EXPECT_LE(device.calls().size(), 8u);
    // Ids go on counting although old calls are dropped: the thousandth effect has id 1000, and
    // its stop is the last call.
    EXPECT_EQ(device.calls().back(), (pond::AudioCall{pond::AudioCall::Op::StopEffect, "", 1000}));
    EXPECT_TRUE(device.isMusicPlaying());
}

TEST(LoggingAudioBackendTest, ReportsEachCallByItsOpNameAndPassesItOn) {
    std::vector<std::pair<std::string, std::string>> lines;
    auto recorder = std::make_unique<pond::RecordingAudioBackend>();
    // The logger takes over the recorder below, so this pointer is good only while the logger
    // lives.
    auto* inner = recorder.get();
    pond::LoggingAudioBackend logger(std::move(recorder),
                                     [&](std::string_view op, std::string_view file) {
                                         // The names arrive as views; storing them as strings
                                         // copies the text, so the lines can be compared after the
                                         // calls have returned.
                                         lines.emplace_back(op, file);
                                     });

    logger.preloadEffect("tap.wav");
    const unsigned tap = logger.playEffect("tap.wav", false);
    const unsigned ride = logger.playEffect("ride.wav", true);
    logger.stopEffect(ride);
    logger.stopEffect(tap);
    logger.stopAllEffects();
    logger.playMusic("theme.mp3", true);
    logger.pauseMusic();
    // Asked between pause and resume, because the answer at the end would not show whether the
    // pause got through. The question itself adds neither a line nor a recorded call.
    const bool pausedPlaying = logger.isMusicPlaying();
    logger.resumeMusic();
    logger.stopMusic(false);
    logger.unloadEffect("tap.wav");
    logger.setMusicVolume(0.25f);
    logger.setEffectsVolume(1.f);

    // Stopping the loop names its file, while stopping the one-shot gives an empty one. Volumes
    // come as text with two decimals.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"preload", "tap.wav"}, {"effect", "tap.wav"}, {"effect_loop", "ride.wav"},
        {"stop_effect", "ride.wav"}, {"stop_effect", ""}, {"stop_all_effects", ""},
        {"music", "theme.mp3"}, {"pause_music", ""}, {"resume_music", ""}, {"stop_music", ""},
        {"music_volume", "0.25"}, {"effects_volume", "1.00"}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ride, 2u);                        // the inner back end's ids come through
    EXPECT_FALSE(pausedPlaying);
    EXPECT_EQ(inner->calls().size(), expected.size() + 1);   // the unload too, unreported
    const auto& passed = inner->calls();
    // Thirteen calls were passed on; the unload is the eleventh, followed by the two volume calls,
    // hence the third from the end.
    EXPECT_EQ(passed[passed.size() - 3], (AudioCall{Op::UnloadEffect, "tap.wav", 0, false, false}));
    EXPECT_EQ(passed.back(), (AudioCall{Op::EffectsVolume, "", 0, false, false, 1.f}));
}

} // namespace
