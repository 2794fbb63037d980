#pragma once

#include <pond/base/Value.h>

#include <rapidjson/document.h>

#include <string>
#include <unordered_map>
#include <vector>

// Whole JSON texts in and out: parsing with strict rules, compact writing, error messages.
namespace serialization {

// Parses a whole null-terminated text strictly (no comments, no trailing commas, nothing after
// the root). False on any error, with the code and offset left in `document`. Nesting depth
// costs no stack, so deep texts fail or succeed without risk.
bool ParseDocument(rapidjson::Document& document, const char* text);

// Decodes a whole text; invalid JSON or a root of the wrong kind give an empty result.
// Defined for std::vector<std::string> (array root), pond::ValueMap and
// std::unordered_map<std::string, int> (object roots).
template <class T> T deserialize(const char* text);

// Writes compactly; floating-point numbers in shortest round-trip form, integral ones with
// ".0" (5000 in a generic value is written 5000.0). Defined for std::vector<std::string>,
// pond::ValueMap and std::unordered_map<std::string, int>.
template <class T> std::string serialize(const T& value);

template <> std::vector<std::string> deserialize<std::vector<std::string>>(const char* text);
template <> pond::ValueMap deserialize<pond::ValueMap>(const char* text);
template <>
std::unordered_map<std::string, int>
deserialize<std::unordered_map<std::string, int>>(const char* text);

template <> std::string serialize<std::vector<std::string>>(const std::vector<std::string>& value);
template <> std::string serialize<pond::ValueMap>(const pond::ValueMap& value);
template <>
std::string
serialize<std::unordered_map<std::string, int>>(const std::unordered_map<std::string, int>& value);

// The parser's English message for an error code ("No error." ... "Unspecific syntax error."),
// "Unknown error." for any other code.
std::string GetParseErrorString(int code);

// "Error: <message>(<line>:<column>)" for the byte `offset` of `text`: the line counts the
// newlines before it, the column the bytes since the last of them (both from 0).
std::string GetErrorString(const char* text, int code, int offset);

} // namespace serialization
