#include "AssetFiles.h"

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

int runGenerator(const fs::path& out) {
    const std::string command = std::string("'") + ARTGEN_BINARY + "' --out '" + out.string() + "'";
    return std::system(command.c_str());
}

// Two runs into different folders: the build may regenerate at any time and must not churn.
TEST(Generator, TwoRunsWriteTheSameFilesByteForByte) {
    const fs::path base = fs::temp_directory_path() / ("artgen-twice-" + std::to_string(::getpid()));
    fs::remove_all(base);
    ASSERT_EQ(runGenerator(base / "first"), 0);
    ASSERT_EQ(runGenerator(base / "second"), 0);
    const auto first = filesUnder(base / "first");
    const auto second = filesUnder(base / "second");
    fs::remove_all(base);

    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first.contains("textures/sd/particles/collect.plist"));
    EXPECT_TRUE(first.contains("data/sfx/menu.mp3"));
    for (const auto& [name, bytes] : first) {
        const auto other = second.find(name);
        if (other == second.end()) {
            ADD_FAILURE() << name << " is missing from the second run";
        } else if (other->second != bytes) {
            ADD_FAILURE() << name << " differs between the runs";
        }
    }
    EXPECT_EQ(first.size(), second.size());
}

} // namespace
