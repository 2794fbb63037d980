#include "JsonExercise.h"
#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Inputs the fuzz targets found interesting (and the crashes they once found) keep passing
// through every decoder without a crash and with stable round trips.
TEST(CorpusReplayTest, EveryKeptInputDecodesAndRoundTrips) {
    const auto files = testing::CorpusFiles(DORVANEL_JSON_CORPUS);
    ASSERT_FALSE(files.empty()) << DORVANEL_JSON_CORPUS;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = testing::ReadCorpusFile(file);
        EXPECT_TRUE(fuzzing::ExerciseStringVector(text));
        EXPECT_TRUE(fuzzing::ExerciseValueMap(text));
        EXPECT_TRUE(fuzzing::ExerciseIntMap(text));
        EXPECT_TRUE(fuzzing::ExerciseValueDecoders(text));
    }
}

} // namespace
