#pragma once

#include <cstdint>
#include <vector>

// A small additive synthesiser for the game's effects and music: enveloped tones with glides
// and a few timbres, filtered noise bursts, mixed into one mono track.
namespace artgen::synth {

inline constexpr double kPeak = 0.7079;   // -3 dBFS

enum class Wave { Sine, Triangle, Square, Marimba, Bell, Pluck };

// One note. Its loudness rises over `attack`, falls exponentially with time constant `decay`
// (0: held) and fades to silence over the last `release` seconds of its window.
struct Tone {
    double at = 0;          // start, seconds
    double length = 0.2;    // window, seconds
    double freq = 440;      // Hz at the start
    double endFreq = 0;     // Hz at the end of the window (exponential glide); 0 = steady
    Wave wave = Wave::Sine;
    double gain = 1;
    double attack = 0.004;
    double release = 0.02;
    double decay = 0;
    double vibratoHz = 0;
    double vibratoDepth = 0;   // fraction of the frequency
};

// White noise through a one-pole low-pass (gliding from lowHz to endLowHz) and high-pass.
struct Noise {
    double at = 0, length = 0.1, gain = 1;
    double attack = 0.002, release = 0.02, decay = 0;
    double lowHz = 0;      // 0: no low-pass
    double endLowHz = 0;   // 0: the low-pass stays at lowHz
    double highHz = 0;     // 0: no high-pass
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(double midi);

// A mono mix. A one-shot track is at least `seconds` long and grows to hold every note; a
// looping track is exactly `seconds` long and wraps whatever rings past its end back onto its
// start, so the loop is one seamless period.
class Track {
public:
    Track(double seconds, bool loops);

    void add(const Tone& tone);
    void add(const Noise& noise);

    double seconds() const;
    // The mix scaled so its peak is `peak` of full scale; a one-shot also ends in a short fade.
    // A `drive` above 0 rounds off the loudest moments first (tanh), so a dense mix sounds
    // fuller at the same peak.
    std::vector<float> finish(double peak = kPeak, double drive = 0) const;

private:
    void reserveUpTo(long end);
    void mix(long index, double value);
    double nextNoise();

    std::vector<double> samples_;
    bool loops_;
    std::uint32_t noiseState_ = 0x2545F491u;
};

} // namespace artgen::synth
