#include "JsonExercise.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(DORVANEL_JSON_CORPUS))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Inputs the fuzz targets found interesting (and the crashes they once found) keep passing
// through every decoder without a crash and with stable round trips.
TEST(CorpusReplayTest, EveryKeptInputDecodesAndRoundTrips) {
    const auto files = CorpusFiles();
    ASSERT_FALSE(files.empty()) << DORVANEL_JSON_CORPUS;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = Read(file);
        EXPECT_TRUE(fuzzing::ExerciseStringVector(text));
        EXPECT_TRUE(fuzzing::ExerciseValueMap(text));
        EXPECT_TRUE(fuzzing::ExerciseIntMap(text));
        EXPECT_TRUE(fuzzing::ExerciseValueDecoders(text));
    }
}

} // namespace
