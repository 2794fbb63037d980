#include "testing/CaseNames.h"
#include "testing/GameAssets.h"

#include <pond/audio/SdlMixerBackend.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The generated sounds as the game hears them: decoded by the mixer the game plays them with,
// on SDL's file-writing audio device (no sound card needed, and what was played can be read).
class MixerOnDisk : public testing::Test {
protected:
    void SetUp() override {
        sfx_ = testing::AssetsDir() / "data" / "sfx";
        output_ = fs::path(testing::TempDir()) / fmt::format("played-{}.raw", ::getpid());
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1); // as fast as it can, not in real time
        mixer_ = std::make_unique<pond::SdlMixerBackend>();
        ASSERT_TRUE(mixer_->hasDevice());
        Mix_QuerySpec(&frequency_, nullptr, &channels_);
    }
    void TearDown() override {
        mixer_.reset();
        fs::remove(output_);
    }

    // The first channel of a file decoded to the device's format, in full scale units (-1..1).
    std::vector<float> decoded(const fs::path& file) const {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (chunk == nullptr) return {};
        const auto* frames = reinterpret_cast<const Sint16*>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(Sint16) / std::size_t(channels_);
        std::vector<float> samples(count);
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = float(frames[i * std::size_t(channels_)]) / 32768.f;
        Mix_FreeChunk(chunk);
        return samples;
    }

    // The first `frames` frames the device wrote, first channel; fewer if it wrote less.
    std::vector<float> played(std::size_t frames) const {
        const std::size_t frameBytes = sizeof(Sint16) * std::size_t(channels_);
        std::vector<char> bytes(frames * frameBytes);
        std::ifstream in(output_, std::ios::binary);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        const std::size_t count = std::size_t(in.gcount()) / frameBytes;
        std::vector<float> samples(count);
        for (std::size_t i = 0; i < count; ++i) {
            Sint16 value;
            std::memcpy(&value, bytes.data() + i * frameBytes, sizeof value);
            samples[i] = float(value) / 32768.f;
        }
        return samples;
    }
    std::size_t framesWritten() const {
        std::error_code error;
        const std::uintmax_t bytes = fs::file_size(output_, error);
        return error ? 0 : std::size_t(bytes) / (sizeof(Sint16) * std::size_t(channels_));
    }
    // Waits until the device has written `frames` frames (it writes far faster than real time).
    bool waitForFrames(std::size_t frames) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (framesWritten() >= frames) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    fs::path sfx_, output_;
    std::unique_ptr<pond::SdlMixerBackend> mixer_;
    int frequency_ = 0, channels_ = 0;
};

// ---- the mix ----

double decibels(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

// Loudness of a sound in dBFS: the RMS of its 50 ms windows that are within 20 dB of its loudest
// one, so that a short effect is not made quiet by the silence after it. And its peak.
struct Level {
    double rms = -180, peak = -180;
};

Level levelOf(const std::vector<float>& samples, int frequency) {
    const std::size_t window = std::size_t(frequency) / 20;
    std::vector<double> energies;
    for (std::size_t at = 0; at < samples.size(); at += window) {
        const std::size_t end = std::min(samples.size(), at + window);
        double sum = 0;
        for (std::size_t i = at; i < end; ++i)
            sum += double(samples[i]) * samples[i];
        energies.push_back(sum / double(end - at));
    }
    Level level;
    if (energies.empty()) return level;
    const double loudest = *std::max_element(energies.begin(), energies.end());
    double sum = 0;
    int counted = 0;
    for (const double energy : energies) {
        if (energy >= loudest / 100.0) { // 20 dB below the loudest window
            sum += energy;
            ++counted;
        }
    }
    level.rms = decibels(std::sqrt(sum / counted));
    float peak = 0;
    for (const float s : samples)
        peak = std::max(peak, std::abs(s));
    level.peak = decibels(peak);
    return level;
}

// Effects of one kind sound at one loudness; the music sits under all of them.
const std::map<std::string, std::vector<std::string>>& kinds() {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"buttons", {"ui/tap", "ui/tap2"}},
        {"pick-ups", {"eat1", "eat2", "eat3", "eat4", "timepick", "frog_save_2", "frog_save_4"}},
        {"jumps", {"jump_1", "jump_2", "jump_3"}},
        {"mishaps", {"hit", "fall", "respawn"}},
        {"clock", {"timerout", "timer-stop", "revive_timer"}},
        {"rewards", {"best_score_fall", "perk_buy", "counter-last", "new_rank"}},
        {"loops", {"ride", "coins", "counter"}},
    };
    return table;
}

constexpr double kMusicBelowEffects = 6.0; // dB, on average
constexpr double kMusicTolerance = 1.5;
constexpr double kAboveItsKind = 3.0; // dB over the mean of the others of its kind, at most

TEST_F(MixerOnDisk, TheMusicSitsUnderTheEffectsAndNoEffectStandsOutOfItsKind) {
    std::map<std::string, Level> effects;
    std::string table = "\n  kind       sound            RMS dBFS   peak dBFS";
    for (const auto& [kind, ids] : kinds()) {
        for (const std::string& id : ids) {
            const std::vector<float> samples = decoded(sfx_ / (id + ".wav"));
            ASSERT_FALSE(samples.empty()) << id << " does not decode: " << Mix_GetError();
            effects[id] = levelOf(samples, frequency_);
            table += fmt::format("\n  {:<10} {:<16} {:6.1f}     {:6.1f}", kind, id, effects[id].rms,
                                 effects[id].peak);
        }
    }
    double music = 0;
    for (const char* id : {"menu", "game"}) {
        const std::vector<float> samples = decoded(sfx_ / (std::string(id) + ".mp3"));
        ASSERT_FALSE(samples.empty()) << id << " does not decode: " << Mix_GetError();
        const Level level = levelOf(samples, frequency_);
        music += level.rms / 2;
        table +=
            fmt::format("\n  music      {:<16} {:6.1f}     {:6.1f}", id, level.rms, level.peak);
    }
    double effectMean = 0;
    for (const auto& [id, level] : effects)
        effectMean += level.rms / double(effects.size());
    table += fmt::format("\n  effects on average {:.1f}, music on average {:.1f} ({:.1f} below)",
                         effectMean, music, effectMean - music);
    std::cout << table << "\n";

    EXPECT_NEAR(effectMean - music, kMusicBelowEffects, kMusicTolerance) << table;
    for (const auto& [kind, ids] : kinds()) {
        for (const std::string& id : ids) {
            double others = 0;
            for (const std::string& other : ids)
                if (other != id) others += effects[other].rms / double(ids.size() - 1);
            EXPECT_LE(effects[id].rms, others + kAboveItsKind)
                << id << " stands out of the " << kind << table;
        }
    }
    // Every effect shipped has a kind, so a new one is mixed too.
    for (const auto& entry : fs::recursive_directory_iterator(sfx_)) {
        if (entry.path().extension() != ".wav") continue;
        const std::string id = fs::relative(entry.path(), sfx_).replace_extension().string();
        EXPECT_TRUE(effects.count(id)) << id << " has no kind in the mix";
    }
}

// ---- gapless loops ----

// The longest run of samples quieter than -66 dBFS (a few steps of the 16-bit scale) in
// [from, to): what an encoder's delay or padding decodes to.
std::size_t longestQuietRun(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    std::size_t run = 0, longest = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        run = std::abs(samples[i]) < 0.0005f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

float largestStep(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float largest = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, samples.size()); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

class GaplessMusic : public MixerOnDisk, public testing::WithParamInterface<const char*> {};

// The music is played as the game plays it, looping, and what reaches the device is read back:
// each pass follows the last one sample for sample, with no silence (an encoder's delay or
// padding left in) and no jump at the join.
TEST_P(GaplessMusic, EveryPassFollowsTheLastWithoutAGapOrAClick) {
    const fs::path file = sfx_ / (std::string(GetParam()) + ".mp3");
    const std::vector<float> loop = decoded(file);
    ASSERT_GT(loop.size(), std::size_t(frequency_)) << Mix_GetError();
    const std::size_t tenMs = std::size_t(frequency_) / 100;
    // The loop itself, played round once: its end runs into its start with no silence (an
    // encoder's delay and padding left in the decoded sound would be one).
    const std::size_t around = tenMs * 10;
    std::vector<float> round(loop.end() - long(around), loop.end());
    round.insert(round.end(), loop.begin(), loop.begin() + long(around));
    const std::size_t ownQuiet = longestQuietRun(round, 0, round.size());
    EXPECT_LT(ownQuiet, tenMs) << "the decoded loop ends or starts in silence";

    // The device writes silence until the music starts, far faster than real time: the first
    // pass begins while the music is asked for, or at most a second of sound after.
    const std::size_t asked = framesWritten();
    mixer_->playMusic(file.string(), true);
    const std::size_t latest = framesWritten() + std::size_t(frequency_);
    const std::size_t wanted = latest + loop.size() * 3;
    const bool wrote = waitForFrames(wanted);
    mixer_->stopMusic(true);
    ASSERT_TRUE(wrote) << "the device wrote too little";
    const std::vector<float> out = played(wanted);
    ASSERT_EQ(out.size(), wanted);
    const std::size_t probe = 256;
    std::size_t start = asked;
    while (start < latest &&
           !std::equal(loop.begin(), loop.begin() + probe, out.begin() + long(start)))
        ++start;
    ASSERT_LT(start, latest) << "the music did not start";

    const float ownStep = largestStep(loop, 1, loop.size());
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(fmt::format("join after pass {}", pass));
        const std::size_t join = start + std::size_t(pass) * loop.size();
        float furthest = 0;
        for (std::size_t i = join - around; i < join + around; ++i)
            furthest = std::max(furthest, std::abs(out[i] - loop[(i - start) % loop.size()]));
        // The decoder restarts its frame overlap on the way round: a rounding step may differ.
        EXPECT_LE(furthest, 4.f / 32768.f) << "the pass does not go on from the loop's start";
        EXPECT_LE(longestQuietRun(out, join - around, join + around), ownQuiet) << "a gap";
        EXPECT_LE(largestStep(out, join - 2, join + 2), ownStep) << "a click";
    }
}

INSTANTIATE_TEST_SUITE_P(Music, GaplessMusic, testing::Values("menu", "game"), casenames::ByValue());

} // namespace
