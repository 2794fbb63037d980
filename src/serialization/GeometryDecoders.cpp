/*
 * Builds vectors, rectangles, colours, blend functions, margins and alignments from JSON.
 * Structures are read member by member through FloatMember and ByteMember, which turn a missing
 * member into 0. Some types also take a shorter form: one number for equal parts, a packed number
 * or string for a colour, an array for a margin. A value in none of the accepted forms falls
 * through to zeros or to the type's fallback.
 */
#include "serialization/JsonDeserializer.h"

#include "serialization/JsonAccess.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace serialization {
namespace {

// A missing member reads as 0, as null does.
float FloatMember(const rapidjson::Value& object, std::string_view name) {
    // Null also when `object` is no object, so a structure read from a string or an array comes
    // out with every part 0.
    const rapidjson::Value* member = FirstMember(object, name);
    return member != nullptr ? JsonDeserializer<float>::deserialize(*member) : 0.f;
}

std::uint8_t ByteMember(const rapidjson::Value& object, std::string_view name) {
    const rapidjson::Value* member = FirstMember(object, name);
    // Keeps only the low byte and does not clamp: 300 reads as 44 and -1 as 255.
    return member != nullptr ? JsonDeserializer<unsigned char>::deserialize(*member) : 0;
}

// A colour written as one number: a JSON integer, or a string read with automatic base
// ("0x" hexadecimal, leading "0" octal, else decimal). Text that is no number reads as 0.
std::uint32_t PackedColor(const rapidjson::Value& value) {
    // Reading stops at the first character that is no digit of the base, so "12px" is 12 and
    // "#ff0000" is 0. The cast keeps the low 32 bits.
    if (value.IsString())
        return static_cast<std::uint32_t>(std::strtoull(value.GetString(), nullptr, 0));
    return static_cast<std::uint32_t>(IntegerOf(value));
}

// Tells a number or string apart from null, booleans and arrays, for which each colour decoder has
// its own fallback.
bool IsPackedColor(const rapidjson::Value& value) {
    return value.IsString() || value.IsNumber();
}

} // namespace

template <> pond::Vec2 JsonDeserializer<pond::Vec2>::deserialize(const rapidjson::Value& value) {
    // One number stands for both parts: 0.5 gives {0.5, 0.5}.
    if (value.IsNumber()) {
        const float both = JsonDeserializer<float>::deserialize(value);
        return {both, both};
    }
    return {FloatMember(value, "x"), FloatMember(value, "y")};
}

template <> pond::Size JsonDeserializer<pond::Size>::deserialize(const rapidjson::Value& value) {
    // There is no one-number form here, unlike Vec2: the value 5 gives a size of 0 by 0.
    return {FloatMember(value, "width"), FloatMember(value, "height")};
}

template <> pond::Rect JsonDeserializer<pond::Rect>::deserialize(const rapidjson::Value& value) {
    return {FloatMember(value, "x"), FloatMember(value, "y"), FloatMember(value, "width"),
            FloatMember(value, "height")};
}

template <>
pond::Quaternion JsonDeserializer<pond::Quaternion>::deserialize(const rapidjson::Value& value) {
    // A missing w reads as 0 like the other parts, so null gives four zeros, not the identity
    // rotation, whose w is 1.
    return {FloatMember(value, "x"), FloatMember(value, "y"), FloatMember(value, "z"),
            FloatMember(value, "w")};
}

template <>
pond::Color3B JsonDeserializer<pond::Color3B>::deserialize(const rapidjson::Value& value) {
    if (value.IsObject())
        return {ByteMember(value, "r"), ByteMember(value, "g"), ByteMember(value, "b")};
    if (!IsPackedColor(value)) return pond::Color3B::black();
    const std::uint32_t rgb = PackedColor(value);
    // Red is in bits 16 to 23: 0xFF8040 gives 255, 128, 64. The casts drop whatever lies above the
    // low 24 bits.
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb)};
}

template <>
pond::Color4B JsonDeserializer<pond::Color4B>::deserialize(const rapidjson::Value& value) {
    if (value.IsObject()) {
        // An object without "a" gets alpha 0, not 255.
        return {ByteMember(value, "r"), ByteMember(value, "g"), ByteMember(value, "b"),
                ByteMember(value, "a")};
    }
    if (!IsPackedColor(value)) return {0, 0, 0, 0};
    const std::uint32_t rgba = PackedColor(value);
    // Red is in the top byte and alpha in the lowest: 0xFF804020 gives 255, 128, 64, 32. A
    // six-digit number is not widened, so 0xFF8040 reads as red 0, green 255, blue 128, alpha 64.
    return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
            static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
}

template <>
pond::BlendFunc JsonDeserializer<pond::BlendFunc>::deserialize(const rapidjson::Value& value) {
    // A missing or non-string member becomes the empty string, which is not in the table of
    // factors and so gives 0, the same as "zero".
    const auto factor = [&value](const char* name) {
        return GetBlendFuncConstant(
            JsonDeserializer<std::string>::deserialize(MemberOrNull(value, name)));
    };
    return {factor("src"), factor("dst")};
}

template <>
pond::ui::Margin JsonDeserializer<pond::ui::Margin>::deserialize(const rapidjson::Value& value) {
    if (value.IsNumber()) {
        const float all = JsonDeserializer<float>::deserialize(value);
        return {all, all, all, all};
    }
    if (value.IsArray()) {
        // Documents list the sides as left, right, top, bottom; a shorter array leaves the
        // remaining sides at 0.
        float sides[4] = {};
        // The bound of 4 keeps writes inside `sides`; further elements are ignored.
        for (rapidjson::SizeType i = 0; i < value.Size() && i < 4; ++i)
            sides[i] = JsonDeserializer<float>::deserialize(value[i]);
        // The indices are out of sequence because the initialisers must follow the order in which
        // Margin declares its fields, while the array has right before top. [1, 2, 3, 4] gives
        // left 1, right 2, top 3, bottom 4.
        return {.left = sides[0], .top = sides[2], .right = sides[1], .bottom = sides[3]};
    }
    return {.left = FloatMember(value, "left"),
            .top = FloatMember(value, "top"),
            .right = FloatMember(value, "right"),
            .bottom = FloatMember(value, "bottom")};
}

template <>
ui::AlignmentHorizontal
JsonDeserializer<ui::AlignmentHorizontal>::deserialize(const rapidjson::Value& value) {
    using A = ui::AlignmentHorizontal;
    static constexpr std::pair<std::string_view, A> kNames[] = {{"left", A::LEFT},
                                                                {"right", A::RIGHT}};
    // These words are lower case, unlike those of the label alignments: "LEFT" does not match and
    // gives CENTER.
    return Named(value, kNames, A::CENTER);
}

template <>
ui::AlignmentVertical
JsonDeserializer<ui::AlignmentVertical>::deserialize(const rapidjson::Value& value) {
    using A = ui::AlignmentVertical;
    static constexpr std::pair<std::string_view, A> kNames[] = {{"top", A::TOP},
                                                                {"bottom", A::BOTTOM}};
    return Named(value, kNames, A::CENTER);
}

} // namespace serialization
