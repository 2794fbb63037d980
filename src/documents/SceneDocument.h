#pragma once

#include "reflect/Reflection.h"
#include "serialization/JsonDeserializer.h"

#include <pond/base/RefVector.h>
#include <pond/scene/Node.h>

#include <rapidjson/document.h>

#include <vector>

namespace reflect {
class BasicClass;
}

namespace serialization {

// Builds the object one description names ("__class" and its properties); null for an unknown
// class.
template <>
pond::Ref* JsonDeserializer<pond::Ref*>::deserialize(const rapidjson::Value& value);
template <>
pond::Node* JsonDeserializer<pond::Node*>::deserialize(const rapidjson::Value& value);
// "children" and "components": the objects of an array, not retained; empty for a non-array.
template <>
std::vector<pond::Ref*> JsonDeserializer<std::vector<pond::Ref*>>::deserialize(const rapidjson::Value& value);
// Builds the object one description names, and tells its class; null for an unknown class.
pond::Ref* BuildObject(const rapidjson::Value& value, const reflect::BasicClass*& made);
// The objects of an array, each handed to `f` with its class as it is built (before the next).
template <class F> void ForEachObject(const rapidjson::Value& value, F&& f) {
    if (!value.IsArray()) return;
    for (const auto& element : value.GetArray()) {
        const reflect::BasicClass* made = nullptr;
        if (pond::Ref* object = BuildObject(element, made)) f(object, *made);
    }
}
// "items": nodes of an array, each retained.
template <>
pond::RefVector<pond::Node> JsonDeserializer<pond::RefVector<pond::Node>>::deserialize(
    const rapidjson::Value& value);

// Applies a description's members to an existing object, root-most class first and each class
// in its property order, whatever the order of the members in the text.
void deserialize(pond::Ref* target, const reflect::BasicClass* descriptor, const rapidjson::Value& value);

// Builds a whole scene document; null when the text is not JSON or the root class is unknown.
// The root is autoreleased: attach it before the frame ends.
template <class T>
T* deserializeDocument(const char* text);

template <>
pond::Ref* deserializeDocument<pond::Ref>(const char* text);

template <class T>
T* deserializeDocument(const char* text) {
    return dynamic_cast<T*>(deserializeDocument<pond::Ref>(text));
}

// Reads a document through the search paths and builds it.
pond::Node* LoadSceneDocument(const std::string& file);

} // namespace serialization
