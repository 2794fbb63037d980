/*
 * Builds a small folder tree for each layout under a scratch prefix, asks for the assets root as
 * seen from the program's folder, and compares the answer with the expected path.
 */
#include "ResourceRoot.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* what;
    const char* program; // the executable's folder, under a scratch prefix
    const char* assets;  // the one assets folder there; "" for none
    const char* found;   // what FindAssetsRoot answers, under the prefix
};

class AssetsRootLookup : public testing::TestWithParam<Layout> {};

TEST_P(AssetsRootLookup, FindsTheAssetsOfEachLayout) {
    const Layout& c = GetParam();
    const fs::path prefix =
        fs::temp_directory_path() / ("dorvanel-root-" + std::to_string(::getpid()));
    // The prefix depends only on the process id, so cases run in one process share it; an assets
    // folder left by another layout could be found instead.
    fs::remove_all(prefix);
    fs::create_directories(prefix / c.program);
    // An empty name creates no assets folder. The lookup must then still answer usr/bin/assets, a
    // path that does not exist.
    if (*c.assets != '\0') fs::create_directories(prefix / c.assets);
    EXPECT_EQ(shell::FindAssetsRoot(prefix / c.program), prefix / c.found);
    fs::remove_all(prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetsRootLookup,
    testing::Values(Layout{"beside the program", "game", "game/assets", "game/assets"},
                    Layout{"the build tree", "build/desktop", "build/assets", "build/assets"},
                    Layout{"an installed prefix", "usr/bin", "usr/share/dorvanel/assets",
                           "usr/share/dorvanel/assets"},
                    Layout{"nowhere names the first place", "usr/bin", "", "usr/bin/assets"}),
    casenames::ByMember(&Layout::what));

} // namespace
