#include "serialization/SceneDocument.h"

#include "reflect/Reflection.h"
#include "serialization/JsonAccess.h"

#include <pond/platform/FileUtils.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Every setter of a class and its ancestors in application order (root-most class first, each
// class in its table order), with an open-addressing table from property name to place in that
// order. Built on a class's first load, per thread. The registry is complete before anything
// loads; should a class of the chain gain properties later, the plan is built again.
struct ApplyPlan {
    struct Entry {
        std::string_view name;   // empty: a free place
        std::size_t slot = 0;
    };
    std::vector<const reflect::ISetter*> setters;
    std::vector<Entry> table;   // a power of two, at most half full
    std::size_t builtFrom = 0;  // the chain's property count when built

    // Property names are short words that differ in length or at their ends.
    static std::size_t hash(std::string_view name) {
        const auto at = [&](std::size_t i) {
            return static_cast<std::size_t>(static_cast<unsigned char>(name[i]));
        };
        return (name.size() * 0x9E3779B1u) ^ (at(0) << 3) ^ (at(name.size() - 1) * 0x85EBCA6Bu) ^
               (at(name.size() / 2) << 11);
    }
    void add(std::string_view name, std::size_t slot) {
        if (name.empty()) return;   // no document member is named by nothing
        std::size_t at = hash(name) & (table.size() - 1);
        while (!table[at].name.empty()) at = (at + 1) & (table.size() - 1);
        table[at] = Entry{name, slot};
    }
    // Calls `f` with the place of every property of that name, in application order.
    template <class F> void forEachSlot(std::string_view name, F&& f) const {
        if (name.empty()) return;
        for (std::size_t at = hash(name) & (table.size() - 1); !table[at].name.empty();
             at = (at + 1) & (table.size() - 1))
            if (table[at].name == name) f(table[at].slot);
    }
};

std::size_t chainPropertyCount(const reflect::BasicClass* descriptor) {
    std::size_t count = 0;
    for (; descriptor != nullptr; descriptor = descriptor->getParent())
        count += descriptor->getProperties().size();
    return count;
}

const ApplyPlan& planFor(const reflect::BasicClass* descriptor) {
    thread_local std::unordered_map<const reflect::BasicClass*, ApplyPlan> plans;
    ApplyPlan& plan = plans[descriptor];
    const std::size_t count = chainPropertyCount(descriptor);
    if (plan.builtFrom == count && !plan.table.empty()) return plan;
    plan = ApplyPlan{};
    plan.builtFrom = count;
    std::vector<const reflect::BasicClass*> chain;
    for (const reflect::BasicClass* c = descriptor; c != nullptr; c = c->getParent())
        chain.push_back(c);
    std::size_t size = 8;
    while (size < 2 * count) size *= 2;
    plan.table.resize(size);
    for (auto c = chain.rbegin(); c != chain.rend(); ++c)
        for (const reflect::Property* property : (*c)->getProperties()) {
            plan.add(property->name, plan.setters.size());
            plan.setters.push_back(property->setter.get());
        }
    return plan;
}

// Members that name a property, per object (kept on the stack of every nesting level); an object
// with more, which only repeated names can give, is applied the plain way.
constexpr std::size_t kMaxHits = 64;

// The plain way: each property of each class, root-most first, looks for its member.
void applyBySearch(pond::Ref* target, const reflect::BasicClass* descriptor,
                   const rapidjson::Value& value) {
    if (descriptor->getParent()) applyBySearch(target, descriptor->getParent(), value);
    for (const reflect::Property* property : descriptor->getProperties()) {
        const auto member = value.FindMember(property->name.c_str());
        if (member != value.MemberEnd()) property->setter->call(target, member->value);
    }
}

} // namespace

void deserialize(pond::Ref* target, const reflect::BasicClass* descriptor, const rapidjson::Value& value) {
    if (!value.IsObject()) return;
    const ApplyPlan& plan = planFor(descriptor);
    // One pass over the members finds the properties they name, kept sorted by their place in
    // the application order (a repeated name after its first member); the setters then run in
    // that order.
    struct Hit {
        std::size_t slot;
        const rapidjson::Value* value;
    };
    Hit hits[kMaxHits];
    std::size_t count = 0;
    bool overflow = false;
    for (const auto& member : value.GetObject()) {
        plan.forEachSlot(WordOf(member.name), [&](std::size_t slot) {
            if (count == kMaxHits) {
                overflow = true;
                return;
            }
            std::size_t at = count++;
            for (; at > 0 && hits[at - 1].slot > slot; --at) hits[at] = hits[at - 1];
            hits[at] = Hit{slot, &member.value};
        });
        if (overflow) break;
    }
    if (overflow) {
        applyBySearch(target, descriptor, value);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && hits[i].slot == hits[i - 1].slot) continue;   // a name's first member wins
        plan.setters[hits[i].slot]->call(target, *hits[i].value);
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
    objects.reserve(value.Size());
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
    // Parsed in place in a copy of the text: the strings stay where they are instead of being
    // copied again into the document, which is thrown away once the tree is built.
    std::string buffer(text);
    rapidjson::MemoryPoolAllocator<> allocator(kChunkSize);
    rapidjson::Document document(&allocator, kStackSize);
    document.ParseInsitu<rapidjson::kParseIterativeFlag>(buffer.data());   // strict, no recursion
    if (document.HasParseError()) return nullptr;
    return JsonDeserializer<pond::Ref*>::deserialize(document);
}

pond::Node* LoadSceneDocument(const std::string& file) {
    const std::string text = pond::FileUtils::getInstance().getStringFromFile(file);
    return deserializeDocument<pond::Node>(text.c_str());
}

} // namespace serialization
