// One libFuzzer target per reader of the game's own formats (sprite sheets, particles, the tile
// map, scripts, the stored profile), chosen at compile time by FUZZ_EXERCISE.
#include "FormatExercise.h"
#include "ScriptExercise.h"
#include "StoredProfileExercise.h"
#include "TileMapExercise.h"

#include <pond/platform/FileUtils.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzzing {

// The map goes through a file, as the course reads it; one file per fuzzing process.
inline bool ExerciseTileMapFile(const std::string& text) {
    static const std::string scratch =
        (std::filesystem::temp_directory_path() /
         ("dorvanel-fuzz-map-" + std::to_string(::getpid()) + ".tmx"))
            .string();
    return ExerciseTileMap(text, scratch);
}

} // namespace fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::FileUtils::getInstance().setResourceRoot("/nonexistent"); // inputs name no real files
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!fuzzing::FUZZ_EXERCISE(text)) __builtin_trap();
    return 0;
}
