#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pond {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// The engine's generic value: what the settings, documents and the profile carry around.
// Every conversion answers; a kind with no sensible answer gives 0, false or "".
class Value {
public:
    enum class Type { None, Byte, Integer, Unsigned, Float, Double, Boolean, String, Vector, Map,
                      IntKeyMap };

    Value() = default;
    explicit Value(std::uint8_t v);
    explicit Value(int v);
    explicit Value(unsigned v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    explicit Value(ValueMapIntKey v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }
    bool isNumber() const;

    std::uint8_t asByte() const;
    int asInt() const;               // truncates toward zero
    unsigned asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;             // numbers: non-zero; strings: all but "0" and "false"
    std::string asString() const;
    const ValueVector& asValueVector() const;     // empty for other kinds
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    ValueVector& asValueVector();    // turns a non-vector into an empty vector first
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    bool operator==(const Value& other) const;

    static const Value Null;

private:
    void clear();
    void copyFrom(const Value& other);

    Type type_ = Type::None;
    union {
        std::uint8_t byte;
        int integer;
        unsigned unsignedInteger;
        float floatValue;
        double doubleValue;
        bool boolean;
        std::string* string;
        ValueVector* vector;
        ValueMap* map;
        ValueMapIntKey* intKeyMap;
    } data_{};
};

} // namespace pond
