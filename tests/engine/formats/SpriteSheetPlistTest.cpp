/*
 * Checks that sprite sheets survive being written as a property list and read back with their
 * frames in order, and that malformed or inconsistent sheets are refused. Helpers join small XML
 * pieces into a whole document, so a case can replace one piece and keep the rest valid. Many of
 * the refused cases are well-formed XML whose values break a rule, such as a frame that reaches
 * past the texture.
 */
#include <pond/formats/SpriteSheetPlist.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using pond::formats::readSpriteSheetPlist;
using pond::formats::SheetFrame;
using pond::formats::SpriteSheet;
using pond::formats::writeSpriteSheetPlist;

SpriteSheet sampleSheet() {
    SpriteSheet sheet;
    sheet.textureFile = "world.png";
    sheet.width = 256;
    sheet.height = 128;
    // The names are not in alphabetical order, so a reader that sorted them would fail the
    // comparison. The second one contains characters that XML must escape. The turned frame starts
    // at y 64 and takes 50 rows, ending at 114 within the height of 128.
    sheet.frames = {
        {"island_left.png", 2, 2, 100, 60, false, 0.f, 0.f, 100, 60},
        {"coin & <glint>.png", 104, 2, 30, 40, false, -1.5f, 2.25f, 34, 44},
        {"turned.png", 2, 64, 50, 20, true, 0.f, 0.f, 50, 20},   // footprint 20 x 50
    };
    return sheet;
}

// The name is inserted unescaped, so callers must pass one without XML special characters.
std::string frameXml(std::string_view name, std::string_view body) {
    return "<key>" + std::string(name) + "</key><dict>" + std::string(body) + "</dict>";
}

// These sizes are the limits that the out-of-bounds cases below are worked out against.
constexpr const char* kTexture = "<key>file</key><string>t.png</string>"
                                 "<key>width</key><integer>64</integer>"
                                 "<key>height</key><integer>32</integer>";
constexpr const char* kFormat = "<key>format</key><integer>1</integer>";

// A 64 x 32 sheet with the given frames, texture keys and format key.
std::string sheetXml(std::string_view frames, std::string_view texture = kTexture,
                     std::string_view format = kFormat) {
    // The pieces are joined without any check, which is what lets a case pass a broken one.
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + std::string(format) +
           "<key>texture</key><dict>" + std::string(texture) + "</dict>" +
           "<key>frames</key><dict>" + std::string(frames) + "</dict></dict></plist>";
}

// The smallest valid frame body: a 10 x 10 square at the origin, without optional keys.
constexpr const char* kRect = "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                              "<key>width</key><integer>10</integer>"
                              "<key>height</key><integer>10</integer>";

TEST(SpriteSheetPlist, RoundTripKeepsEveryFieldAndTheFrameOrder) {
    const SpriteSheet sheet = sampleSheet();
    const std::string text = writeSpriteSheetPlist(sheet);
    std::string error;
    const auto read = readSpriteSheetPlist(text, &error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, sheet);
    // Writing the result again must give the same text, so nothing drifts when a sheet is loaded
    // and saved repeatedly.
    EXPECT_EQ(writeSpriteSheetPlist(*read), text);
}

TEST(SpriteSheetPlist, OptionalFrameKeysTakeTheUntrimmedDefaults) {
    const auto read = readSpriteSheetPlist(sheetXml(frameXml("a.png", kRect)));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->frames.size(), 1u);
    // Without the optional keys the frame is not rotated, has no offset, and its untrimmed size
    // equals its own 10 x 10.
    EXPECT_EQ(read->frames[0], (SheetFrame{"a.png", 0, 0, 10, 10, false, 0.f, 0.f, 10, 10}));
}

TEST(SpriteSheetPlist, EveryTruncationIsRefused) {
    const std::string text = writeSpriteSheetPlist(sampleSheet());
    // Trailing white space is left out of the loop, since a document that lacks only that is still
    // complete.
    const std::size_t end = text.find_last_not_of(" \n") + 1;
    for (std::size_t length = 0; length < end; ++length) {
        EXPECT_FALSE(readSpriteSheetPlist(std::string_view(text).substr(0, length)).has_value())
            << "accepted the first " << length << " bytes";
    }
}

// Carries the whole document and not just a body, because some cases are not property lists at
// all.
struct Broken { const char* what; std::string xml; };

void PrintTo(const Broken& c, std::ostream* os) { *os << c.what; }

class SpriteSheetPlistBroken : public testing::TestWithParam<Broken> {};

// The table gives the full input, so this goes to the reader as it stands. Both the refusal and a
// non-empty reason are required.
TEST_P(SpriteSheetPlistBroken, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(readSpriteSheetPlist(GetParam().xml, &error).has_value());
    EXPECT_FALSE(error.empty());
}

// Valid on its own, so a case built on it must be refused for what surrounds it, or for holding it
// twice.
const std::string kFrameA = frameXml("a.png", kRect);

// The sheet is 64 x 32. A frame at x 60 with width 10 would end at 70, past 64. The rotated frame
// of 40 x 10 would fit if upright, but turned it covers 10 x 40, and 40 exceeds the height of 32.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteSheetPlistBroken, testing::Values(
    Broken{"empty", ""},
    Broken{"not xml", "frames: a.png"},
    Broken{"other root", "<dict></dict>"},
    Broken{"root is an array", "<plist><array/></plist>"},
    Broken{"newer format", sheetXml(kFrameA, kTexture, "<key>format</key><integer>2</integer>")},
    Broken{"no format", sheetXml(kFrameA, kTexture, "")},
    Broken{"no texture file", sheetXml(kFrameA, "<key>width</key><integer>64</integer>"
                                                "<key>height</key><integer>32</integer>")},
    Broken{"zero width", sheetXml(kFrameA, "<key>file</key><string>t.png</string>"
                                           "<key>width</key><integer>0</integer>"
                                           "<key>height</key><integer>32</integer>")},
    Broken{"width as text", sheetXml(kFrameA, "<key>file</key><string>t.png</string>"
                                              "<key>width</key><integer>64px</integer>"
                                              "<key>height</key><integer>32</integer>")},
    Broken{"key without value", sheetXml(frameXml("a.png", std::string(kRect) + "<key>x</key>"))},
    Broken{"value without key", sheetXml(frameXml("a.png", std::string(kRect) + "<true/>"))},
    Broken{"duplicate name", sheetXml(kFrameA + kFrameA)},
    Broken{"frame is not a dict", sheetXml("<key>a.png</key><string>0,0,10,10</string>")},
    Broken{"fractional x", sheetXml(frameXml("a.png",
        "<key>x</key><real>0.5</real><key>y</key><integer>0</integer>"
        "<key>width</key><integer>10</integer><key>height</key><integer>10</integer>"))},
    Broken{"outside the texture", sheetXml(frameXml("a.png",
        "<key>x</key><integer>60</integer><key>y</key><integer>0</integer>"
        "<key>width</key><integer>10</integer><key>height</key><integer>10</integer>"))},
    Broken{"rotated footprint outside", sheetXml(frameXml("a.png",
        "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
        "<key>width</key><integer>40</integer><key>height</key><integer>10</integer>"
        "<key>rotated</key><true/>"))},
    Broken{"zero height", sheetXml(frameXml("a.png",
        "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
        "<key>width</key><integer>10</integer><key>height</key><integer>0</integer>"))},
    Broken{"offset is nan", sheetXml(frameXml("a.png", std::string(kRect) +
                                              "<key>offsetX</key><real>nan</real>"))}),
    [](const testing::TestParamInfo<Broken>& info) {
        // Each character that is not a letter or digit becomes an underscore, so labels that
        // differ only in such characters would clash as test names.
        std::string name = info.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
