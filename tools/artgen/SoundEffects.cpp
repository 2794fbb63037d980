/*
 * Synthesises the game's sound effects from layered tones and noise and writes them as WAV files.
 * Each builder creates a Track of fixed length in seconds and adds sounds at their start times.
 * The recipes table ties ids to builders and loudness; soundEffects runs the builders, finishes
 * the tracks at their peak level and sorts the results, and writeSoundEffects encodes them. Tracks
 * are made a little longer than their last sound, so a longer or later note needs a longer track
 * as well.
 */
#include "SoundEffects.h"

#include "Output.h"
#include "Synth.h"
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace artgen {

namespace {

using synth::noteHz;
using synth::Noise;
using synth::Tone;
using synth::Track;
using synth::Wave;

// A falling blip with a 12 ms grain of noise on top, which gives the click its edge.
Track tap() {
    Track t(0.07, false);
    t.add(Tone{.length = 0.05, .freq = 1400, .endFreq = 900, .attack = 0.001, .release = 0.01,
               .decay = 0.015});
    t.add(Noise{.length = 0.012, .gain = 0.25, .decay = 0.004, .lowHz = 6000, .highHz = 1500});
    return t;
}

// Two rising blips: the second starts at 0.05 s, just after the first ends at 0.045 s, and
// finishes at 0.12 s of 0.13.
Track tap2() {
    Track t(0.13, false);
    t.add(Tone{.length = 0.045, .freq = 1000, .endFreq = 1200, .wave = Wave::Triangle,
               .gain = 0.7, .attack = 0.001, .decay = 0.02});
    t.add(Tone{.at = 0.05, .length = 0.07, .freq = 1500, .endFreq = 1700, .gain = 0.8,
               .attack = 0.001, .decay = 0.025});
    return t;
}

// A coin: a short bell and a brighter one above it.
Track eat(int low, int high) {
    // The bright note enters at 0.06 s while the short one still sounds until 0.09 s, so the two
    // join without a gap. It ends at 0.44 s.
    Track t(0.45, false);
    t.add(Tone{.length = 0.09, .freq = noteHz(low), .wave = Wave::Bell, .gain = 0.7,
               .attack = 0.002, .decay = 0.05});
    t.add(Tone{.at = 0.06, .length = 0.38, .freq = noteHz(high), .wave = Wave::Bell,
               .attack = 0.002, .release = 0.08, .decay = 0.12});
    return t;
}

// A low tone dropping from 140 to 50 Hz carries the weight, and the shorter noise adds the impact
// at its start.
Track hit() {
    Track t(0.32, false);
    t.add(Tone{.length = 0.3, .freq = 140, .endFreq = 50, .attack = 0.002, .release = 0.05,
               .decay = 0.08});
    t.add(Noise{.length = 0.12, .gain = 0.5, .decay = 0.03, .lowHz = 900, .endLowHz = 200});
    return t;
}

// A rising boing; each jump of a chain starts higher.
Track jump(double freq) {
    Track t(0.28, false);
    // The pitch slightly more than doubles: 260 Hz ends at 546 Hz.
    t.add(Tone{.length = 0.26, .freq = freq, .endFreq = freq * 2.1, .wave = Wave::Triangle,
               .gain = 0.8, .attack = 0.005, .release = 0.06, .decay = 0.14, .vibratoHz = 18,
               .vibratoDepth = 0.04});
    // Runs from half the main pitch to half its end pitch, 130 to 273 Hz for 260, so it starts and
    // ends an octave lower. It gets there sooner, in 0.2 s instead of 0.26.
    t.add(Tone{.length = 0.2, .freq = freq / 2, .endFreq = freq * 1.05, .gain = 0.4,
               .attack = 0.005, .decay = 0.08});
    return t;
}

// A tiny click, then two bells five semitones apart. The second enters at 0.08 s while the first
// still rings.
Track timepick() {
    Track t(0.6, false);
    t.add(Noise{.length = 0.01, .gain = 0.3, .highHz = 3000});
    t.add(Tone{.length = 0.3, .freq = noteHz(91), .wave = Wave::Bell, .gain = 0.7,
               .decay = 0.1});
    t.add(Tone{.at = 0.08, .length = 0.5, .freq = noteHz(96), .wave = Wave::Bell,
               .release = 0.1, .decay = 0.15});
    return t;
}

// A freed frog: a little croak, then a cheerful run of marimba notes.
void ribbit(Track& t, double at, double freq) {
    // The fast, deep vibrato, 32 times a second, roughens the square wave into a croak.
    t.add(Tone{.at = at, .length = 0.11, .freq = freq, .endFreq = freq * 1.3,
               .wave = Wave::Square, .gain = 0.6, .attack = 0.006, .release = 0.03,
               .decay = 0.08, .vibratoHz = 32, .vibratoDepth = 0.12});
}

Track frogSave(const std::vector<int>& notes) {
    // The length grows with the notes: two give 0.79 s, and the last of them ends at 0.3 + 0.07 +
    // 0.3 = 0.67 s.
    Track t(0.35 + 0.07 * static_cast<double>(notes.size()) + 0.3, false);
    ribbit(t, 0.0, 190);
    // The first croak ends at 0.11 s and this one at 0.25 s, before the notes begin at 0.3 s.
    ribbit(t, 0.14, 240);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        t.add(Tone{.at = 0.3 + 0.07 * static_cast<double>(i), .length = 0.3,
                   .freq = noteHz(notes[i]), .wave = Wave::Marimba, .gain = 0.8,
                   .attack = 0.002, .release = 0.05, .decay = 0.11});
    }
    return t;
}

// A long falling whistle. The quiet second tone has exactly half the pitch at both ends and the
// same length, so it follows an octave below.
Track fall() {
    Track t(0.95, false);
    t.add(Tone{.length = 0.9, .freq = 1700, .endFreq = 320, .attack = 0.02, .release = 0.15,
               .vibratoHz = 7, .vibratoDepth = 0.015});
    t.add(Tone{.length = 0.9, .freq = 850, .endFreq = 160, .wave = Wave::Triangle, .gain = 0.15,
               .attack = 0.02, .release = 0.15});
    return t;
}

// Two square notes, the second five semitones lower. The first ends at 0.28 s, which leaves a
// short gap before 0.3 s so they are heard apart.
Track timerout() {
    Track t(0.85, false);
    t.add(Tone{.length = 0.28, .freq = noteHz(72), .wave = Wave::Square, .gain = 0.5,
               .attack = 0.01, .release = 0.05, .decay = 0.2, .vibratoHz = 5,
               .vibratoDepth = 0.01});
    t.add(Tone{.at = 0.3, .length = 0.5, .freq = noteHz(67), .wave = Wave::Square, .gain = 0.5,
               .attack = 0.01, .release = 0.1, .decay = 0.3, .vibratoHz = 5,
               .vibratoDepth = 0.01});
    return t;
}

// A click and a bell, with a second bell seven semitones higher that is softer and starts 10 ms
// later.
Track timerStop() {
    Track t(0.75, false);
    t.add(Noise{.length = 0.015, .gain = 0.4, .lowHz = 5000, .highHz = 1200});
    t.add(Tone{.length = 0.7, .freq = noteHz(81), .wave = Wave::Bell, .release = 0.1,
               .decay = 0.2});
    t.add(Tone{.at = 0.01, .length = 0.5, .freq = noteHz(88), .wave = Wave::Bell, .gain = 0.4,
               .release = 0.1, .decay = 0.15});
    return t;
}

// Bells running up or down a chord, `step` seconds apart.
Track arpeggio(const std::vector<int>& notes, double step, Wave wave, double ring) {
    // The last note starts one step before step * size, so the track keeps a step plus 0.05 s of
    // room after it. An empty list would give a track with no sound.
    Track t(step * static_cast<double>(notes.size()) + ring + 0.05, false);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The ring may be longer than the step, so notes overlap; with a step of 0.05 and a ring
        // of 0.25 up to five sound together.
        t.add(Tone{.at = step * static_cast<double>(i), .length = ring, .freq = noteHz(notes[i]),
                   .wave = wave, .gain = 0.8, .attack = 0.002, .release = 0.08,
                   .decay = ring / 3});
    }
    return t;
}

Track perkBuy() {
    Track t = arpeggio({72, 76, 79, 84, 88, 91}, 0.05, Wave::Triangle, 0.25);
    // The sixth note starts at 0.25 s, so 0.3 s is where a seventh would come. The track is 0.6 s
    // long and has room for it.
    t.add(Tone{.at = 0.3, .length = 0.1, .freq = noteHz(96), .wave = Wave::Bell, .gain = 0.5,
               .decay = 0.05});
    return t;
}

// Three notes struck together, the middle one of 88 being the loudest. The marimba an octave below
// it stops earlier and leaves the bells ringing.
Track counterLast() {
    Track t(0.7, false);
    t.add(Tone{.length = 0.65, .freq = noteHz(88), .wave = Wave::Bell, .release = 0.1,
               .decay = 0.18});
    t.add(Tone{.length = 0.65, .freq = noteHz(95), .wave = Wave::Bell, .gain = 0.5,
               .release = 0.1, .decay = 0.15});
    t.add(Tone{.length = 0.4, .freq = noteHz(76), .wave = Wave::Marimba, .gain = 0.5,
               .decay = 0.1});
    return t;
}

// A wooden tock with a very short overtone at twice its starting pitch.
Track reviveTimer() {
    Track t(0.16, false);
    t.add(Tone{.length = 0.14, .freq = 880, .endFreq = 800, .wave = Wave::Marimba,
               .attack = 0.001, .release = 0.03, .decay = 0.025});
    t.add(Tone{.length = 0.05, .freq = 1760, .gain = 0.3, .attack = 0.001, .decay = 0.01});
    return t;
}

// Noise and tone swell upwards together for 0.6 s, and the bell enters at 0.45 s during their
// fade, so there is no hole before it.
Track respawn() {
    Track t(0.95, false);
    t.add(Noise{.length = 0.6, .gain = 0.5, .attack = 0.2, .release = 0.3, .lowHz = 400,
                .endLowHz = 5000});
    t.add(Tone{.length = 0.6, .freq = 300, .endFreq = 1200, .gain = 0.5, .attack = 0.05,
               .release = 0.2});
    t.add(Tone{.at = 0.45, .length = 0.45, .freq = noteHz(96), .wave = Wave::Bell, .gain = 0.6,
               .release = 0.1, .decay = 0.12});
    return t;
}

// The notes run downwards and ring for 0.4 s, longer than the 0.3 s between the first and the last
// start, so the whole chord is heard at the end.
Track bestScoreFall() {
    return arpeggio({96, 91, 88, 84, 79, 76}, 0.06, Wave::Bell, 0.4);
}

// A little fanfare: a pickup run, a held note, then a bright major chord.
Track newRankFanfare() {
    Track t(1.8, false);
    struct Note { double at, length; int midi; };
    // The entries are start, length and note number. The last ends at 0.87 s, just before the
    // chord at 0.9 s.
    constexpr Note kRun[] = {{0.0, 0.12, 67}, {0.14, 0.12, 72}, {0.28, 0.12, 76},
                             {0.42, 0.3, 79},  {0.75, 0.12, 76}};
    for (const Note& n : kRun) {
        t.add(Tone{.at = n.at, .length = n.length, .freq = noteHz(n.midi), .wave = Wave::Square,
                   .gain = 0.45, .attack = 0.008, .release = 0.03});
        // Twelve semitones down is an octave, which gives the thin square wave a body.
        t.add(Tone{.at = n.at, .length = n.length, .freq = noteHz(n.midi - 12),
                   .wave = Wave::Triangle, .gain = 0.3, .attack = 0.008, .release = 0.03});
    }
    // Each chord note has a lower gain than the run, because four of them add up.
    for (const int midi : {72, 76, 79, 84}) {
        t.add(Tone{.at = 0.9, .length = 0.85, .freq = noteHz(midi), .wave = Wave::Square,
                   .gain = 0.3, .attack = 0.01, .release = 0.3, .decay = 0.6, .vibratoHz = 5.5,
                   .vibratoDepth = 0.006});
    }
    t.add(Tone{.at = 0.9, .length = 0.6, .freq = noteHz(96), .wave = Wave::Bell, .gain = 0.35,
               .release = 0.1, .decay = 0.2});
    return t;
}

// Running on the ground: four soft footsteps per half second; each dies away in its step, so
// the loop starts and ends in silence.
Track rideLoop() {
    Track t(0.5, true);
    // Steps start every 0.125 s, and the last is over at 0.375 + 0.07 = 0.445 s, before the loop
    // point at 0.5 s. Every second step is softer, like a left and a right foot.
    for (int step = 0; step < 4; ++step) {
        const double at = 0.125 * step;
        const double gain = step % 2 == 0 ? 1.0 : 0.75;
        t.add(Noise{.at = at, .length = 0.07, .gain = 0.6 * gain, .decay = 0.018, .lowHz = 700});
        t.add(Tone{.at = at, .length = 0.07, .freq = 160, .endFreq = 110, .gain = 0.5 * gain,
                   .attack = 0.002, .release = 0.02, .decay = 0.02});
    }
    return t;
}

// The coin tally: a bright pling six times a second.
Track coinsLoop() {
    // The track length sets the repeat rate. The bell must stay shorter than it: 0.15 s of about
    // 0.167.
    Track t(1.0 / 6, true);
    t.add(Tone{.length = 0.15, .freq = noteHz(96), .wave = Wave::Bell, .attack = 0.002,
               .release = 0.03, .decay = 0.035});
    t.add(Tone{.length = 0.1, .freq = noteHz(103), .gain = 0.3, .attack = 0.002, .release = 0.02,
               .decay = 0.02});
    return t;
}

// The score tally: a soft tick ten times a second.
Track counterLoop() {
    // The tick takes 0.04 s of the 0.1 s loop, and the silence after it separates the ticks.
    Track t(0.1, true);
    t.add(Tone{.length = 0.04, .freq = 2200, .endFreq = 1800, .attack = 0.001, .release = 0.01,
               .decay = 0.008});
    t.add(Noise{.length = 0.01, .gain = 0.3, .release = 0.005, .highHz = 4000});
    return t;
}

// One row of the table: what a sound is called, how it is played and built, and how loud it may
// get.
struct Recipe {
    const char* id;
    // Must agree with the flag the builder gives its Track, as it does for ride, coins and
    // counter.
    bool loops;
    // Takes plain builder functions as well as lambdas that supply the notes or pitch.
    std::function<Track()> make;
    double peakDb = -3;   // quieter for what repeats a lot or plays under everything else
};

std::vector<Recipe> recipes() {
    return {
        {"ui/tap", false, tap, -6},
        {"ui/tap2", false, tap2, -6},
        {"eat1", false, [] { return eat(83, 88); }},
        {"eat2", false, [] { return eat(84, 91); }},
        {"eat3", false, [] { return eat(86, 93); }},
        {"eat4", false, [] { return eat(88, 95); }},
        {"hit", false, hit},
        {"jump_1", false, [] { return jump(260); }},
        {"jump_2", false, [] { return jump(330); }},
        {"jump_3", false, [] { return jump(415); }},
        {"timepick", false, timepick},
        {"frog_save_2", false, [] { return frogSave({79, 84}); }},
        {"frog_save_4", false, [] { return frogSave({72, 76, 79, 84}); }},
        {"ride", true, rideLoop, -9},
        {"fall", false, fall, -9.5},          // a long held glide: loud for its peak
        {"timerout", false, timerout, -8.5},   // held square waves, likewise
        {"timer-stop", false, timerStop},
        {"best_score_fall", false, bestScoreFall},
        {"perk_buy", false, perkBuy},
        {"coins", true, coinsLoop, -6},
        {"counter", true, counterLoop, -8},
        {"counter-last", false, counterLast},
        {"revive_timer", false, reviveTimer, -5},
        {"new_rank", false, newRankFanfare},
        {"respawn", false, respawn},
    };
}

} // namespace

std::vector<SoundEffect> soundEffects() {
    std::vector<SoundEffect> effects;
    for (const Recipe& recipe : recipes()) {
        // Turns decibels into a linear peak: -3 gives about 0.71, -6 about 0.5 and -9.5 about
        // 0.33.
        const double peak = std::pow(10.0, recipe.peakDb / 20);
        effects.push_back({recipe.id, recipe.loops, recipe.make().finish(peak)});
    }
    // Makes the result independent of the order of the table.
    std::sort(effects.begin(), effects.end(),
              [](const SoundEffect& a, const SoundEffect& b) { return a.id < b.id; });
    return effects;
}

void writeSoundEffects(const std::filesystem::path& dir) {
    for (const SoundEffect& effect : soundEffects()) {
        // An id may contain a folder, so ui/tap ends up as ui/tap.wav under the directory. The
        // loop flag is not passed to the encoder.
        writeFile(dir / (effect.id + ".wav"), encodeWav(effect.samples));
    }
}

} // namespace artgen
