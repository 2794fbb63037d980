#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

// Small readers shared by the decoders.
namespace serialization {

// A JSON number as a 64-bit integer, for the integer decoders: integers as they are (unsigned
// ones above 2^63 wrapped), other numbers truncated toward zero, anything else 0. Narrower
// types keep the low bits (256 as a byte is 0).
std::int64_t IntegerOf(const rapidjson::Value& value);

// Whether two texts of `size` bytes are the same; for the short words of documents, without a
// call: a few loads of the first and the last bytes, overlapping, never past either text.
inline bool SameText(const char* a, const char* b, std::size_t size) {
    const auto same = [&](std::size_t at, auto width) {
        decltype(width) x, y;
        std::memcpy(&x, a + at, sizeof x);
        std::memcpy(&y, b + at, sizeof y);
        return x == y;
    };
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8)
            if (!same(at, std::uint64_t{})) return false;
        return same(size - 8, std::uint64_t{});
    }
    if (size >= 4) return same(0, std::uint32_t{}) && same(size - 4, std::uint32_t{});
    if (size >= 2) return same(0, std::uint16_t{}) && same(size - 2, std::uint16_t{});
    return size == 0 || a[0] == b[0];
}

// The value of the first member `name` of `object`; null when there is none or `object` is no
// object.
inline const rapidjson::Value* FirstMember(const rapidjson::Value& object, std::string_view name) {
    if (!object.IsObject()) return nullptr;
    for (const auto& member : object.GetObject())
        if (member.name.GetStringLength() == name.size() &&
            SameText(member.name.GetString(), name.data(), name.size()))
            return &member.value;
    return nullptr;
}

// The text of a JSON string, embedded NULs included; empty for every other kind.
inline std::string_view WordOf(const rapidjson::Value& value) {
    return value.IsString() ? std::string_view(value.GetString(), value.GetStringLength())
                            : std::string_view();
}

// The enumerator named by a document word (matched exactly), or `fallback` for any other word
// or kind.
template <class Enum, std::size_t N>
Enum Named(const rapidjson::Value& value, const std::pair<std::string_view, Enum> (&names)[N],
           Enum fallback) {
    const std::string_view word = WordOf(value);
    for (const auto& [name, enumerator] : names)
        if (word == name) return enumerator;
    return fallback;
}

// A JSON string holding a copy of `text` (embedded NULs included) from `allocator`.
inline rapidjson::Value CopyString(std::string_view text,
                                   rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value copy;
    copy.SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
    return copy;
}

} // namespace serialization
