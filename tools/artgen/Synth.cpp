/*
 * Tones and noise bursts are computed one sample at a time in double precision and summed into a
 * Track's buffer, and finish turns that sum into normalised floats. Each add converts its times to
 * sample indexes, lets a one-shot buffer grow first, then passes its samples to mix, which wraps
 * or drops the index. Oscillator phase and filter memory last for one add call, but the noise
 * state stays in the Track, so the order of the Noise adds affects the result. finish only reads
 * the mix, so more can be added after it.
 */
#include "Synth.h"

#include "Wav.h"

#include <algorithm>
#include <cmath>

namespace artgen::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kFadeSeconds = 0.004;

constexpr double kHighestPartialHz = 19000;   // below half the sample rate: no aliasing

// The timbre at `phase` (cycles of the fundamental of frequency `freq`), `t` seconds into the
// note.
double waveAt(Wave wave, double phase, double freq, double t) {
    // The test uses the current frequency, so a gliding note can lose a partial partway. At 2200
    // Hz the Bell ratio 8.93 would be 19646 Hz and is silent, while 5.4 gives 11880 Hz and sounds.
    const auto partial = [phase, freq](double p, double ratio) {
        return ratio * freq < kHighestPartialHz ? std::sin(kTwoPi * p * ratio) : 0.0;
    };
    switch (wave) {
    case Wave::Sine: return partial(phase, 1);
    case Wave::Triangle: {
        const double x = phase - std::floor(phase);
        return x < 0.5 ? 4 * x - 1 : 3 - 4 * x;
    }
    case Wave::Square:   // the first odd harmonics only: round, not buzzy
        return 0.9 * (partial(phase, 1) + partial(phase, 3) / 3 + partial(phase, 5) / 5 +
                      partial(phase, 7) / 7);
    // In the struck timbres the upper partials die away faster than the fundamental, so a note
    // starts bright and ends close to a plain sine.
    case Wave::Marimba:
        return partial(phase, 1) + 0.25 * partial(phase, 4) * std::exp(-t / 0.03) +
               0.08 * partial(phase, 10) * std::exp(-t / 0.01);
    case Wave::Bell:
        return partial(phase, 1) + 0.45 * partial(phase, 2.76) * std::exp(-t / 0.25) +
               0.25 * partial(phase, 5.4) * std::exp(-t / 0.12) +
               0.12 * partial(phase, 8.93) * std::exp(-t / 0.06);
    case Wave::Pluck:
        return partial(phase, 1) + 0.5 * partial(phase, 2) * std::exp(-t / 0.05) +
               0.25 * partial(phase, 3) * std::exp(-t / 0.03);
    }
    return 0;
}

// The level is a product of attack, decay and release, so overlapping stages multiply. With length
// 0.2 and release 0.02, t = 0.19 is halfway through the release and gives a factor of 0.5.
double envelope(double t, double length, double attack, double release, double decay) {
    double level = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0) level *= std::exp(-t / decay);
    if (release > 0) level *= std::clamp((length - t) / release, 0.0, 1.0);
    return level;
}

double onePole(double cutoffHz) {
    return 1 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
}

} // namespace

double noteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Track::Track(double seconds, bool loops)
    : samples_(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0), loops_(loops) {}

double Track::seconds() const {
    return static_cast<double>(samples_.size()) / kSampleRate;
}

// The remainder of a negative index is negative in C++, hence the second wrap: with 100 samples,
// -5 becomes 95 and 230 becomes 30. In a one-shot, an index outside the buffer is dropped.
void Track::mix(long index, double value) {
    const long size = static_cast<long>(samples_.size());
    if (loops_ && size > 0) index = ((index % size) + size) % size;
    if (index >= 0 && index < size) samples_[static_cast<std::size_t>(index)] += value;
}

void Track::reserveUpTo(long end) {
    if (!loops_ && end > static_cast<long>(samples_.size())) {
        samples_.resize(static_cast<std::size_t>(end), 0.0);
    }
}

void Track::add(const Tone& tone) {
    const long first = std::lround(tone.at * kSampleRate);
    const long count = std::lround(tone.length * kSampleRate);
    reserveUpTo(first + count);
    // Log of the frequency ratio, so the glide covers equal musical intervals in equal times: 440
    // to 880 Hz passes about 622 Hz halfway.
    const double glide = tone.endFreq > 0 ? std::log(tone.endFreq / tone.freq) : 0.0;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double freq = tone.freq * std::exp(glide * t / tone.length);
        if (tone.vibratoDepth > 0) freq *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        const double level = envelope(t, tone.length, tone.attack, tone.release, tone.decay);
        mix(first + i, tone.gain * level * waveAt(tone.wave, phase, freq, t));
        // Phase is accumulated rather than computed as freq * t, which would jump in pitch during
        // a glide. It is not wrapped to 0..1 because ratios such as 2.76 would click at each wrap.
        phase += freq / kSampleRate;
    }
}

// The state must not be zero, or xorshift would return zero forever; from a nonzero start it never
// gets there. The result lies just above -1 up to 1.
double Track::nextNoise() {
    // xorshift32: the same sequence on every run.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return noiseState_ / 2147483647.5 - 1.0;
}

void Track::add(const Noise& noise) {
    const long first = std::lround(noise.at * kSampleRate);
    const long count = std::lround(noise.length * kSampleRate);
    reserveUpTo(first + count);
    const double endLow = noise.endLowHz > 0 ? noise.endLowHz : noise.lowHz;
    const double high = noise.highHz > 0 ? onePole(noise.highHz) : 0.0;
    double low = 0, highLow = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double x = nextNoise();
        if (noise.lowHz > 0) {
            const double cutoff = noise.lowHz * std::pow(endLow / noise.lowHz, t / noise.length);
            low += onePole(cutoff) * (x - low);
            x = low;
        }
        // Subtracting a low-passed copy leaves the highs. It runs on the already low-passed
        // signal, so both cutoffs together keep a band.
        if (high > 0) {
            highLow += high * (x - highLow);
            x -= highLow;
        }
        const double level = envelope(t, noise.length, noise.attack, noise.release, noise.decay);
        mix(first + i, noise.gain * level * x);
    }
}

std::vector<float> Track::finish(double peak, double drive) const {
    double loudest = 0;
    for (const double s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent track gets scale 0 instead of a division by zero.
    const double scale = loudest > 0 ? 1.0 / loudest : 0.0;
    const auto shape = [drive](double x) {
        // Dividing by tanh(drive) keeps full scale at 1 while lifting what is below: with drive 2,
        // 0.5 becomes about 0.79.
        return drive > 0 ? std::tanh(drive * x) / std::tanh(drive) : x;
    };
    std::vector<float> out(samples_.size());
    // A fade would break the seam of a loop, so only one-shots get one: 176 samples, the last of
    // them exactly 0.
    const std::size_t fade = loops_ ? 0 : static_cast<std::size_t>(kFadeSeconds * kSampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t left = out.size() - 1 - i;
        const double tail = left < fade ? static_cast<double>(left) / fade : 1.0;
        out[i] = static_cast<float>(peak * shape(samples_[i] * scale) * tail);
    }
    return out;
}

} // namespace artgen::synth
