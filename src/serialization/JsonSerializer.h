#pragma once

#include <pond/base/Value.h>

#include <rapidjson/document.h>

namespace serialization {

using Allocator = rapidjson::Document::AllocatorType;

// Turns a T into a JSON value allocated from a document's allocator. Only the specialisations
// declared below exist.
template <class T> struct JsonSerializer {
    static rapidjson::Value serialize(const T& value, Allocator& allocator);
};

template <> rapidjson::Value JsonSerializer<int>::serialize(const int&, Allocator&);
template <> rapidjson::Value JsonSerializer<unsigned>::serialize(const unsigned&, Allocator&);
// JSON has no NaN or infinity: those are written as null, so the text stays valid JSON.
template <> rapidjson::Value JsonSerializer<float>::serialize(const float&, Allocator&);
template <> rapidjson::Value JsonSerializer<double>::serialize(const double&, Allocator&);
// Every numeric kind becomes a floating-point number; none and integer-keyed maps become null.
template <> rapidjson::Value JsonSerializer<pond::Value>::serialize(const pond::Value&, Allocator&);

} // namespace serialization
