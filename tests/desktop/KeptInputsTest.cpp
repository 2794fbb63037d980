#include "FormatExercise.h"
#include "ScriptExercise.h"
#include "StoredProfileExercise.h"
#include "TileMapExercise.h"
#include "testing/CaseNames.h"
#include "testing/Corpus.h"

#include <pond/platform/FileUtils.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The inputs kept from fuzzing the readers of the game's own formats (and the faults they once
// found) keep passing through the same exercise the fuzz targets run.
struct KeptInputs {
    const char* target;
    bool (*exercise)(const std::string& text);
};

void PrintTo(const KeptInputs& kept, std::ostream* out) {
    *out << kept.target;
}

bool ExerciseTileMapHere(const std::string& text) {
    const fs::path scratch =
        fs::temp_directory_path() / ("dorvanel-kept-map-" + std::to_string(::getpid()) + ".tmx");
    const bool ok = fuzzing::ExerciseTileMap(text, scratch.string());
    fs::remove(scratch);
    return ok;
}

class KeptInputsTest : public testing::TestWithParam<KeptInputs> {};

TEST_P(KeptInputsTest, EveryKeptInputStillHoldsItsProperties) {
    pond::FileUtils::getInstance().setResourceRoot("/nonexistent");
    const auto files = testing::CorpusFiles(fs::path(DORVANEL_FUZZ_CORPUS) / GetParam().target);
    ASSERT_FALSE(files.empty()) << GetParam().target;
    testing::internal::CaptureStderr(); // what the readers skip, they say; that is not a failure
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_TRUE(GetParam().exercise(testing::ReadCorpusFile(file)));
    }
    testing::internal::GetCapturedStderr();
}

INSTANTIATE_TEST_SUITE_P(
    Targets, KeptInputsTest,
    testing::Values(KeptInputs{"fuzz_sprite_sheet", fuzzing::ExerciseSpriteSheet},
                    KeptInputs{"fuzz_particle_plist", fuzzing::ExerciseParticlePlist},
                    KeptInputs{"fuzz_tile_map", ExerciseTileMapHere},
                    KeptInputs{"fuzz_script", fuzzing::ExerciseScript},
                    KeptInputs{"fuzz_stored_profile", fuzzing::ExerciseStoredProfile}),
    casenames::ByMember(&KeptInputs::target));

} // namespace
