#pragma once

#include "serialization/JsonDeserializer.h"
#include "serialization/JsonText.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// What the fuzz targets do with one input, shared with the test that replays the kept corpus.
// Each function returns false when a property that must hold for every input is broken.
namespace fuzzing {

using IntMap = std::unordered_map<std::string, int>;

// Numbers read with the parser's default precision may land a few units in the last place off
// the written digits; anything beyond that is a fault.
inline bool Close(double a, double b) {
    const double tolerance = 1e-14 * std::max(std::fabs(a), std::fabs(b));
    return a == b || std::fabs(a - b) <= tolerance || std::fabs(a - b) < 1e-300;
}

inline bool SameContent(const pond::ValueMap& a, const pond::ValueMap& b);

// `b` is `a` after writing and reading back. A number too big for a double reads as infinity,
// which JSON cannot hold: it is written as null.
inline bool SameContent(const pond::Value& a, const pond::Value& b) {
    if (a.getType() == pond::Value::Type::Double && !std::isfinite(a.asDouble())) return b.isNull();
    if (a.getType() != b.getType()) return false;
    switch (a.getType()) {
    case pond::Value::Type::Double:
        return Close(a.asDouble(), b.asDouble());
    case pond::Value::Type::Map:
        return SameContent(a.asValueMap(), b.asValueMap());
    case pond::Value::Type::Vector:
        return std::equal(
            a.asValueVector().begin(), a.asValueVector().end(), b.asValueVector().begin(),
            b.asValueVector().end(),
            [](const pond::Value& x, const pond::Value& y) { return SameContent(x, y); });
    default:
        return a == b;
    }
}

inline bool SameContent(const pond::ValueMap& a, const pond::ValueMap& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        const auto other = b.find(key);
        if (other == b.end() || !SameContent(value, other->second)) return false;
    }
    return true;
}

template <class T> bool SameContent(const T& a, const T& b) {
    return a == b;
}

// Text decoded, written again and decoded again gives the same content.
template <class T> bool RoundTrips(const std::string& text) {
    const T decoded = serialization::deserialize<T>(text.c_str());
    const std::string written = serialization::serialize(decoded);
    return SameContent(decoded, serialization::deserialize<T>(written.c_str()));
}

inline bool ExerciseStringVector(const std::string& text) {
    return RoundTrips<std::vector<std::string>>(text);
}

inline bool ExerciseValueMap(const std::string& text) {
    return RoundTrips<pond::ValueMap>(text);
}

inline bool ExerciseIntMap(const std::string& text) {
    return RoundTrips<IntMap>(text);
}

inline void DecodeAsEveryType(const rapidjson::Value& value) {
    using serialization::JsonDeserializer;
    JsonDeserializer<bool>::deserialize(value);
    JsonDeserializer<int>::deserialize(value);
    JsonDeserializer<unsigned>::deserialize(value);
    JsonDeserializer<unsigned char>::deserialize(value);
    JsonDeserializer<char>::deserialize(value);
    JsonDeserializer<float>::deserialize(value);
    JsonDeserializer<double>::deserialize(value);
    JsonDeserializer<std::string>::deserialize(value);
    JsonDeserializer<const char*>::deserialize(value);
    JsonDeserializer<pond::Vec2>::deserialize(value);
    JsonDeserializer<pond::Size>::deserialize(value);
    JsonDeserializer<pond::Rect>::deserialize(value);
    JsonDeserializer<pond::Quaternion>::deserialize(value);
    JsonDeserializer<pond::Color3B>::deserialize(value);
    JsonDeserializer<pond::Color4B>::deserialize(value);
    JsonDeserializer<pond::BlendFunc>::deserialize(value);
    JsonDeserializer<pond::ui::Margin>::deserialize(value);
    JsonDeserializer<ui::AlignmentHorizontal>::deserialize(value);
    JsonDeserializer<ui::AlignmentVertical>::deserialize(value);
    JsonDeserializer<pond::TTFConfig>::deserialize(value);
    JsonDeserializer<pond::TextHAlignment>::deserialize(value);
    JsonDeserializer<pond::TextVAlignment>::deserialize(value);
    JsonDeserializer<pond::Label::Overflow>::deserialize(value);
    JsonDeserializer<pond::ui::ScrollView::Direction>::deserialize(value);
    JsonDeserializer<pond::Value>::deserialize(value);
    JsonDeserializer<pond::ValueVector>::deserialize(value);
    JsonDeserializer<pond::ValueMap>::deserialize(value);
    JsonDeserializer<std::vector<std::string>>::deserialize(value);
    JsonDeserializer<IntMap>::deserialize(value);
    JsonDeserializer<std::unordered_map<std::string, std::string>>::deserialize(value);
}

// Parses the text and runs every value decoder on the first values of the tree (walked without
// recursion, so deep texts are fine); a text that does not parse gets its error message built.
inline bool ExerciseValueDecoders(const std::string& text) {
    rapidjson::Document document;
    if (!serialization::ParseDocument(document, text.c_str())) {
        serialization::GetErrorString(text.c_str(), document.GetParseError(),
                                      static_cast<int>(document.GetErrorOffset()));
        return true;
    }
    constexpr std::size_t kMaxVisited = 512;
    std::vector<const rapidjson::Value*> pending{&document};
    for (std::size_t visited = 0; !pending.empty() && visited < kMaxVisited; ++visited) {
        const rapidjson::Value* value = pending.back();
        pending.pop_back();
        DecodeAsEveryType(*value);
        if (value->IsArray()) {
            for (const auto& element : value->GetArray())
                pending.push_back(&element);
        } else if (value->IsObject()) {
            for (const auto& member : value->GetObject())
                pending.push_back(&member.value);
        }
    }
    return true;
}

} // namespace fuzzing
