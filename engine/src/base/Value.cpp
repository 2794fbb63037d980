/*
 * Implements a tagged union: type_ tells which member of data_ is live. Numbers and booleans sit
 * in data_ itself, while strings and containers are heap objects that the value owns, so copying
 * duplicates them, moving hands over the pointer and clear() frees them. The number conversions
 * mostly go through asDouble() and fall back to zero instead of failing. The const container
 * accessors give a shared empty container on a type mismatch, whereas the mutable ones turn the
 * value into the requested container.
 */
#include "pond/base/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace pond {

const Value Value::Null;

namespace {

// Returned by reference from the const accessors, so a mismatch needs neither a temporary nor a
// change to the value.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

// Number from text the way players' stored strings are written: leading number, else 0.
double parseNumber(const std::string& text) {
    // Trailing text is ignored: "12px" gives 12.
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : v;
}

// Drops the fraction and clamps to the range of Int, because casting an out-of-range double is
// undefined. As int, 2.9 gives 2 and 3e9 gives 2147483647; as unsigned, -5.0 gives 0. NaN fails
// both range comparisons, so it is caught first.
template <class Int>
Int truncateDouble(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (v <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(v);
}

} // namespace

Value::Value(std::uint8_t v) : type_(Type::Byte) { data_.byte = v; }
Value::Value(int v) : type_(Type::Integer) { data_.integer = v; }
Value::Value(unsigned v) : type_(Type::Unsigned) { data_.unsignedInteger = v; }
Value::Value(float v) : type_(Type::Float) { data_.floatValue = v; }
Value::Value(double v) : type_(Type::Double) { data_.doubleValue = v; }
Value::Value(bool v) : type_(Type::Boolean) { data_.boolean = v; }
// A null pointer becomes an empty string, since std::string cannot be built from null.
Value::Value(const char* v) : Value(std::string(v ? v : "")) {}
Value::Value(std::string v) : type_(Type::String) { data_.string = new std::string(std::move(v)); }
Value::Value(ValueVector v) : type_(Type::Vector) { data_.vector = new ValueVector(std::move(v)); }
Value::Value(ValueMap v) : type_(Type::Map) { data_.map = new ValueMap(std::move(v)); }
Value::Value(ValueMapIntKey v) : type_(Type::IntKeyMap) {
    data_.intKeyMap = new ValueMapIntKey(std::move(v));
}

Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept : type_(other.type_), data_(other.data_) {
    // With its tag at None the source's destructor deletes nothing, which keeps a single owner for
    // the heap object.
    other.type_ = Type::None;
    other.data_ = {};
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copying before clearing leaves this value intact if an allocation throws. It also allows
        // `other` to be an element of this value's own container, which clearing first would
        // destroy.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        clear();
        type_ = other.type_;
        data_ = other.data_;
        other.type_ = Type::None;
        other.data_ = {};
    }
    return *this;
}

Value::~Value() { clear(); }

void Value::clear() {
    switch (type_) {
    case Type::String: delete data_.string; break;
    case Type::Vector: delete data_.vector; break;
    case Type::Map: delete data_.map; break;
    case Type::IntKeyMap: delete data_.intKeyMap; break;
    default: break;
    }
    // The reset lets clear() run again without a second delete.
    type_ = Type::None;
    data_ = {};
}

// Overwrites data_ without freeing it, so it must run on a value that owns nothing yet, as in the
// copy constructor.
void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    switch (type_) {
    case Type::String: data_.string = new std::string(*other.data_.string); break;
    case Type::Vector: data_.vector = new ValueVector(*other.data_.vector); break;
    case Type::Map: data_.map = new ValueMap(*other.data_.map); break;
    case Type::IntKeyMap: data_.intKeyMap = new ValueMapIntKey(*other.data_.intKeyMap); break;
    default: data_ = other.data_; break;
    }
}

bool Value::isNumber() const {
    switch (type_) {
    case Type::Byte: case Type::Integer: case Type::Unsigned: case Type::Float: case Type::Double:
        return true;
    default: return false;
    }
}

double Value::asDouble() const {
    switch (type_) {
    case Type::Byte: return data_.byte;
    case Type::Integer: return data_.integer;
    case Type::Unsigned: return data_.unsignedInteger;
    case Type::Float: return data_.floatValue;
    case Type::Double: return data_.doubleValue;
    case Type::Boolean: return data_.boolean ? 1.0 : 0.0;
    case Type::String: return parseNumber(*data_.string);
    default: return 0.0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

// Unsigned values keep their bit pattern, so 4294967295u gives -1 and survives a round trip; the
// same number held as a double is clamped to 2147483647 instead.
int Value::asInt() const {
    switch (type_) {
    case Type::Integer: return data_.integer;
    case Type::Unsigned: return static_cast<int>(data_.unsignedInteger);
    default: return truncateDouble<int>(asDouble());
    }
}

// The mirror of asInt(): the integer -1 wraps to 4294967295, but the double -1.0 is clamped to 0.
unsigned Value::asUnsignedInt() const {
    switch (type_) {
    case Type::Unsigned: return data_.unsignedInteger;
    case Type::Integer: return static_cast<unsigned>(data_.integer);
    default: return truncateDouble<unsigned>(asDouble());
    }
}

// Keeps the low eight bits of the integer, without clamping: 300 gives 44.
std::uint8_t Value::asByte() const { return static_cast<std::uint8_t>(asInt()); }

bool Value::asBool() const {
    switch (type_) {
    case Type::Boolean: return data_.boolean;
    // The text is compared, not parsed, so "0.0" counts as true.
    case Type::String: return *data_.string != "0" && *data_.string != "false";
    case Type::None: case Type::Vector: case Type::Map: case Type::IntKeyMap: return false;
    default: return asDouble() != 0.0;
    }
}

std::string Value::asString() const {
    std::ostringstream out;
    switch (type_) {
    case Type::String: return *data_.string;
    case Type::Byte: return std::to_string(data_.byte);
    case Type::Integer: return std::to_string(data_.integer);
    case Type::Unsigned: return std::to_string(data_.unsignedInteger);
    // The stream's default of six significant digits applies, so 0.1234567 becomes "0.123457" and
    // may not read back equal.
    case Type::Float: out << data_.floatValue; return out.str();
    case Type::Double: out << data_.doubleValue; return out.str();
    case Type::Boolean: return data_.boolean ? "true" : "false";
    default: return {};
    }
}

const ValueVector& Value::asValueVector() const {
    return type_ == Type::Vector ? *data_.vector : kEmptyVector;
}
const ValueMap& Value::asValueMap() const { return type_ == Type::Map ? *data_.map : kEmptyMap; }
const ValueMapIntKey& Value::asIntKeyMap() const {
    return type_ == Type::IntKeyMap ? *data_.intKeyMap : kEmptyIntKeyMap;
}

ValueVector& Value::asValueVector() {
    // Whatever the value held before is discarded here. The returned reference lasts until this
    // value is assigned to, changes type or is destroyed.
    if (type_ != Type::Vector) *this = Value(ValueVector{});
    return *data_.vector;
}
ValueMap& Value::asValueMap() {
    if (type_ != Type::Map) *this = Value(ValueMap{});
    return *data_.map;
}
ValueMapIntKey& Value::asIntKeyMap() {
    if (type_ != Type::IntKeyMap) *this = Value(ValueMapIntKey{});
    return *data_.intKeyMap;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place between types: the integer 1 and the double 1.0 are unequal.
    if (type_ != other.type_) return false;
    switch (type_) {
    case Type::None: return true;
    case Type::String: return *data_.string == *other.data_.string;
    case Type::Vector: return *data_.vector == *other.data_.vector;
    case Type::Map: return *data_.map == *other.data_.map;
    case Type::IntKeyMap: return *data_.intKeyMap == *other.data_.intKeyMap;
    case Type::Boolean: return data_.boolean == other.data_.boolean;
    // Both sides have the same numeric type here, and a double holds 32-bit integers exactly, so
    // nothing is lost. A NaN is unequal even to itself.
    default: return asDouble() == other.asDouble();
    }
}

} // namespace pond
