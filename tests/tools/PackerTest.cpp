/*
 * Runs the shelf packer on sets of picture sizes and checks the layouts it returns against rules
 * rather than fixed positions, so the packer may place pictures differently as long as the rules
 * hold. The parameterised test checks padding, maximum side and wasted area for sets that fit. Two
 * further tests probe the limit itself: a picture that fills the largest texture exactly, and
 * input that must give no layout.
 */
#include "Packer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using artgen::PackLayout;
using artgen::PackSize;
using artgen::packShelves;

constexpr int kPadding = 2;
constexpr int kMaxSide = 4096;

std::vector<PackSize> repeated(int count, PackSize size) {
    return std::vector<PackSize>(static_cast<std::size_t>(count), size);
}

// Every picture inside the texture with `padding` clear pixels to the edges and between any
// two pictures.
testing::AssertionResult keepsPadding(const std::vector<PackSize>& sizes, const PackLayout& layout) {
    // The places are matched to the sizes by index, so the caller must first check that both have
    // the same length. A picture 100 wide at x 2 needs a texture at least 104 wide.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [x, y] = layout.places[i];
        if (x < kPadding || y < kPadding || x + sizes[i].width + kPadding > layout.width ||
            y + sizes[i].height + kPadding > layout.height) {
            return testing::AssertionFailure() << "picture " << i << " at " << x << "," << y
                                               << " touches the edge";
        }
        for (std::size_t j = 0; j < i; ++j) {
            const auto [ox, oy] = layout.places[j];
            // A gap in one direction is enough. Beside a picture 30 wide at x 2, the next may
            // start at x 34, whatever its y.
            const bool apart = x >= ox + sizes[j].width + kPadding ||
                               ox >= x + sizes[i].width + kPadding ||
                               y >= oy + sizes[j].height + kPadding ||
                               oy >= y + sizes[i].height + kPadding;
            if (!apart) return testing::AssertionFailure() << "pictures " << j << " and " << i << " touch";
        }
    }
    return testing::AssertionSuccess();
}

struct Case { const char* what; std::vector<PackSize> sizes; };

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class PackerLayouts : public testing::TestWithParam<Case> {};

TEST_P(PackerLayouts, KeepsPaddingAndStaysCompact) {
    const std::vector<PackSize>& sizes = GetParam().sizes;
    const auto layout = packShelves(sizes, kPadding, kMaxSide);
    ASSERT_TRUE(layout.has_value());
    ASSERT_EQ(layout->places.size(), sizes.size());
    EXPECT_TRUE(keepsPadding(sizes, *layout));
    EXPECT_LE(layout->width, kMaxSide);
    EXPECT_LE(layout->height, kMaxSide);
    double used = 0;
    // Each picture counts with one padding per direction. A single 100 x 50 picture counts as 102
    // x 52 = 5304, which allows a texture area of up to 8486.
    for (const PackSize s : sizes) used += double(s.width + kPadding) * (s.height + kPadding);
    EXPECT_LE(double(layout->width) * layout->height, used * 1.6) << "wastes too much texture";
}

std::vector<PackSize> mixed() {
    std::vector<PackSize> sizes;
    // The sizes look scattered but are the same in every run: widths from 20 to 199 and heights
    // from 16 to 155. For i = 5 the picture is 25 x 141.
    for (int i = 0; i < 60; ++i) sizes.push_back({20 + (i * 37) % 180, 16 + (i * 53) % 140});
    return sizes;
}

INSTANTIATE_TEST_SUITE_P(Sets, PackerLayouts, testing::Values(
    Case{"one", {{100, 50}}},
    Case{"equal frames", repeated(150, {220, 200})},
    Case{"mixed", mixed()},
    Case{"one wide and many small", [] {
        auto sizes = repeated(40, {30, 30});
        // This picture forces the texture to be at least 1504 wide. The area limit then leaves a
        // height of at most 110, so the small pictures have to share long rows.
        sizes.push_back({1500, 40});
        return sizes;
    }()}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name = info.param.what;
        for (char& c : name) c = c == ' ' ? '_' : c;
        return name;
    });

// The side is 4096 - 4 = 4092, and with padding at both edges it comes to 4096 again, so a limit
// that is off by one would refuse it.
TEST(Packer, FillsTheLargestTextureExactly) {
    const auto layout = packShelves(repeated(1, {kMaxSide - 2 * kPadding, kMaxSide - 2 * kPadding}),
                                    kPadding, kMaxSide);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->width, kMaxSide);
    EXPECT_EQ(layout->height, kMaxSide);
}

TEST(Packer, RefusesWhatDoesNotFit) {
    // One pixel more than the exact fit: 4093 + 4 = 4097.
    EXPECT_FALSE(packShelves(repeated(1, {kMaxSide - 3, 10}), kPadding, kMaxSide).has_value());
    // Each picture takes 242 with its padding, so 16 side by side need 3874 and 17 need 4116. At
    // most 16 x 16 = 256 fit, and 289 are asked for.
    EXPECT_FALSE(packShelves(repeated(17 * 17, {240, 240}), kPadding, kMaxSide).has_value());
    // A picture without width is refused rather than given a place.
    EXPECT_FALSE(packShelves(repeated(1, {0, 10}), kPadding, kMaxSide).has_value());
}

} // namespace
