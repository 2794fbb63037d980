#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kPatterns =
    std::filesystem::path(DORVANEL_ASSETS_DIR) / "data/Patterns";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A PNG's width and height from its header; zeros when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

// The level editor shows the patterns with the tileset's pictures: every tile's picture exists
// beside the map, at the size the tileset gives it.
TEST(PatternTilesetTest, EveryTileHasItsPictureAtItsSize) {
    const std::string tileset = ReadFile(kPatterns / "Pieces.tsx");
    const std::regex image(R"|(<image width="(\d+)" height="(\d+)" source="([^"]+)")|");
    int tiles = 0;
    for (auto it = std::sregex_iterator(tileset.begin(), tileset.end(), image);
         it != std::sregex_iterator(); ++it, ++tiles) {
        const std::string source = (*it)[3];
        const auto [width, height] = PngSize(ReadFile(kPatterns / source));
        EXPECT_EQ(width, std::stoul((*it)[1])) << source;
        EXPECT_EQ(height, std::stoul((*it)[2])) << source;
    }
    EXPECT_GT(tiles, 0) << "no tile pictures in Pieces.tsx";
}

} // namespace
