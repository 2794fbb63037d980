/*
 * Checks that particle definitions survive being written as a property list and read back, and
 * that damaged input is refused. Valid input comes either from the writer or from small XML pieces
 * joined by a helper. The reader returns an optional and can fill in an error text, which the
 * tests print on failure or require when input is refused.
 */
#include <pond/formats/ParticlePlist.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using pond::formats::EmitterMode;
using pond::formats::ParticleDefinition;
using pond::formats::readParticlePlist;
using pond::formats::writeParticlePlist;

// Every field away from its default, so a key lost on either side shows.
ParticleDefinition sampleDefinition() {
    ParticleDefinition d;
    d.maxParticles = 42;
    d.duration = 0.35f;
    d.emissionRate = 120.f;
    d.mode = EmitterMode::Radial;
    d.angle = {75.f, 12.5f};
    d.life = {0.8f, 0.2f};
    d.startSize = {24.f, 4.f};
    d.endSize = {3.f, 1.f};
    d.startColor = {{1.f, 0.85f, 0.2f, 1.f}, {0.f, 0.1f, 0.1f, 0.f}};
    d.endColor = {{1.f, 0.6f, 0.f, 0.f}, {0.05f, 0.f, 0.f, 0.f}};
    d.startSpin = {0.f, 180.f};
    d.endSpin = {360.f, 90.f};
    d.sourceVariance = {6.f, 3.f};
    d.gravity = {0.f, -300.f};
    d.speed = {150.f, 40.f};
    d.radialAcceleration = {-10.f, 5.f};
    d.tangentialAcceleration = {20.f, 2.f};
    d.startRadius = {40.f, 5.f};
    d.endRadius = {0.f, 0.f};
    d.rotatePerSecond = {180.f, 30.f};
    d.additive = true;
    d.textureFile = "star.png";
    // Holds a zero byte, a 255 and a line break, so the image survives only if it is carried as
    // encoded binary data and not as plain text.
    d.textureImage = {0x89, 'P', 'N', 'G', 0, 255, 13, 10};
    return d;
}

// Wraps the keys of one case in a complete document with its format key. The body is inserted
// unescaped, so it must already be XML.
std::string definitionXml(std::string_view body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>format</key><integer>1</integer>" + std::string(body) + "</dict></plist>";
}

// The keys a definition cannot do without; the table of broken cases leaves out each of them in
// turn.
constexpr const char* kMinimal = "<key>maxParticles</key><integer>10</integer>"
                                 "<key>mode</key><string>gravity</string>"
                                 "<key>textureFile</key><string>dot.png</string>";

TEST(ParticlePlist, RoundTripKeepsEveryField) {
    const ParticleDefinition definition = sampleDefinition();
    const std::string text = writeParticlePlist(definition);
    std::string error;
    const auto read = readParticlePlist(text, &error);
    ASSERT_TRUE(read.has_value()) << error;
    // The comparison is exact, so floats such as 0.35 must be written with enough digits to come
    // back as the same value.
    EXPECT_EQ(*read, definition);
    EXPECT_EQ(writeParticlePlist(*read), text);
}

TEST(ParticlePlist, ForeverIsWrittenAsMinusOneAndReadBack) {
    ParticleDefinition definition = sampleDefinition();
    // Any negative duration stands for endless here: -7 goes in, and the one constant for forever
    // comes back, not -7.
    definition.duration = -7.f;
    const auto read = readParticlePlist(writeParticlePlist(definition));
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->runsForever());
    EXPECT_EQ(read->duration, ParticleDefinition::kForever);
}

TEST(ParticlePlist, MissingOptionalKeysTakeTheDefaults) {
    const auto read = readParticlePlist(definitionXml(kMinimal));
    ASSERT_TRUE(read.has_value());
    // The expected value starts from the struct's own defaults, so those and the reader's must
    // agree. The mode is not set here although the text says gravity, so gravity has to be the
    // default.
    ParticleDefinition expected;
    expected.maxParticles = 10;
    expected.textureFile = "dot.png";
    EXPECT_EQ(*read, expected);
}

TEST(ParticlePlist, EveryTruncationIsRefused) {
    const std::string text = writeParticlePlist(sampleDefinition());
    // White space after the last tag can be cut without harm, so the loop stops short of it. The
    // longest prefix tried lacks only the final closing bracket.
    const std::size_t end = text.find_last_not_of(" \n") + 1;
    for (std::size_t length = 0; length < end; ++length) {
        EXPECT_FALSE(readParticlePlist(std::string_view(text).substr(0, length)).has_value())
            << "accepted the first " << length << " bytes";
    }
}

// Holds only the inner keys, as the test adds the surrounding document.
struct Broken { const char* what; std::string body; };

// Prints the label alone, which keeps the XML out of test listings and failure messages.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.what; }

class ParticlePlistBroken : public testing::TestWithParam<Broken> {};

TEST_P(ParticlePlistBroken, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(readParticlePlist(definitionXml(GetParam().body), &error).has_value());
    // A refusal has to come with a reason, but the wording is left open.
    EXPECT_FALSE(error.empty());
}

// A std::string, because the cases append to it with + and two C strings cannot be added.
const std::string kMin = kMinimal;

// Cases that start from kMin are valid up to the key they add, so that key alone must cause the
// refusal. The others spell out their keys, with a required one left out or given a bad value.
INSTANTIATE_TEST_SUITE_P(Cases, ParticlePlistBroken, testing::Values(
    Broken{"no maxParticles", "<key>mode</key><string>gravity</string>"
                              "<key>textureFile</key><string>dot.png</string>"},
    Broken{"zero maxParticles", "<key>maxParticles</key><integer>0</integer>"
                                "<key>mode</key><string>gravity</string>"
                                "<key>textureFile</key><string>dot.png</string>"},
    Broken{"no mode", "<key>maxParticles</key><integer>10</integer>"
                      "<key>textureFile</key><string>dot.png</string>"},
    Broken{"unknown mode", "<key>maxParticles</key><integer>10</integer>"
                           "<key>mode</key><string>swirl</string>"
                           "<key>textureFile</key><string>dot.png</string>"},
    Broken{"no texture", "<key>maxParticles</key><integer>10</integer>"
                         "<key>mode</key><string>gravity</string>"},
    Broken{"life as text", kMin + "<key>life</key><string>long</string>"},
    Broken{"infinite speed", kMin + "<key>speed</key><real>inf</real>"},
    Broken{"negative life", kMin + "<key>life</key><real>-1</real>"},
    Broken{"negative emission", kMin + "<key>emissionRate</key><real>-3</real>"},
    Broken{"colour of three", kMin + "<key>startColor</key><array><real>1</real>"
                                     "<real>1</real><real>1</real></array>"},
    Broken{"colour with text", kMin + "<key>endColor</key><array><real>1</real>"
                                      "<real>1</real><string>1</string><real>1</real></array>"},
    Broken{"additive as integer", kMin + "<key>additive</key><integer>1</integer>"},
    Broken{"image not base64", kMin + "<key>textureImage</key><data>iVBO*w0K</data>"}),
    [](const testing::TestParamInfo<Broken>& info) {
        // Test names allow letters, digits and underscores, so "no mode" becomes "no_mode". Labels
        // must still differ from each other after this replacement.
        std::string name = info.param.what;
        // The cast is needed because isalnum is undefined for negative char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
