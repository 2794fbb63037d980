#include "Music.h"

#include "Encoder.h"
#include "Synth.h"
#include "Wav.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <future>

namespace artgen {

namespace {

using synth::noteHz;
using synth::Noise;
using synth::Tone;
using synth::Track;
using synth::Wave;

// A tune: a chord per bar, a melody made from motifs on the chord's tones, bass and drums.
struct Style {
    double bpm;
    std::array<int, 4> chordRoots;   // MIDI roots of the four-bar progression
    std::array<bool, 4> minor;
    int bars;
    int leadOctave;   // semitones above the chord root
    Wave lead;
    double leadGain;
    bool busyDrums;
};

// A motif: notes of one bar, each at a beat with a length in beats, pitched by an index into
// the bar's chord tones (0 = root, 1 = third, 2 = fifth, 3 = root an octave up, ...).
struct MotifNote { double beat, beats; int step; };
using Motif = std::vector<MotifNote>;

const std::array<Motif, 4>& motifs() {
    static const std::array<Motif, 4> kMotifs = {{
        {{0, 1, 2}, {1, 0.5, 3}, {1.5, 0.5, 4}, {2, 1, 3}, {3, 1, 2}},
        {{0, 0.5, 4}, {0.5, 0.5, 3}, {1, 1, 2}, {2, 0.5, 3}, {2.5, 0.5, 4}, {3, 1, 5}},
        {{0, 1.5, 5}, {1.5, 0.5, 4}, {2, 0.5, 3}, {2.5, 0.5, 2}, {3, 1, 3}},
        {{0, 0.5, 2}, {0.5, 0.5, 3}, {1, 0.5, 4}, {1.5, 0.5, 3}, {2, 2, 3}},
    }};
    return kMotifs;
}

int chordTone(int root, bool minor, int step) {
    const std::array<int, 3> intervals = {0, minor ? 3 : 4, 7};
    return root + intervals[static_cast<std::size_t>(step % 3)] + 12 * (step / 3);
}

class Composer {
public:
    Composer(const Style& style) : style_(style), beat_(60.0 / style.bpm),
        track_(style.bars * 4 * 60.0 / style.bpm, true) {}

    Track compose() {
        for (int bar = 0; bar < style_.bars; ++bar) {
            const std::size_t chord = static_cast<std::size_t>(bar % 4);
            const int root = style_.chordRoots[chord];
            const bool minor = style_.minor[chord];
            melody(bar, root, minor);
            harmony(bar, root, minor);
            bass(bar, root);
            drums(bar);
        }
        return std::move(track_);
    }

private:
    // Ends every note by the end of the loop, so the last bar releases into the first.
    void note(Tone tone) {
        const double end = track_.seconds();
        if (tone.at >= end - 0.01) return;
        if (tone.at + tone.length > end) {
            tone.length = end - tone.at;
            tone.release = std::min(tone.release, tone.length);
        }
        track_.add(tone);
    }

    double at(int bar, double beat) const { return (bar * 4 + beat) * beat_; }

    void melody(int bar, int root, bool minor) {
        // Phrases of four bars: A B A C, the second half of the tune answering the first.
        const int phrase = (bar / 4) % 2;
        const std::array<std::size_t, 4> order = phrase == 0 ? std::array<std::size_t, 4>{0, 1, 0, 3}
                                                             : std::array<std::size_t, 4>{2, 1, 2, 3};
        for (const MotifNote& n : motifs()[order[static_cast<std::size_t>(bar % 4)]]) {
            note(Tone{.at = at(bar, n.beat), .length = n.beats * beat_ * 0.95,
                      .freq = noteHz(chordTone(root + style_.leadOctave, minor, n.step)), .wave = style_.lead,
                      .gain = style_.leadGain, .attack = 0.004, .release = 0.04,
                      .decay = 0.35, .vibratoHz = 5, .vibratoDepth = 0.003});
        }
    }

    void harmony(int bar, int root, bool minor) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int step = std::array{0, 1, 2, 1, 3, 2, 1, 2}[static_cast<std::size_t>(eighth)];
            note(Tone{.at = at(bar, eighth * 0.5), .length = beat_ * 0.9,
                      .freq = noteHz(chordTone(root, minor, step)), .wave = Wave::Bell,
                      .gain = 0.16, .attack = 0.003, .release = 0.05, .decay = 0.18});
        }
    }

    void bass(int bar, int root) {
        const int low = root - 24;
        const std::array<double, 4> beats = {0, 1.5, 2, 3};
        for (std::size_t i = 0; i < beats.size(); ++i) {
            const int midi = style_.busyDrums && i % 2 == 1 ? low + 12 : low;
            note(Tone{.at = at(bar, beats[i]), .length = beat_ * 0.8, .freq = noteHz(midi),
                      .wave = Wave::Pluck, .gain = 0.55, .attack = 0.004, .release = 0.05,
                      .decay = 0.25});
        }
    }

    void drums(int bar) {
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0 || style_.busyDrums) {   // kick
                note(Tone{.at = at(bar, beat), .length = 0.16, .freq = 120, .endFreq = 45,
                          .gain = 0.6, .attack = 0.002, .release = 0.04, .decay = 0.06});
            }
            if (beat % 2 == 1) {   // clap
                track_.add(Noise{.at = at(bar, beat), .length = 0.12, .gain = 0.22,
                                 .decay = 0.04, .lowHz = 4000, .highHz = 800});
            }
        }
        const int hats = style_.busyDrums ? 8 : 4;
        for (int i = 0; i < hats; ++i) {
            track_.add(Noise{.at = at(bar, i * 4.0 / hats + (style_.busyDrums ? 0 : 0.5)),
                             .length = 0.04, .gain = i % 2 == 0 ? 0.07 : 0.1, .release = 0.01,
                             .decay = 0.012, .highHz = 6000});
        }
    }

    const Style& style_;
    double beat_;
    Track track_;
};

} // namespace

std::vector<MusicLoop> musicLoops() {
    // C major I-vi-IV-V at a walk; F major I-V-vi-IV at a run.
    const Style menu{110, {60, 57, 65, 67}, {false, true, false, false}, 16, 0, Wave::Marimba,
                     0.55, false};
    const Style game{144, {65, 60, 62, 58}, {false, false, true, false}, 24, 12, Wave::Square,
                     0.3, true};
    constexpr double kDrive = 1.6;
    // The music plays under everything: about 6 dB below the effects on average.
    constexpr double kMusicPeak = 0.266;   // -11.5 dBFS
    // The tunes share nothing: both are composed at once.
    const auto compose = [](const Style& style) {
        return Composer(style).compose().finish(kMusicPeak, kDrive);
    };
    auto gameSamples = std::async(std::launch::async, compose, std::cref(game));
    std::vector<float> menuSamples = compose(menu);
    std::vector<MusicLoop> loops;
    loops.push_back({"game", gameSamples.get()});
    loops.push_back({"menu", std::move(menuSamples)});
    return loops;
}

void writeMusic(const std::filesystem::path& dir) {
    // One encoder per tune, side by side.
    std::filesystem::create_directories(dir);
    std::vector<std::future<void>> encoded;
    for (MusicLoop& loop : musicLoops()) {
        encoded.push_back(std::async(std::launch::async, [&dir, loop = std::move(loop)] {
            encodeMp3(encodeWav(loop.samples), dir / (loop.id + ".mp3"));
        }));
    }
    for (auto& tune : encoded)
        tune.get();
}

} // namespace artgen
