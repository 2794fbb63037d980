/*
 * Converts whole JSON texts to containers and back. Reading goes through DecodeText, which parses,
 * checks the kind of the root and hands the document to the matching JsonDeserializer. Writing
 * builds a temporary document, whose strings and members come from its own allocator, and prints
 * it with Write. The last two functions turn a parse error's code and offset into a readable
 * message.
 */
#include "serialization/JsonText.h"

#include "serialization/JsonAccess.h"
#include "serialization/JsonDeserializer.h"
#include "serialization/JsonSerializer.h"

#include <fmt/format.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace serialization {
namespace {

// The size is passed along, so the text is copied whole without searching for its end.
std::string Write(const rapidjson::Value& root) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    root.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

template <class T> T DecodeText(const char* text, bool (rapidjson::Value::*hasRootKind)() const) {
    rapidjson::Document document;
    // The kind is asked only after a successful parse. An array where an object is expected gives
    // the same empty T as invalid JSON.
    if (!ParseDocument(document, text) || !(document.*hasRootKind)()) return T();
    // The document dies on return, so T has to own its data; a pointer into the document would
    // dangle.
    return JsonDeserializer<T>::deserialize(document);
}

// Members come out in the map's iteration order, which std::unordered_map leaves unspecified, so
// equal maps may give different texts.
template <class Map> std::string WriteObject(const Map& entries) {
    rapidjson::Document document(rapidjson::kObjectType);
    Allocator& allocator = document.GetAllocator();
    for (const auto& [key, entry] : entries) {
        using Mapped = std::decay_t<decltype(entry)>;
        // AddMember does not look for an existing member of that name; the names stay unique
        // because the map's keys are.
        document.AddMember(CopyString(key, allocator),
                           JsonSerializer<Mapped>::serialize(entry, allocator), allocator);
    }
    return Write(document);
}

} // namespace

// A null text is parsed as an empty one, which is an error, so the result is false.
bool ParseDocument(rapidjson::Document& document, const char* text) {
    // The iterative parser accepts exactly what the default one does, with its nesting on the
    // heap instead of the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text != nullptr ? text : "");
    return !document.HasParseError();
}

template <> std::vector<std::string> deserialize<std::vector<std::string>>(const char* text) {
    return DecodeText<std::vector<std::string>>(text, &rapidjson::Value::IsArray);
}

template <> pond::ValueMap deserialize<pond::ValueMap>(const char* text) {
    return DecodeText<pond::ValueMap>(text, &rapidjson::Value::IsObject);
}

template <>
std::unordered_map<std::string, int>
deserialize<std::unordered_map<std::string, int>>(const char* text) {
    return DecodeText<std::unordered_map<std::string, int>>(text, &rapidjson::Value::IsObject);
}

template <> std::string serialize<std::vector<std::string>>(const std::vector<std::string>& value) {
    rapidjson::Document document(rapidjson::kArrayType);
    Allocator& allocator = document.GetAllocator();
    // An empty vector adds nothing and is written as [].
    for (const std::string& text : value)
        document.PushBack(CopyString(text, allocator), allocator);
    return Write(document);
}

template <> std::string serialize<pond::ValueMap>(const pond::ValueMap& value) {
    return WriteObject(value);
}

template <>
std::string
serialize<std::unordered_map<std::string, int>>(const std::unordered_map<std::string, int>& value) {
    return WriteObject(value);
}

std::string GetParseErrorString(int code) {
    // The code arrives as a plain int, so it is checked against both ends of the enumeration
    // before the cast.
    if (code < rapidjson::kParseErrorNone || code > rapidjson::kParseErrorUnspecificSyntaxError)
        return "Unknown error.";
    return rapidjson::GetParseError_En(static_cast<rapidjson::ParseErrorCode>(code));
}

std::string GetErrorString(const char* text, int code, int offset) {
    int line = 0;
    int column = 0;
    // An offset past the end of the text stops at its end.
    for (int i = 0; text != nullptr && i < offset && text[i] != '\0'; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            // Counts bytes, not characters: a two-byte UTF-8 letter moves the column by 2, and a
            // carriage return counts as well.
            ++column;
        }
    }
    return fmt::format("Error: {}({}:{})", GetParseErrorString(code), line, column);
}

} // namespace serialization
