#include "serialization/JsonAccess.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Member names are compared a few bytes at a time from both ends: every length, a difference
// at any place, found; never a byte past either text read (the sanitizer would tell).
TEST(MemberNamesTest, TextsOfEveryShortLengthDifferWhereverOneByteDoes) {
    for (std::size_t size = 0; size <= 20; ++size) {
        // Exactly `size` bytes each, with nothing after them.
        const std::vector<char> word(size, 'a');
        EXPECT_TRUE(serialization::SameText(word.data(), std::vector<char>(word).data(), size))
            << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::vector<char> other = word;
            other[at] = 'b';
            EXPECT_FALSE(serialization::SameText(word.data(), other.data(), size))
                << "size " << size << ", differing at " << at;
        }
    }
}

TEST(MemberNamesTest, TheFirstMemberOfANameIsFoundAndOnlyByItsWholeName) {
    rapidjson::Document document;
    document.Parse(R"({"width": 1, "widths": 2, "width": 3, "w": 4})");
    ASSERT_FALSE(document.HasParseError());
    ASSERT_NE(serialization::FirstMember(document, "width"), nullptr);
    EXPECT_EQ(serialization::FirstMember(document, "width")->GetInt(), 1);
    EXPECT_EQ(serialization::FirstMember(document, "w")->GetInt(), 4);
    EXPECT_EQ(serialization::FirstMember(document, "wid"), nullptr);
    EXPECT_EQ(serialization::FirstMember(document["w"], "w"), nullptr); // not an object
}

} // namespace
