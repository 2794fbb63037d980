/*
 * Checks the texts that describe a JSON parse failure: the message for an error code, and that
 * message followed by a line and column. Two tables supply codes and offsets by hand; the last
 * test takes both from a real failed parse, which ties the tables to what the parser reports.
 */
#include "serialization/JsonText.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Message {
    // Codes up to 17 have a text of their own in the parser's table; 18 and -1 lie outside it and
    // share one.
    int code;
    const char* text;
};

class ParseErrorStringTest : public testing::TestWithParam<Message> {};

TEST_P(ParseErrorStringTest, UsesTheParsersEnglishTable) {
    EXPECT_EQ(serialization::GetParseErrorString(GetParam().code), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Codes, ParseErrorStringTest, testing::Values(
    Message{0, "No error."},
    Message{3, "Invalid value."},
    Message{7, "Missing a comma or ']' after an array element."},
    Message{8, "Incorrect hex digit after \\u escape in string."},
    Message{17, "Unspecific syntax error."},
    Message{18, "Unknown error."},
    Message{-1, "Unknown error."}),
    [](const testing::TestParamInfo<Message>& info) {
        return "code_" + casenames::Number(info.param.code);
    });
// clang-format on

struct Position {
    const char* text;
    // Counted in characters from the start of the text and held within it: in "ab", 100 counts as
    // 2 and -5 as 0.
    int offset;
    const char* expected;
};

class ErrorStringTest : public testing::TestWithParam<Position> {};

TEST_P(ErrorStringTest, CountsLinesAndColumnsFromZero) {
    const Position& p = GetParam();
    EXPECT_EQ(serialization::GetErrorString(p.text, 3, p.offset), p.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Offsets, ErrorStringTest, testing::Values(
    Position{"x", 0, "Error: Invalid value.(0:0)"},
    Position{"{\n  \"a\": 1,\n  \"b\": x\n}", 19, "Error: Invalid value.(2:7)"},
    Position{"a\n", 2, "Error: Invalid value.(1:0)"},
    Position{"ab", 100, "Error: Invalid value.(0:2)"},   // past the end: stops at the end
    Position{"ab", -5, "Error: Invalid value.(0:0)"},
    Position{nullptr, 4, "Error: Invalid value.(0:0)"}),
    [](const testing::TestParamInfo<Position>& info) {
        const char* text = info.param.text;
        return (text == nullptr ? std::string("no_text") : casenames::Identifier(text)) +
               "_at_" + casenames::Number(info.param.offset);
    });
// clang-format on

TEST(ErrorStringTest, ReportsWhereTheParserStopped) {
    const char* text = "{\n  \"a\": 1,\n  \"b\": x\n}";
    rapidjson::Document document;
    // The bare x is what stops the parser, at offset 19.
    ASSERT_FALSE(serialization::ParseDocument(document, text));
    EXPECT_EQ(serialization::GetErrorString(text, document.GetParseError(),
                                            static_cast<int>(document.GetErrorOffset())),
              "Error: Invalid value.(2:7)");
}

} // namespace
