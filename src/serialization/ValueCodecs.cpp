/*
 * Converts between rapidjson values and the engine's dynamic Value, its vectors and maps, plus
 * plain string lists, flat string-keyed maps and numbers. Decoding funnels through DecodeValue,
 * which calls DecodeVector and DecodeMap for containers, and these call it back for each element
 * with a depth that bounds the recursion. Decoding a container of the wrong JSON type gives an
 * empty result, not an error. Encoding walks a Value the same way and hands its numbers to the
 * double serializer, so the check for finite numbers sits in one place.
 */
#include "serialization/JsonDeserializer.h"
#include "serialization/JsonSerializer.h"

#include "serialization/JsonAccess.h"

#include <cmath>

namespace serialization {
namespace {

// Declared ahead because DecodeVector and DecodeMap call it and it calls them.
pond::Value DecodeValue(const rapidjson::Value& value, int depth);

// Here `depth` already counts this array, so the elements receive it unchanged; DecodeValue adds
// the one when it descends.
pond::ValueVector DecodeVector(const rapidjson::Value& array, int depth) {
    pond::ValueVector elements;
    if (!array.IsArray()) return elements;
    elements.reserve(array.Size());
    for (const auto& element : array.GetArray())
        elements.push_back(DecodeValue(element, depth));
    return elements;
}

// Same depth rule as DecodeVector: the object itself is already counted.
pond::ValueMap DecodeMap(const rapidjson::Value& object, int depth) {
    pond::ValueMap entries;
    if (!object.IsObject()) return entries;
    for (const auto& member : object.GetObject()) {
        // Assignment, not insertion: a repeated name keeps its last value.
        entries[std::string(member.name.GetString(), member.name.GetStringLength())] =
            DecodeValue(member.value, depth);
    }
    return entries;
}

// `depth` counts the containers around `value`.
pond::Value DecodeValue(const rapidjson::Value& value, int depth) {
    // A container that already has kMaxValueDepth containers around it becomes an empty Value,
    // while its siblings and parents are kept. The cut bounds the stack that deeply nested text
    // can use.
    switch (value.GetType()) {
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return pond::Value(value.GetBool());
    case rapidjson::kNumberType:
        // Every number becomes a double, whether or not the text had a fraction: 3 is held as 3.0,
        // and integers beyond 2^53 may be rounded.
        return pond::Value(value.GetDouble());
    case rapidjson::kStringType:
        // The explicit length keeps a string whole when it contains an escaped zero character.
        return pond::Value(std::string(value.GetString(), value.GetStringLength()));
    case rapidjson::kArrayType:
        return depth < kMaxValueDepth ? pond::Value(DecodeVector(value, depth + 1)) : pond::Value();
    case rapidjson::kObjectType:
        return depth < kMaxValueDepth ? pond::Value(DecodeMap(value, depth + 1)) : pond::Value();
    case rapidjson::kNullType:
        break;
    }
    return pond::Value();
}

// Decodes a flat object whose members all go through the deserializer of Mapped. A repeated name
// keeps its last value, as in DecodeMap, and a non-object gives an empty map.
template <class Mapped>
std::unordered_map<std::string, Mapped> DecodeObjectOf(const rapidjson::Value& object) {
    std::unordered_map<std::string, Mapped> entries;
    if (!object.IsObject()) return entries;
    for (const auto& member : object.GetObject()) {
        entries[std::string(member.name.GetString(), member.name.GetStringLength())] =
            JsonDeserializer<Mapped>::deserialize(member.value);
    }
    return entries;
}

} // namespace

// Nothing surrounds the outermost value, so the count starts at 0.
template <> pond::Value JsonDeserializer<pond::Value>::deserialize(const rapidjson::Value& value) {
    return DecodeValue(value, 0);
}

// Starts at 1 because the array itself is the first container; the limit therefore falls at the
// same nesting as when the array is decoded as a plain Value.
template <>
pond::ValueVector JsonDeserializer<pond::ValueVector>::deserialize(const rapidjson::Value& value) {
    return DecodeVector(value, 1);
}

template <>
pond::ValueMap JsonDeserializer<pond::ValueMap>::deserialize(const rapidjson::Value& value) {
    return DecodeMap(value, 1);
}

// Each element yields one string through the string deserializer, so positions and count match the
// array.
template <>
std::vector<std::string>
JsonDeserializer<std::vector<std::string>>::deserialize(const rapidjson::Value& value) {
    std::vector<std::string> texts;
    if (!value.IsArray()) return texts;
    texts.reserve(value.Size());
    for (const auto& element : value.GetArray())
        texts.push_back(JsonDeserializer<std::string>::deserialize(element));
    return texts;
}

template <>
std::unordered_map<std::string, int>
JsonDeserializer<std::unordered_map<std::string, int>>::deserialize(const rapidjson::Value& value) {
    return DecodeObjectOf<int>(value);
}

template <>
std::unordered_map<std::string, std::string>
JsonDeserializer<std::unordered_map<std::string, std::string>>::deserialize(
    const rapidjson::Value& value) {
    return DecodeObjectOf<std::string>(value);
}

// The allocator goes unused: rapidjson stores numbers inside the value itself.
template <> rapidjson::Value JsonSerializer<int>::serialize(const int& value, Allocator&) {
    return rapidjson::Value(value);
}

template <>
rapidjson::Value JsonSerializer<unsigned>::serialize(const unsigned& value, Allocator&) {
    return rapidjson::Value(value);
}

template <> rapidjson::Value JsonSerializer<double>::serialize(const double& value, Allocator&) {
    // The writer refuses NaN and infinity and would leave a truncated text behind.
    return std::isfinite(value) ? rapidjson::Value(value) : rapidjson::Value();
}

// Widening is exact, so the nearest float to 0.1 is written as about 0.10000000149, not as 0.1.
template <>
rapidjson::Value JsonSerializer<float>::serialize(const float& value, Allocator& allocator) {
    return JsonSerializer<double>::serialize(static_cast<double>(value), allocator);
}

template <>
rapidjson::Value JsonSerializer<pond::Value>::serialize(const pond::Value& value,
                                                        Allocator& allocator) {
    using Type = pond::Value::Type;
    // A map with integer keys is written as null, just like an empty Value, so its entries do not
    // survive a round trip.
    switch (value.getType()) {
    case Type::None:
    case Type::IntKeyMap:
        return rapidjson::Value();
    case Type::Boolean:
        return rapidjson::Value(value.asBool());
    case Type::String:
        return CopyString(value.asString(), allocator);
    case Type::Vector: {
        rapidjson::Value array(rapidjson::kArrayType);
        // Nested values must be built with the same allocator as their parent, since rapidjson
        // moves them in without copying their memory.
        for (const pond::Value& element : value.asValueVector())
            array.PushBack(serialize(element, allocator), allocator);
        return array;
    }
    case Type::Map: {
        rapidjson::Value object(rapidjson::kObjectType);
        for (const auto& [key, entry] : value.asValueMap())
            object.AddMember(CopyString(key, allocator), serialize(entry, allocator), allocator);
        return object;
    }
    // All numeric kinds leave the switch for the double path below. An Integer 3 therefore comes
    // back from the text as a Double, and a non-finite number becomes null.
    case Type::Byte:
    case Type::Integer:
    case Type::Unsigned:
    case Type::Float:
    case Type::Double:
        break;
    }
    return JsonSerializer<double>::serialize(value.asDouble(), allocator);
}

} // namespace serialization
