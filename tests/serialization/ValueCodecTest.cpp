/*
 * Checks that maps, lists and generic values turn into JSON text and back, and what happens to
 * text that cannot be used. Encoding tests compare the exact text written, decoding tests compare
 * type and value, and round trips do both. Generic values hold every number as a double after
 * reading, while integer maps keep integers. Bad text, a root of the wrong kind and nesting beyond
 * the limit give empty containers or none values, not errors, so callers see no difference between
 * broken and empty data.
 */
#include "serialization/JsonDeserializer.h"
#include "serialization/JsonSerializer.h"
#include "serialization/JsonText.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using pond::Value;
using pond::ValueMap;
using pond::ValueVector;
using Strings = std::vector<std::string>;
using IntMap = std::unordered_map<std::string, int>;

// A profile-sized map survives writing and reading; integers come back as doubles.
TEST(ValueMapTextTest, IntegerBalanceIsWrittenAsFloatingPointAndReadBackAsDouble) {
    const std::string text = serialization::serialize(ValueMap{{"frogbucks", Value(5000)}});
    EXPECT_EQ(text, R"({"frogbucks":5000.0})");

    const ValueMap back = serialization::deserialize<ValueMap>(text.c_str());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.at("frogbucks").getType(), Value::Type::Double);
    EXPECT_EQ(back.at("frogbucks").asDouble(), 5000.0);
    // Writing the double gives the same text as writing the integer did, so repeated saving and
    // loading does not change the text after the first time.
    EXPECT_EQ(serialization::serialize(back), text);
}

// JSON has its own kind for booleans, so unlike an integer this value keeps its type on the way
// back.
TEST(ValueMapTextTest, BooleanStaysBoolean) {
    const std::string text = serialization::serialize(ValueMap{{"free_perk_used", Value(true)}});
    EXPECT_EQ(text, R"({"free_perk_used":true})");
    EXPECT_EQ(serialization::deserialize<ValueMap>(text.c_str()).at("free_perk_used"), Value(true));
}

struct Encoding {
    const char* what;
    Value value;
    // Only the value's own text, without the map around it. None, integer-keyed maps, NaN and
    // infinity are all written as null, so reading cannot tell them apart. The string with escapes
    // is built with an explicit length of 6, as its embedded zero would otherwise end it before
    // the c.
    const char* json; // as the member "v" of a one-entry map
};

void PrintTo(const Encoding& e, std::ostream* os) {
    *os << e.what;
}

class GenericValueEncodingTest : public testing::TestWithParam<Encoding> {};

TEST_P(GenericValueEncodingTest, WritesTheDocumentedShape) {
    const Encoding& e = GetParam();
    // A map with a single entry has only one possible text; with more, the order of an unordered
    // map would decide it. The byte 255 gives {"v":255.0}.
    EXPECT_EQ(serialization::serialize(ValueMap{{"v", e.value}}),
              std::string(R"({"v":)") + e.json + "}");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, GenericValueEncodingTest, testing::Values(
    Encoding{"byte", Value(std::uint8_t{255}), "255.0"},
    Encoding{"integer", Value(-3), "-3.0"},
    Encoding{"unsigned", Value(4000000000u), "4000000000.0"},
    Encoding{"float", Value(0.5f), "0.5"},
    Encoding{"double", Value(0.1), "0.1"},
    Encoding{"none", Value(), "null"},
    Encoding{"integer-keyed map", Value(pond::ValueMapIntKey{{1, Value(2)}}), "null"},
    Encoding{"not a number", Value(std::numeric_limits<double>::quiet_NaN()), "null"},
    Encoding{"infinity", Value(std::numeric_limits<float>::infinity()), "null"},
    Encoding{"string with escapes", Value(std::string("a\"b\n\0c", 6)), R"("a\"b\n\u0000c")"},
    Encoding{"vector", Value(ValueVector{Value(1), Value("x"), Value(false)}),
             R"([1.0,"x",false])"},
    Encoding{"nested map", Value(ValueMap{{"k", Value(ValueVector{})}}), R"({"k":[]})"}),
    casenames::ByMember(&Encoding::what));
// clang-format on

struct Decoding {
    // A whole document, not a member of one, so the root itself may be a number, a text or null.
    const char* json;
    // Numbers are expected as doubles even when written without decimals. When an object repeats a
    // name the last one wins: "a": 1 followed by "a": "last" leaves only "last".
    Value expected;
};

void PrintTo(const Decoding& d, std::ostream* os) {
    *os << d.json;
}

class GenericValueDecodingTest : public testing::TestWithParam<Decoding> {};

TEST_P(GenericValueDecodingTest, ReadsEveryKind) {
    const Decoding& d = GetParam();
    rapidjson::Document document;
    ASSERT_TRUE(serialization::ParseDocument(document, d.json));
    const Value decoded = serialization::JsonDeserializer<Value>::deserialize(document);
    // Checked apart from the value so that a 7 read as an integer is reported as a wrong type.
    EXPECT_EQ(decoded.getType(), d.expected.getType());
    EXPECT_EQ(decoded, d.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, GenericValueDecodingTest, testing::Values(
    Decoding{"7", Value(7.0)},
    Decoding{"-0.25", Value(-0.25)},
    Decoding{"true", Value(true)},
    Decoding{"\"7\"", Value("7")},
    Decoding{"null", Value()},
    Decoding{R"([1, [true], {}])",
             Value(ValueVector{Value(1.0), Value(ValueVector{Value(true)}), Value(ValueMap{})})},
    Decoding{R"({"a": 1, "a": "last"})", Value(ValueMap{{"a", Value("last")}})}),
    [](const testing::TestParamInfo<Decoding>& info) {
        const std::string json = info.param.json;
        // The prefix keeps the text "7" and the number 7 apart, as test names must be unique and
        // cannot hold quotes. true and null start with a letter and need none.
        const char* kind = json.starts_with('"')   ? "text_"
                           : json.starts_with('[') ? "array_"
                           : json.starts_with('{') ? "object_"
                           : json.starts_with('-') ? "minus_"
                           : std::isdigit(json[0]) ? "number_"
                                                   : "";
        return kind + casenames::Identifier(json);
    });
// clang-format on

TEST(GenericValueDecodingTest, ContainersBeyondTheDepthLimitAreNone) {
    // Deep enough to exhaust the stack if parsing, decoding or destroying recursed without limit.
    constexpr int kDepth = 200000;
    // Gives {"deep":[[...]]} with the brackets properly closed, so the parser finds no error and
    // only the depth limit can cut the result short.
    const std::string text =
        "{\"deep\":" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
    const ValueMap decoded = serialization::deserialize<ValueMap>(text.c_str());

    int containers = 1; // the root object
    // Points into decoded, which has to stay alive and unchanged while the loop walks down.
    const Value* value = &decoded.at("deep");
    while (value->getType() == Value::Type::Vector) {
        ++containers;
        // front() on an empty vector is undefined, so the walk stops here if a level lost its
        // element.
        ASSERT_EQ(value->asValueVector().size(), 1u);
        value = &value->asValueVector().front();
    }
    // The root counts as one level. With a limit of 3, for example, the root and two arrays would
    // be kept and the third array would become none.
    EXPECT_EQ(containers, serialization::kMaxValueDepth);
    // The place of the first array past the limit holds none and not an empty vector, so the cut
    // can be seen.
    EXPECT_TRUE(value->isNull());
}

TEST(ContainerDecodingTest, WrongKindsGiveEmptyContainers) {
    rapidjson::Document document;
    ASSERT_TRUE(serialization::ParseDocument(document,
                                             R"({"list": [1, "a"], "map": {"a": 1.9, "b": "x"}})"));
    using serialization::JsonDeserializer;
    // Both references point into the document, which must outlive them.
    const auto& list = serialization::MemberOrNull(document, "list");
    const auto& map = serialization::MemberOrNull(document, "map");

    EXPECT_EQ(JsonDeserializer<ValueVector>::deserialize(list),
              (ValueVector{Value(1.0), Value("a")}));
    EXPECT_TRUE(JsonDeserializer<ValueVector>::deserialize(map).empty());
    EXPECT_TRUE(JsonDeserializer<ValueMap>::deserialize(list).empty());
    // A wrong element does not drop its key: 1.9 is cut to 1 and "x" becomes 0.
    EXPECT_EQ(JsonDeserializer<IntMap>::deserialize(map), (IntMap{{"a", 1}, {"b", 0}}));
    EXPECT_TRUE(JsonDeserializer<IntMap>::deserialize(list).empty());
    using StringMap = std::unordered_map<std::string, std::string>;
    // The same map read as strings turns the other way: the number becomes empty and "x" is kept.
    EXPECT_EQ(JsonDeserializer<StringMap>::deserialize(map), (StringMap{{"a", ""}, {"b", "x"}}));
    EXPECT_EQ(JsonDeserializer<Strings>::deserialize(list), (Strings{"", "a"}));
}

TEST(ContainerTextTest, StringListsAndIntegerMapsRoundTrip) {
    const Strings ids{"first_run", "with \"quotes\""};
    const std::string idsText = serialization::serialize(ids);
    EXPECT_EQ(idsText, R"(["first_run","with \"quotes\""])");
    EXPECT_EQ(serialization::deserialize<Strings>(idsText.c_str()), ids);

    const IntMap scores{{"distance", 1200}};
    const std::string scoresText = serialization::serialize(scores);
    // Written as 1200 and not 1200.0, because an integer map, unlike a generic one, writes its
    // values as integers.
    EXPECT_EQ(scoresText, R"({"distance":1200})");
    EXPECT_EQ(serialization::deserialize<IntMap>(scoresText.c_str()), scores);
}

struct BadText {
    const char* what;
    // Null stands for no text at all and must be accepted like the others.
    const char* text;
};

void PrintTo(const BadText& b, std::ostream* os) {
    *os << b.what;
}

class BadTextTest : public testing::TestWithParam<BadText> {};

// Nothing read before the error may remain: {"a": 1 without its closing brace must not yield an
// entry "a". The scalar 5000 is valid JSON but no container, so it ends the same way.
TEST_P(BadTextTest, GivesEmptyResults) {
    const char* text = GetParam().text;
    EXPECT_TRUE(serialization::deserialize<Strings>(text).empty());
    EXPECT_TRUE(serialization::deserialize<ValueMap>(text).empty());
    EXPECT_TRUE(serialization::deserialize<IntMap>(text).empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, BadTextTest, testing::Values(
    BadText{"unterminated array", R"(["a", "b")"},
    BadText{"unterminated object", R"({"a": 1)"},
    BadText{"scalar root", "5000"},
    BadText{"trailing comma", R"({"a": 1,})"},
    BadText{"comment", R"(/* saved */ {"a": 1})"},
    BadText{"second root", R"({"a": 1} {"b": 2})"},
    BadText{"empty text", ""},
    BadText{"no text", nullptr},
    BadText{"unterminated nesting", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["}),
    casenames::ByMember(&BadText::what));
// clang-format on

TEST(BadTextTest, WrongRootKindGivesEmptyResults) {
    // These texts parse without error; only the root's kind is wrong. An object inside an array is
    // not unwrapped, so [{"a": 1}] gives no entry.
    EXPECT_TRUE(serialization::deserialize<Strings>("{}").empty());
    EXPECT_TRUE(serialization::deserialize<Strings>(R"({"a": "b"})").empty());
    EXPECT_TRUE(serialization::deserialize<ValueMap>(R"([{"a": 1}])").empty());
    EXPECT_TRUE(serialization::deserialize<IntMap>(R"([{"a": 1}])").empty());
}

// A wrong element keeps its place as an empty string, so later ones do not shift: "b" stays at
// index 3.
TEST(BadTextTest, ListOfStringsDecodesOtherElementsAsEmpty) {
    EXPECT_EQ(serialization::deserialize<Strings>(R"(["a", 1, null, "b"])"),
              (Strings{"a", "", "", "b"}));
}

} // namespace
