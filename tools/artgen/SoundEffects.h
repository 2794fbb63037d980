#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// One synthesised effect: its sound id ("ui/tap" gives ui/tap.wav) and its samples.
struct SoundEffect {
    std::string id;
    bool loops = false;   // played as a tracked loop: the file is one seamless period
    std::vector<float> samples;
};

// Every effect the game plays, sorted by id, each peaking at -3 dBFS or below.
std::vector<SoundEffect> soundEffects();

// Writes <dir>/<id>.wav for every effect (dir is data/sfx).
void writeSoundEffects(const std::filesystem::path& dir);

} // namespace artgen
