#pragma once

#include "base/Alignment.h"

#include <pond/base/Color.h>
#include <pond/base/Geometry.h>
#include <pond/base/Margin.h>
#include <pond/base/Value.h>
#include <pond/render/Label.h>
#include <pond/ui/ScrollView.h>

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace serialization {

// Turns a JSON value into a T. Decoders are lenient: a value of an unexpected kind gives the
// type's fallback, nothing throws and nothing is reported. Only the specialisations declared
// below (and those of the scene document loader) exist.
template <class T> struct JsonDeserializer { static T deserialize(const rapidjson::Value& value); };

// The first member `name` of `object`, or a JSON null when `object` has no such member (or is
// not an object): a missing member decodes like null.
const rapidjson::Value& MemberOrNull(const rapidjson::Value& object, std::string_view name);

// OpenGL blend factor for a document word ("src_alpha", ...); unknown words give 0 (ZERO).
unsigned GetBlendFuncConstant(const std::string& name);

// Containers nested deeper than this (the outermost one counting 1) decode as none, so that a
// hostile document cannot exhaust the stack while it is decoded or destroyed.
inline constexpr int kMaxValueDepth = 128;

template <> bool JsonDeserializer<bool>::deserialize(const rapidjson::Value&);
template <> int JsonDeserializer<int>::deserialize(const rapidjson::Value&);
template <> unsigned JsonDeserializer<unsigned>::deserialize(const rapidjson::Value&);
template <> unsigned char JsonDeserializer<unsigned char>::deserialize(const rapidjson::Value&);
template <> char JsonDeserializer<char>::deserialize(const rapidjson::Value&);
template <> float JsonDeserializer<float>::deserialize(const rapidjson::Value&);
template <> double JsonDeserializer<double>::deserialize(const rapidjson::Value&);
template <> std::string JsonDeserializer<std::string>::deserialize(const rapidjson::Value&);
template <> const char* JsonDeserializer<const char*>::deserialize(const rapidjson::Value&);

template <> pond::Vec2 JsonDeserializer<pond::Vec2>::deserialize(const rapidjson::Value&);
template <> pond::Size JsonDeserializer<pond::Size>::deserialize(const rapidjson::Value&);
template <> pond::Rect JsonDeserializer<pond::Rect>::deserialize(const rapidjson::Value&);
template <>
pond::Quaternion JsonDeserializer<pond::Quaternion>::deserialize(const rapidjson::Value&);
template <> pond::Color3B JsonDeserializer<pond::Color3B>::deserialize(const rapidjson::Value&);
template <> pond::Color4B JsonDeserializer<pond::Color4B>::deserialize(const rapidjson::Value&);
template <> pond::BlendFunc JsonDeserializer<pond::BlendFunc>::deserialize(const rapidjson::Value&);
template <>
pond::ui::Margin JsonDeserializer<pond::ui::Margin>::deserialize(const rapidjson::Value&);
template <>
ui::AlignmentHorizontal
JsonDeserializer<ui::AlignmentHorizontal>::deserialize(const rapidjson::Value&);
template <>
ui::AlignmentVertical JsonDeserializer<ui::AlignmentVertical>::deserialize(const rapidjson::Value&);

// Engine types of labels and scroll views, spelled in upper case in documents.
template <> pond::TTFConfig JsonDeserializer<pond::TTFConfig>::deserialize(const rapidjson::Value&);
template <>
pond::TextHAlignment JsonDeserializer<pond::TextHAlignment>::deserialize(const rapidjson::Value&);
template <>
pond::TextVAlignment JsonDeserializer<pond::TextVAlignment>::deserialize(const rapidjson::Value&);
template <>
pond::Label::Overflow JsonDeserializer<pond::Label::Overflow>::deserialize(const rapidjson::Value&);
template <>
pond::ui::ScrollView::Direction
JsonDeserializer<pond::ui::ScrollView::Direction>::deserialize(const rapidjson::Value&);

template <> pond::Value JsonDeserializer<pond::Value>::deserialize(const rapidjson::Value&);
template <>
pond::ValueVector JsonDeserializer<pond::ValueVector>::deserialize(const rapidjson::Value&);
template <> pond::ValueMap JsonDeserializer<pond::ValueMap>::deserialize(const rapidjson::Value&);
template <>
std::vector<std::string>
JsonDeserializer<std::vector<std::string>>::deserialize(const rapidjson::Value&);
template <>
std::unordered_map<std::string, int>
JsonDeserializer<std::unordered_map<std::string, int>>::deserialize(const rapidjson::Value&);
template <>
std::unordered_map<std::string, std::string>
JsonDeserializer<std::unordered_map<std::string, std::string>>::deserialize(
    const rapidjson::Value&);

} // namespace serialization
