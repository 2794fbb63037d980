// One libFuzzer target per text-level decoder, chosen at compile time by FUZZ_EXERCISE.
#include "JsonExercise.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The decoders take null-terminated text; an embedded NUL simply ends it early.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!fuzzing::FUZZ_EXERCISE(text)) __builtin_trap();
    return 0;
}
