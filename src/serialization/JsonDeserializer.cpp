/*
 * Holds the basic decoders for booleans, numbers and strings, on which the decoders of larger
 * types rest. Integer types share IntegerOf and then narrow its 64-bit result. A value of the
 * wrong kind gives false, 0 or an empty string, and MemberOrNull sends a missing member down the
 * same path by standing in a null.
 */
#include "serialization/JsonDeserializer.h"

#include "serialization/JsonAccess.h"

#include <cfloat>
#include <unordered_map>

namespace serialization {

const rapidjson::Value& MemberOrNull(const rapidjson::Value& object, std::string_view name) {
    // Static because the function returns a reference: it must outlive the call. A member that is
    // found belongs to `object` instead and lives no longer than it does.
    static const rapidjson::Value null;
    const rapidjson::Value* member = FirstMember(object, name);
    return member != nullptr ? *member : null;
}

unsigned GetBlendFuncConstant(const std::string& name) {
    static const std::unordered_map<std::string, unsigned> constants = {
        {"zero", 0},
        {"one", 1},
        {"src_color", 768},
        {"src_alpha", 770},
        {"one_minus_src_alpha", 771},
        {"dst_alpha", 772},
        {"dst_color", 774},
    };
    const auto found = constants.find(name);
    // An unknown word and "zero" give the same 0, so a caller cannot tell them apart.
    return found == constants.end() ? 0 : found->second;
}

std::int64_t IntegerOf(const rapidjson::Value& value) {
    if (value.IsInt64()) return value.GetInt64();
    // Reached only by values above the signed range, as smaller ones pass the test before: 2^64 -
    // 1 becomes -1.
    if (value.IsUint64()) return static_cast<std::int64_t>(value.GetUint64()); // wraps
    if (value.IsDouble()) {
        const double number = value.GetDouble();
        // Beyond ±2^63 the conversion would be undefined; such numbers are no one's integer.
        if (number > -9.2e18 && number < 9.2e18) return static_cast<std::int64_t>(number);
    }
    return 0;
}

template <> bool JsonDeserializer<bool>::deserialize(const rapidjson::Value& value) {
    // Only the JSON literal true counts; the number 1 and the string "true" give false.
    return value.IsTrue();
}

template <> int JsonDeserializer<int>::deserialize(const rapidjson::Value& value) {
    // Narrowing keeps the low 32 bits: 4294967297 reads as 1.
    return static_cast<int>(IntegerOf(value));
}

template <> unsigned JsonDeserializer<unsigned>::deserialize(const rapidjson::Value& value) {
    return static_cast<unsigned>(IntegerOf(value));
}

template <>
unsigned char JsonDeserializer<unsigned char>::deserialize(const rapidjson::Value& value) {
    return static_cast<unsigned char>(IntegerOf(value));
}

template <> char JsonDeserializer<char>::deserialize(const rapidjson::Value& value) {
    return static_cast<char>(IntegerOf(value));
}

template <> float JsonDeserializer<float>::deserialize(const rapidjson::Value& value) {
    // The kind is tested first because GetDouble may only be called on a number.
    if (!value.IsNumber()) return 0.f;
    const double number = value.GetDouble();
    // A double beyond float's range has no float value; the nearest finite one stands in.
    if (number > FLT_MAX) return FLT_MAX;
    if (number < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(number);
}

template <> double JsonDeserializer<double>::deserialize(const rapidjson::Value& value) {
    return value.IsNumber() ? value.GetDouble() : 0.0;
}

template <> std::string JsonDeserializer<std::string>::deserialize(const rapidjson::Value& value) {
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength())
                            : std::string();
}

template <> const char* JsonDeserializer<const char*>::deserialize(const rapidjson::Value& value) {
    // The pointer leads into the storage of `value`, so it must not be used after the value or its
    // document is changed or destroyed. Copy the text to keep it.
    return value.IsString() ? value.GetString() : "";
}

} // namespace serialization
