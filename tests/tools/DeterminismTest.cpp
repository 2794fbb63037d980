#include "AssetFiles.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every file under `dir` by its path relative to `dir`.
std::map<std::string, std::vector<std::uint8_t>> filesUnder(const fs::path& dir) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), dir).string()] = assetfiles::readBytes(entry.path());
        }
    }
    return files;
}

struct Part {
    const char* name;   // as artgen's --only takes it
    const char* sample; // one file the part writes
};

class GeneratorPart : public testing::TestWithParam<Part> {};

// The build may regenerate at any time and must not churn: a second run, here one part at a
// time so the parts run side by side, writes exactly the bytes the build's own run wrote.
TEST_P(GeneratorPart, WritesTheSameBytesAsTheBuildsOwnRun) {
    const fs::path out = fs::temp_directory_path() /
                         ("artgen-again-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(out);
    const std::string command = std::string("'") + ARTGEN_BINARY + "' --out '" + out.string() +
                                "' --only " + GetParam().name;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto again = filesUnder(out);
    fs::remove_all(out);

    EXPECT_TRUE(again.contains(GetParam().sample));
    for (const auto& [name, bytes] : again) {
        const fs::path built = fs::path(DORVANEL_ASSETS_DIR) / name;
        if (!fs::exists(built)) {
            ADD_FAILURE() << name << " is missing from the build's assets";
        } else if (assetfiles::readBytes(built) != bytes) {
            ADD_FAILURE() << name << " differs from the build's";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, GeneratorPart,
                         testing::Values(Part{"sheets", "textures/sd/char_default.plist"},
                                         Part{"images", "textures/sd/splash_hero.png"},
                                         Part{"particles", "textures/sd/particles/collect.plist"},
                                         Part{"sounds", "data/sfx/ui/tap.wav"},
                                         Part{"music", "data/sfx/menu.mp3"},
                                         Part{"fonts", "data/fonts/DejaVuSans.ttf"}),
                         casenames::ByMember(&Part::name));

TEST(Generator, RefusesAnUnknownPart) {
    const std::string command =
        std::string("'") + ARTGEN_BINARY + "' --out /nonexistent --only sheets,maps 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists("/nonexistent"));
}

} // namespace
