/*
 * Loads the generated particle effects and sprite sheets with the engine's own plist readers and
 * compares what they describe with the PNG files beside them. Particle effects are listed by name
 * along with whether they end, while sheets are found by searching the textures folder, so a new
 * sheet is covered without a change here. Both paths go through readText for the plist and
 * readBytes for the picture, and the reader's error text is put into the failure message.
 */
#include "AssetFiles.h"

#include <pond/formats/ParticlePlist.h>
#include <pond/formats/SpriteSheetPlist.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using assetfiles::readBytes;

// A missing file gives an empty string, which goes on to the plist reader like any other text.
std::string readText(const fs::path& path) {
    const auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

fs::path texturesDir() {
    return assetfiles::root() / "textures/sd";
}

// ---- Particles ----

struct Effect { const char* name; bool oneShot; };

void PrintTo(const Effect& c, std::ostream* os) { *os << c.name; }

class ParticleFile : public testing::TestWithParam<Effect> {};

TEST_P(ParticleFile, LoadsWithItsTextureAndEndsOnlyIfOneShot) {
    const Effect effect = GetParam();
    const fs::path path = texturesDir() / "particles" / (std::string(effect.name) + ".plist");
    std::string error;
    const auto definition = pond::formats::readParticlePlist(readText(path), &error);
    ASSERT_TRUE(definition.has_value()) << path << ": " << error;
    EXPECT_EQ(definition->runsForever(), !effect.oneShot);
    // Duration times rate is the number of particles a one-shot effect gives off in all. At 5 a
    // second for 0.1 s that is 0.5, so not one whole particle would appear.
    if (effect.oneShot) {
        EXPECT_GE(definition->duration * definition->emissionRate, 1.f) << "emits nothing";
    }
    // The texture name is resolved against the plist's own folder, so the two files must lie side
    // by side.
    const auto texture = readBytes(path.parent_path() / definition->textureFile);
    EXPECT_TRUE(assetfiles::pngSize(texture).has_value()) << definition->textureFile;
    EXPECT_EQ(definition->textureImage, texture) << "the embedded picture differs from the file";
    // Room for every particle alive at once, so a stream never stutters for want of one.
    const float longestLife = definition->life.value + definition->life.variance;
    // Particles pile up until the first ones die or the effect stops emitting, whichever comes
    // first. At 100 a second for 0.2 s with a life of 1 s, a one-shot needs room for 20; an
    // endless effect with the same rate and life needs 100.
    const float emitting = effect.oneShot ? std::min(definition->duration, longestLife) : longestLife;
    EXPECT_LE(emitting * definition->emissionRate, definition->maxParticles + 1.f);
}

INSTANTIATE_TEST_SUITE_P(Effects, ParticleFile, testing::Values(
    Effect{"collect", true}, Effect{"cage_expl_smoke", true}, Effect{"cage_expl_stars", true},
    Effect{"collision_1", true}, Effect{"collision_2", true}, Effect{"collision_3", true},
    Effect{"collision_smoke", true}, Effect{"headbang1", true}, Effect{"headbang2", true},
    Effect{"perk_buy", true}, Effect{"perk_bought", true}, Effect{"text", true},
    Effect{"highscore", true}, Effect{"doubleJump", true}, Effect{"tripleJump", true},
    Effect{"trumpet", false}, Effect{"progress_bar", false}, Effect{"magnet", false},
    Effect{"move_back_dynamic", false}, Effect{"move_front_dynamic", false},
    Effect{"particle_back_mm", false}, Effect{"particle_front_mm", false}),
    [](const testing::TestParamInfo<Effect>& info) { return std::string(info.param.name); });

// ---- Sprite sheets ----

std::vector<fs::path> sheetPlists() {
    std::vector<fs::path> plists;
    // The search does not go into subfolders, which keeps the plists in "particles" out of the
    // sheets.
    for (const auto& entry : fs::directory_iterator(texturesDir())) {
        if (entry.path().extension() == ".plist") plists.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the sheets run in the same order everywhere.
    std::sort(plists.begin(), plists.end());
    return plists;
}

// The comparisons are strict, so frames that only share an edge do not overlap: one from x 0 with
// width 10 and another from x 10 are apart.
bool overlap(const pond::formats::SheetFrame& a, const pond::formats::SheetFrame& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(SpriteSheetFiles, EveryFrameLiesApartInsideItsTexture) {
    const auto plists = sheetPlists();
    ASSERT_FALSE(plists.empty()) << "no sheets in " << texturesDir();
    for (const fs::path& path : plists) {
        SCOPED_TRACE(path.filename().string());
        std::string error;
        const auto sheet = pond::formats::readSpriteSheetPlist(readText(path), &error);
        // An assertion here ends the whole test, so sheets later in the order are not looked at
        // once one fails to load.
        ASSERT_TRUE(sheet.has_value()) << error;
        EXPECT_EQ(sheet->textureFile, path.stem().string() + ".png");
        // pngSize gives an optional, so a missing or unreadable picture compares unequal to the
        // pair and fails here too.
        EXPECT_EQ(assetfiles::pngSize(readBytes(path.parent_path() / sheet->textureFile)),
                  std::pair(sheet->width, sheet->height));
        EXPECT_LE(std::max(sheet->width, sheet->height), 4096);
        ASSERT_FALSE(sheet->frames.empty());
        // Equal neighbours also count as sorted, so this checks the order of the names but not
        // that they are unique.
        EXPECT_TRUE(std::is_sorted(sheet->frames.begin(), sheet->frames.end(),
                                   [](const auto& a, const auto& b) { return a.name < b.name; }));
        for (std::size_t i = 0; i < sheet->frames.size(); ++i) {
            // Running j only up to i compares each pair once and no frame with itself.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(overlap(sheet->frames[i], sheet->frames[j]))
                    << sheet->frames[i].name << " overlaps " << sheet->frames[j].name;
            }
        }
    }
}

} // namespace
