/*
 * Checks Base64 encoding and decoding against known pairs, a list of malformed texts and a long
 * wrapped text. Decoding returns an optional, so refused input differs from valid input that holds
 * no bytes.
 */
#include <pond/formats/Base64.h>

#include <gtest/gtest.h>
#include "testing/CaseNames.h"

namespace {

using pond::formats::decodeBase64;
using pond::formats::encodeBase64;

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

struct Known { const char* plain; const char* encoded; };

class Base64Known : public testing::TestWithParam<Known> {};

TEST_P(Base64Known, EncodesAndDecodesTheStandardVectors) {
    const Known k = GetParam();
    EXPECT_EQ(encodeBase64(bytesOf(k.plain)), k.encoded);
    EXPECT_EQ(decodeBase64(k.encoded), bytesOf(k.plain));
}

// The byte of "f" is 01100110. Its first six bits give 25, or Z; the other two, filled with zeros,
// give 32, or g; two padding signs complete the group of four.
INSTANTIATE_TEST_SUITE_P(Rfc, Base64Known, testing::Values(
    Known{"", ""}, Known{"f", "Zg=="}, Known{"fo", "Zm8="}, Known{"foo", "Zm9v"},
    Known{"foob", "Zm9vYg=="}, Known{"fooba", "Zm9vYmE="}, Known{"foobar", "Zm9vYmFy"}),
    casenames::ByMember(&Known::plain));

class Base64Broken : public testing::TestWithParam<const char*> {};

TEST_P(Base64Broken, IsRefused) {
    EXPECT_FALSE(decodeBase64(GetParam()).has_value()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Text, Base64Broken, testing::Values(
    "Z",            // a lone sextet carries no byte
    "Zg",           // unpadded tail
    "Zg=",          // short padding
    "Zm9v=",        // padding after a full group
    "Zg==Zg==",     // data after padding
    "Zm9*",         // outside the alphabet
    "===="),
    [](const testing::TestParamInfo<const char*>& info) {
        // For example, "Zg=" becomes "Zg_pad_" before the final clean-up.
        std::string name; // padding and foreign signs spelled out, so "Zg" and "Zg=" differ
        for (const char* c = info.param; *c != '\0'; ++c)
            name += *c == '=' ? "_pad_" : std::isalnum(*c) ? std::string(1, *c) : "_sign_";
        return casenames::Identifier(name);
    });

TEST(Base64, WrappedTextDecodesToTheSameBytes) {
    std::vector<std::uint8_t> bytes(300);
    // Since 7 is odd, the products modulo 256 run through every byte value within the first 256
    // elements.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    const std::string wrapped = encodeBase64(bytes, true);
    // 300 bytes encode to 400 characters, so the text has to wrap, and the first break comes after
    // 76 of them.
    EXPECT_EQ(wrapped.find('\n'), 76u);
    EXPECT_EQ(decodeBase64(" \n" + wrapped + "\r\n\t"), bytes);
}

} // namespace
