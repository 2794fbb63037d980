/*
 * Checks how single JSON members decode into plain, geometry, colour, enum and font types, and
 * what comes out when the member is missing or of another kind. Each table row pairs a member's
 * JSON text with a decoder and the expected text. The test wraps the member in a small document,
 * parses it, decodes "v" and compares strings. Since every decoder ends in a Show overload that
 * returns a string, rows of different types fit in one table.
 */
#include "serialization/JsonDeserializer.h"
#include "testing/CaseNames.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using serialization::JsonDeserializer;

// Without this overload a bool would be promoted to int and show as 1 or 0.
std::string Show(bool v) {
    return v ? "true" : "false";
}
std::string Show(int v) {
    return fmt::format("{}", v);
}
std::string Show(unsigned v) {
    return fmt::format("{}", v);
}
// An integer beyond the byte's range shows what is left of it: 300 - 256 = 44, and 256 gives 0.
std::string Show(unsigned char v) {
    return fmt::format("{}", int(v));
}
// The cast matters here: fmt prints a plain char as a character, so 321, which decodes to 321 -
// 256 = 65, would show as "A" and not "65".
std::string Show(char v) {
    return fmt::format("{}", int(v));
}
// fmt writes the shortest text that reads back as the same float, so 3 has no decimals and the
// largest float is 3.4028235e+38.
std::string Show(float v) {
    return fmt::format("{}", v);
}
// A separate overload keeps the double's range: -1e300 shows as itself, while a float decoded from
// 1e300 is held at the largest float.
std::string Show(double v) {
    return fmt::format("{}", v);
}
// The quotes make an empty result visible in a failure message, as ''.
std::string Show(const std::string& v) {
    return "'" + v + "'";
}
// A null pointer shows as null without quotes, which keeps it apart from an empty string. The row
// that decodes [] expects '', so a decoder returning null there would fail. Building a std::string
// from null would be undefined, hence the check.
std::string Show(const char* v) {
    return v == nullptr ? "null" : "'" + std::string(v) + "'";
}
std::string Show(const pond::Vec2& v) {
    return fmt::format("({}, {})", v.x, v.y);
}
std::string Show(const pond::Size& v) {
    return fmt::format("{} x {}", v.width, v.height);
}
// The origin stands before the bar and the size after it, so {"x": 1} shows as [1, 0 | 0 x 0].
std::string Show(const pond::Rect& v) {
    return fmt::format("[{}, {} | {} x {}]", v.origin.x, v.origin.y, v.size.width, v.size.height);
}
// w comes last. A missing member gives four zeros, which is not the identity rotation (0, 0, 0,
// 1).
std::string Show(const pond::Quaternion& v) {
    return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
}
// Red is the highest of the three bytes: 16746496 = 255 * 65536 + 136 * 256 + 0, the same colour
// as "0xFF8800". In an object each channel keeps its low byte, so r 256 gives 0 and g 257 gives 1.
// A text with a leading zero is octal, so "010" is 8.
std::string Show(const pond::Color3B& v) {
    return fmt::format("rgb({}, {}, {})", v.r, v.g, v.b);
}
// With four channels alpha is the lowest byte: 4278190208 = 255 * 16777216 + 128, red at alpha
// 128. That number is above the largest 32-bit signed integer, so the decoder must not read it as
// an int. The fallback has alpha 0 too, so it is transparent and not solid black.
std::string Show(const pond::Color4B& v) {
    return fmt::format("rgba({}, {}, {}, {})", v.r, v.g, v.b, v.a);
}
// These are OpenGL's factor numbers: 770 is GL_SRC_ALPHA and 771 GL_ONE_MINUS_SRC_ALPHA. 0 is
// GL_ZERO, which "zero" gives and an unknown word gives as well, so "SRC_ALPHA" in upper case
// shows as 0.
std::string Show(const pond::BlendFunc& v) {
    return fmt::format("{} / {}", v.src, v.dst);
}
// The sides are printed in the order in which a JSON array lists them, so [1, 2, 3, 4] reads
// straight across.
std::string Show(const pond::ui::Margin& v) {
    return fmt::format("l {} r {} t {} b {}", v.left, v.right, v.top, v.bottom);
}
// Shows the enumerator's number. Left is 1, yet the JSON number 1 decodes to h4, the centre: only
// words are accepted, not the numbers behind them.
std::string Show(ui::AlignmentHorizontal v) {
    return fmt::format("h{}", static_cast<int>(v));
}
std::string Show(ui::AlignmentVertical v) {
    return fmt::format("v{}", static_cast<int>(v));
}
// LEFT is 0 here and the fallback is 1, so an unread word cannot pass for LEFT. The accepted case
// is the reverse of ui::AlignmentHorizontal's: "left" falls back here, "LEFT" there.
std::string Show(pond::TextHAlignment v) {
    return fmt::format("text h{}", static_cast<int>(v));
}
// The JSON number 0 shows as v1, the fallback, and is not taken as the enumerator with that value.
std::string Show(pond::TextVAlignment v) {
    return fmt::format("text v{}", static_cast<int>(v));
}
// Here the fallback is 0, as "shrink" in lower case shows.
std::string Show(pond::Label::Overflow v) {
    return fmt::format("overflow {}", static_cast<int>(v));
}
std::string Show(pond::ui::ScrollView::Direction v) {
    return fmt::format("scroll {}", static_cast<int>(v));
}
// Fields that the decoder leaves alone are printed too, so a row can prove it: outlineSize 2 in
// the document still shows as outline 0. A missing fontSize shows as 0.
std::string Show(const pond::TTFConfig& v) {
    return fmt::format("'{}' {} outline {} glyphs {} '{}' df {}", v.fontFilePath, v.fontSize,
                       v.outlineSize, v.glyphs, v.customGlyphs, v.distanceFieldEnabled);
}

// The signature does not mention T, so Decode<bool> and Decode<pond::Rect> fit the same function
// pointer. The Show overload for T has to be declared above this template: the argument's own
// namespace is searched later, but these overloads are not in it.
template <class T> std::string Decode(const rapidjson::Value& value) {
    return Show(JsonDeserializer<T>::deserialize(value));
}

// A decoder and the name of the type it decodes to, which names the case.
struct Decoder {
    const char* type;
    std::string (*decode)(const rapidjson::Value&);
};

// The name is passed apart from T and nothing compares the two; it only labels the case, so keep
// them in step when adding a row.
template <class T> Decoder As(const char* type) {
    return {type, Decode<T>};
}

struct Case {
    const char* member; // JSON text of the member "v"; null when the member is missing
    Decoder decoder;
    // Must match the output of Show to the character, quotes and spaces included.
    const char* expected;
};

// "int_from_text_42" for the member "42" (a JSON string) decoded as an int.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    // The missing case is tested first because the others read the first character. The prefixes
    // keep names apart, which GoogleTest requires within a suite: true and "true", both decoded as
    // bool, would otherwise differ only in their quotes, and a test name cannot hold quotes.
    const char* member = info.param.member;
    const std::string from = member == nullptr ? "missing"
                             : *member == '"'  ? "text_" + casenames::Identifier(member)
                             : *member == '{'  ? "object_" + casenames::Identifier(member)
                             : *member == '['  ? "array_" + casenames::Identifier(member)
                             : *member == '-'  ? "minus_" + casenames::Identifier(member)
                                               : casenames::Identifier(member);
    return casenames::Identifier(info.param.decoder.type) + "_from_" + from;
}

// GoogleTest calls this to describe the parameter in its output. Streaming a null char pointer is
// undefined, so a missing member gets a word of its own.
void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.member ? c.member : "<missing>");
}

class DecoderTest : public testing::TestWithParam<Case> {};

TEST_P(DecoderTest, DecodesOrFallsBack) {
    const Case& c = GetParam();
    // Doubled braces are fmt's escape for single ones: the member 256 becomes {"v": 256}. A
    // missing member leaves an empty object.
    const std::string text = c.member ? fmt::format("{{\"v\": {}}}", c.member) : "{}";
    rapidjson::Document document;
    document.Parse(text.c_str());
    // A row with broken JSON stops here, before it could be mistaken for a member that fell back
    // to its default.
    ASSERT_FALSE(document.HasParseError()) << text;
    // The decoder gets a value to read even when the document is {}, so a missing member and a
    // JSON null can take the same path; both give 0 for a float.
    EXPECT_EQ(c.decoder.decode(serialization::MemberOrNull(document, "v")), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, DecoderTest, testing::Values(
    // Booleans: only JSON true is true.
    Case{"true", As<bool>("bool"), "true"},
    Case{"1", As<bool>("bool"), "false"},
    Case{"\"true\"", As<bool>("bool"), "false"},
    Case{nullptr, As<bool>("bool"), "false"},
    // Integers keep their low bits; what is no number reads as 0.
    Case{"-7", As<int>("int"), "-7"},
    Case{"\"42\"", As<int>("int"), "0"},
    Case{nullptr, As<int>("int"), "0"},
    Case{"2.9", As<int>("int"), "2"},
    Case{"4294967295", As<unsigned>("unsigned"), "4294967295"},
    Case{"256", As<unsigned char>("unsigned char"), "0"},   // an opacity of 256
    Case{"300", As<unsigned char>("unsigned char"), "44"},
    Case{"321", As<char>("char"), "65"},
    // Floating point: any number; null and missing give 0; beyond float's range the largest float.
    Case{"3", As<float>("float"), "3"},
    Case{"null", As<float>("float"), "0"},
    Case{nullptr, As<double>("double"), "0"},
    Case{"\"1.5\"", As<double>("double"), "0"},
    Case{"1e300", As<float>("float"), "3.4028235e+38"},
    Case{"-1e300", As<double>("double"), "-1e+300"},
    // Strings: null, missing and other kinds give the empty string.
    Case{"\"frog\"", As<std::string>("std::string"), "'frog'"},
    Case{"null", As<std::string>("std::string"), "''"},
    Case{nullptr, As<std::string>("std::string"), "''"},
    Case{"5", As<std::string>("std::string"), "''"},
    Case{"\"frog\"", As<const char*>("const char*"), "'frog'"},
    Case{"[]", As<const char*>("const char*"), "''"},
    // Vectors: a number for both coordinates, missing members 0, other kinds (0, 0).
    Case{"0.5", As<pond::Vec2>("pond::Vec2"), "(0.5, 0.5)"},
    Case{"{\"x\": 3}", As<pond::Vec2>("pond::Vec2"), "(3, 0)"},
    Case{"[1, 2]", As<pond::Vec2>("pond::Vec2"), "(0, 0)"},
    Case{"{\"width\": 4}", As<pond::Size>("pond::Size"), "4 x 0"},
    Case{"{\"x\": 1, \"y\": 2, \"width\": 3, \"height\": 4}", As<pond::Rect>("pond::Rect"), "[1, 2 | 3 x 4]"},
    Case{"{\"x\": 1}", As<pond::Rect>("pond::Rect"), "[1, 0 | 0 x 0]"},
    Case{"{\"w\": 1}", As<pond::Quaternion>("pond::Quaternion"), "(0, 0, 0, 1)"},
    Case{nullptr, As<pond::Quaternion>("pond::Quaternion"), "(0, 0, 0, 0)"},
    // Colours: hexadecimal, decimal and octal texts, integers and objects; else black.
    Case{"\"0xFF8800\"", As<pond::Color3B>("pond::Color3B"), "rgb(255, 136, 0)"},
    Case{"16746496", As<pond::Color3B>("pond::Color3B"), "rgb(255, 136, 0)"},
    Case{"\"16746496\"", As<pond::Color3B>("pond::Color3B"), "rgb(255, 136, 0)"},
    Case{"{\"r\": 255, \"g\": 136, \"b\": 0}", As<pond::Color3B>("pond::Color3B"), "rgb(255, 136, 0)"},
    Case{"\"010\"", As<pond::Color3B>("pond::Color3B"), "rgb(0, 0, 8)"},
    Case{"{\"r\": 256, \"g\": 257}", As<pond::Color3B>("pond::Color3B"), "rgb(0, 1, 0)"},
    Case{"\"orange\"", As<pond::Color3B>("pond::Color3B"), "rgb(0, 0, 0)"},
    Case{"true", As<pond::Color3B>("pond::Color3B"), "rgb(0, 0, 0)"},
    Case{nullptr, As<pond::Color3B>("pond::Color3B"), "rgb(0, 0, 0)"},
    Case{"\"0xFF000080\"", As<pond::Color4B>("pond::Color4B"), "rgba(255, 0, 0, 128)"},
    Case{"4278190208", As<pond::Color4B>("pond::Color4B"), "rgba(255, 0, 0, 128)"},
    Case{"{\"r\": 1, \"a\": 2}", As<pond::Color4B>("pond::Color4B"), "rgba(1, 0, 0, 2)"},
    Case{"[255]", As<pond::Color4B>("pond::Color4B"), "rgba(0, 0, 0, 0)"},
    // Margins: arrays list left, right, top, bottom; a number sets every side.
    Case{"[1, 2, 3, 4]", As<pond::ui::Margin>("pond::ui::Margin"), "l 1 r 2 t 3 b 4"},
    Case{"[1, 2]", As<pond::ui::Margin>("pond::ui::Margin"), "l 1 r 2 t 0 b 0"},
    Case{"5", As<pond::ui::Margin>("pond::ui::Margin"), "l 5 r 5 t 5 b 5"},
    Case{"{\"left\": 1, \"bottom\": 4}", As<pond::ui::Margin>("pond::ui::Margin"), "l 1 r 0 t 0 b 4"},
    Case{"\"5\"", As<pond::ui::Margin>("pond::ui::Margin"), "l 0 r 0 t 0 b 0"},
    // Blend functions: every document word, unknown words and missing members as ZERO.
    Case{R"({"src": "src_alpha", "dst": "one_minus_src_alpha"})", As<pond::BlendFunc>("pond::BlendFunc"),
         "770 / 771"},
    Case{"{\"src\": \"dst_color\", \"dst\": \"dst_alpha\"}", As<pond::BlendFunc>("pond::BlendFunc"), "774 / 772"},
    Case{"{\"src\": \"one\", \"dst\": \"src_color\"}", As<pond::BlendFunc>("pond::BlendFunc"), "1 / 768"},
    Case{"{\"src\": \"SRC_ALPHA\", \"dst\": \"zero\"}", As<pond::BlendFunc>("pond::BlendFunc"), "0 / 0"},
    Case{"{\"dst\": \"one\"}", As<pond::BlendFunc>("pond::BlendFunc"), "0 / 1"},
    // Alignments: exact lower-case words; anything else is the centre.
    Case{"\"left\"", As<ui::AlignmentHorizontal>("ui::AlignmentHorizontal"), "h1"},
    Case{"\"right\"", As<ui::AlignmentHorizontal>("ui::AlignmentHorizontal"), "h2"},
    Case{"\"Left\"", As<ui::AlignmentHorizontal>("ui::AlignmentHorizontal"), "h4"},
    Case{"\"LEFT\"", As<ui::AlignmentHorizontal>("ui::AlignmentHorizontal"), "h4"},
    Case{"1", As<ui::AlignmentHorizontal>("ui::AlignmentHorizontal"), "h4"},
    Case{"\"top\"", As<ui::AlignmentVertical>("ui::AlignmentVertical"), "v8"},
    Case{"\"bottom\"", As<ui::AlignmentVertical>("ui::AlignmentVertical"), "v16"},
    Case{"\"middle\"", As<ui::AlignmentVertical>("ui::AlignmentVertical"), "v64"},
    Case{nullptr, As<ui::AlignmentVertical>("ui::AlignmentVertical"), "v64"},
    // Label and scroll view words are upper case.
    Case{"\"LEFT\"", As<pond::TextHAlignment>("pond::TextHAlignment"), "text h0"},
    Case{"\"RIGHT\"", As<pond::TextHAlignment>("pond::TextHAlignment"), "text h2"},
    Case{"\"left\"", As<pond::TextHAlignment>("pond::TextHAlignment"), "text h1"},
    Case{"\"BOTTOM\"", As<pond::TextVAlignment>("pond::TextVAlignment"), "text v2"},
    Case{"0", As<pond::TextVAlignment>("pond::TextVAlignment"), "text v1"},
    Case{"\"RESIZE_HEIGHT\"", As<pond::Label::Overflow>("pond::Label::Overflow"), "overflow 3"},
    Case{"\"SHRINK\"", As<pond::Label::Overflow>("pond::Label::Overflow"), "overflow 2"},
    Case{"\"shrink\"", As<pond::Label::Overflow>("pond::Label::Overflow"), "overflow 0"},
    Case{"\"BOTH\"", As<pond::ui::ScrollView::Direction>("pond::ui::ScrollView::Direction"), "scroll 3"},
    Case{"\"HORIZONTAL\"", As<pond::ui::ScrollView::Direction>("pond::ui::ScrollView::Direction"), "scroll 2"},
    Case{nullptr, As<pond::ui::ScrollView::Direction>("pond::ui::ScrollView::Direction"), "scroll 0"},
    // Fonts: the file and the size from the document, the rest as a plain label has it.
    Case{R"({"fontFilePath": "fonts/a.ttf", "fontSize": 30, "outlineSize": 2})",
         As<pond::TTFConfig>("pond::TTFConfig"), "'fonts/a.ttf' 30 outline 0 glyphs 0 '' df false"},
    Case{R"({"fontFilePath": "fonts/a.ttf"})", As<pond::TTFConfig>("pond::TTFConfig"),
         "'fonts/a.ttf' 0 outline 0 glyphs 0 '' df false"}),
    CaseName);
// clang-format on

TEST(BlendFuncConstantTest, UnknownNamesAreZero) {
    EXPECT_EQ(serialization::GetBlendFuncConstant("one_minus_src_alpha"), 771u);
    // OpenGL has this factor too, but it is not among the words a document may use, so it counts
    // as unknown.
    EXPECT_EQ(serialization::GetBlendFuncConstant("one_minus_dst_alpha"), 0u);
    EXPECT_EQ(serialization::GetBlendFuncConstant(""), 0u);
}

} // namespace
