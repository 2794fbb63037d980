/*
 * Checks the variant value type through a table of conversions, then its copying and comparison,
 * and finally the seeded random generator. Each table row holds one value and the answers expected
 * from all three conversions, so no kind may refuse one.
 */
#include <pond/base/Random.h>
#include <pond/base/Value.h>

#include <gtest/gtest.h>

#include <string>
#include "testing/CaseNames.h"

namespace {

using pond::Value;

struct Conversion {
    const char* what;
    Value value;
    int asInt;
    bool asBool;
    std::string asString;
};

class ValueConversionTest : public testing::TestWithParam<Conversion> {};

TEST_P(ValueConversionTest, EveryKindAnswersEveryConversion) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.asInt(), c.asInt) << c.what;
    EXPECT_EQ(c.value.asBool(), c.asBool) << c.what;
    EXPECT_EQ(c.value.asString(), c.asString) << c.what;
}

// The float row expects "-2.9", so the text must be made at float precision: widened to double,
// the value would read about -2.90000009537. Strings give a number where they hold one and
// otherwise 0, while their truth is judged from the text, so "no" is 0 but true.
INSTANTIATE_TEST_SUITE_P(Kinds, ValueConversionTest, testing::Values(
    Conversion{"none", Value(), 0, false, ""},
    Conversion{"negative float truncates toward zero", Value(-2.9f), -2, true, "-2.9"},
    Conversion{"positive double truncates", Value(2.9), 2, true, "2.9"},
    Conversion{"zero is false", Value(0), 0, false, "0"},
    Conversion{"byte", Value(std::uint8_t{200}), 200, true, "200"},
    Conversion{"true", Value(true), 1, true, "true"},
    Conversion{"numeric string", Value("42"), 42, true, "42"},
    Conversion{"string \"0\" is false", Value("0"), 0, false, "0"},
    Conversion{"string \"false\" is false", Value("false"), 0, false, "false"},
    Conversion{"other strings are true", Value("no"), 0, true, "no"},
    Conversion{"vector", Value(pond::ValueVector{Value(1)}), 0, false, ""},
    Conversion{"map", Value(pond::ValueMap{{"a", Value(1)}}), 0, false, ""}),
    casenames::ByMember(&Conversion::what));

TEST(ValueTest, ContainersCopyDeeplyAndCompareByContent) {
    Value map(pond::ValueMap{{"list", Value(pond::ValueVector{Value(1), Value("two")})}});
    Value copy = map;
    // Grows the list inside the copy to three elements. The original must still have two, which a
    // shared container would break.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3.0));
    EXPECT_EQ(map.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_FALSE(map == copy);
    EXPECT_TRUE(Value(5) == Value(5));
    EXPECT_TRUE(Value(pond::ValueVector{}).asValueMap().empty());   // wrong kind: empty
}

TEST(RandomTest, ASeedReproducesTheSequenceAndBoundsHold) {
    pond::seedRandom(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(pond::randomInt(3, 5));
    // Seeding again restarts the generator, so the next 50 draws must repeat the first 50. Both
    // bounds are allowed results.
    pond::seedRandom(7);
    for (int i = 0; i < 50; ++i) {
        const int v = pond::randomInt(3, 5);
        EXPECT_EQ(v, first[i]);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 5);
    }
}

} // namespace
