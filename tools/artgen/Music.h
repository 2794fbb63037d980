#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// One synthesised music loop: its id ("menu" gives menu.mp3) and its samples.
struct MusicLoop {
    std::string id;
    std::vector<float> samples;
};

// The menu tune (relaxed, marimba and bells) and the run tune (quicker, chiptune lead), each a
// seamless loop of whole bars, sorted by id.
std::vector<MusicLoop> musicLoops();

// Encodes every loop with the `lame` command into <dir>/<id>.mp3 (dir is data/sfx).
void writeMusic(const std::filesystem::path& dir);

} // namespace artgen
