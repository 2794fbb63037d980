#include "serialization/SceneDocument.h"

#include "reflect/Reflection.h"

#include <pond/platform/FileUtils.h>


namespace serialization {

namespace {

constexpr std::size_t kChunkSize = 65536;
constexpr std::size_t kStackSize = 1024;

// Documents nest a few levels; a hostile one must not exhaust the stack while it is built.
thread_local int buildDepth = 0;

struct DepthGuard {
    DepthGuard() { ++buildDepth; }
    ~DepthGuard() { --buildDepth; }
    bool tooDeep() const { return buildDepth > kMaxValueDepth; }
};

} // namespace

void deserialize(pond::Ref* target, const reflect::BasicClass* descriptor, const rapidjson::Value& value) {
    if (descriptor->getParent()) deserialize(target, descriptor->getParent(), value);
    if (!value.IsObject()) return;
    for (const reflect::Property* property : descriptor->getProperties()) {
        const auto member = value.FindMember(property->name.c_str());
        if (member != value.MemberEnd()) property->setter->call(target, member->value);
    }
}

template <>
pond::Ref* JsonDeserializer<pond::Ref*>::deserialize(const rapidjson::Value& value) {
    const DepthGuard depth;
    if (depth.tooDeep() || !value.IsObject()) return nullptr;
    const auto name = value.FindMember("__class");
    if (name == value.MemberEnd() || !name->value.IsString()) return nullptr;
    const reflect::BasicClass* descriptor =
        reflect::Database::instance()->resolveClass(name->value.GetString());
    if (descriptor == nullptr) return nullptr;
    pond::Ref* object = descriptor->create();
    if (object != nullptr) serialization::deserialize(object, descriptor, value);
    return object;
}

template <>
pond::Node* JsonDeserializer<pond::Node*>::deserialize(const rapidjson::Value& value) {
    return dynamic_cast<pond::Node*>(JsonDeserializer<pond::Ref*>::deserialize(value));
}

template <>
std::vector<pond::Ref*> JsonDeserializer<std::vector<pond::Ref*>>::deserialize(const rapidjson::Value& value) {
    std::vector<pond::Ref*> objects;
    if (!value.IsArray()) return objects;
    for (const auto& element : value.GetArray())
        if (pond::Ref* object = JsonDeserializer<pond::Ref*>::deserialize(element)) objects.push_back(object);
    return objects;
}

template <>
pond::RefVector<pond::Node> JsonDeserializer<pond::RefVector<pond::Node>>::deserialize(
    const rapidjson::Value& value) {
    pond::RefVector<pond::Node> nodes;
    if (!value.IsArray()) return nodes;
    for (const auto& element : value.GetArray())
        if (pond::Node* node = JsonDeserializer<pond::Node*>::deserialize(element)) nodes.emplace_back(node);
    return nodes;
}

template <>
pond::Ref* deserializeDocument<pond::Ref>(const char* text) {
    if (text == nullptr) return nullptr;
    rapidjson::MemoryPoolAllocator<> allocator(kChunkSize);
    rapidjson::Document document(&allocator, kStackSize);
    document.Parse<rapidjson::kParseIterativeFlag>(text);   // strict, and no recursion
    if (document.HasParseError()) return nullptr;
    return JsonDeserializer<pond::Ref*>::deserialize(document);
}

pond::Node* LoadSceneDocument(const std::string& file) {
    const std::string text = pond::FileUtils::getInstance().getStringFromFile(file);
    return deserializeDocument<pond::Node>(text.c_str());
}

} // namespace serialization
