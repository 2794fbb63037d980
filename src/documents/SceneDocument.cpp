#include "documents/SceneDocument.h"

#include "reflect/Reflection.h"
#include "serialization/JsonAccess.h"

#include <pond/platform/FileUtils.h>

#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace serialization {

namespace {

constexpr std::size_t kChunkSize = 65536;
constexpr std::size_t kStackSize = 1024;

// Every setter of a class and its ancestors in application order (root-most class first, each
// class in its table order), with an open-addressing table from property name to place in that
// order. Built on a class's first load, per thread, and again should any class have gained or
// changed a property since.
struct ApplyPlan {
    struct Entry {
        std::string_view name;   // empty: a free place
        std::size_t slot = 0;
    };
    std::vector<const reflect::ISetter*> setters;
    std::vector<Entry> table;  // a power of two, at most half full
    std::uint64_t builtAt = 0; // the properties' version when built, 0 for never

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
            if (table[at].name.size() == name.size() &&
                SameText(table[at].name.data(), name.data(), name.size()))
                f(table[at].slot);
    }
};

// What a thread's loads keep: how deep the object being built nests (a hostile document must
// not exhaust the stack while it is built), and the plans, by class id.
struct LoaderState {
    // A class found by name, kept while no class was made since.
    struct Found {
        std::string name;
        const reflect::BasicClass* descriptor = nullptr;
        std::size_t classCount = 0;
    };
    static constexpr std::size_t kFound = 32; // a power of two

    int depth = 0;
    std::deque<ApplyPlan> plans; // grows without moving a plan in use
    std::array<Found, kFound> found;

    // The registered class of that name, or null.
    const reflect::BasicClass* resolve(std::string_view name) {
        if (name.empty()) return reflect::Database::instance()->resolveClass(name);
        Found& place = found[ApplyPlan::hash(name) & (kFound - 1)];
        const std::size_t classes = reflect::BasicClass::getClassCount();
        if (place.descriptor != nullptr && place.classCount == classes &&
            place.name.size() == name.size() &&
            SameText(place.name.data(), name.data(), name.size()))
            return place.descriptor;
        const reflect::BasicClass* descriptor = reflect::Database::instance()->resolveClass(name);
        if (descriptor != nullptr) place = Found{std::string(name), descriptor, classes};
        return descriptor;
    }
};

// Read once per object: the game library is loaded with the program, so its thread's state is
// found without a call.
LoaderState& loaderState() {
    [[gnu::tls_model("initial-exec")]] thread_local LoaderState state;
    return state;
}

struct DepthGuard {
    explicit DepthGuard(LoaderState& state) : state_(state) { ++state_.depth; }
    ~DepthGuard() { --state_.depth; }
    bool tooDeep() const { return state_.depth > kMaxValueDepth; }
    LoaderState& state_;
};

const ApplyPlan& planFor(LoaderState& state, const reflect::BasicClass* descriptor) {
    if (state.plans.size() <= descriptor->getId()) state.plans.resize(descriptor->getId() + 1);
    ApplyPlan& plan = state.plans[descriptor->getId()];
    const std::uint64_t version = reflect::BasicClass::getPropertiesVersion() + 1;
    if (plan.builtAt == version) return plan;
    plan = ApplyPlan{};
    plan.builtAt = version;
    std::vector<const reflect::BasicClass*> chain;
    std::size_t count = 0;
    for (const reflect::BasicClass* c = descriptor; c != nullptr; c = c->getParent()) {
        chain.push_back(c);
        count += c->getProperties().size();
    }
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

// The plain way: each property of each class, root-most first, looks for its member.
void applyBySearch(pond::Ref* target, const reflect::BasicClass* descriptor,
                   const rapidjson::Value& value) {
    if (descriptor->getParent()) applyBySearch(target, descriptor->getParent(), value);
    for (const reflect::Property* property : descriptor->getProperties()) {
        const auto member = value.FindMember(property->name.c_str());
        if (member != value.MemberEnd()) property->setter->call(target, member->value);
    }
}

// Classes with more properties than this along their chain are applied the plain way.
constexpr std::size_t kMaxSlots = 128;

void apply(LoaderState& state, pond::Ref* target, const reflect::BasicClass* descriptor,
           const rapidjson::Value& value) {
    if (!value.IsObject()) return;
    const ApplyPlan& plan = planFor(state, descriptor);
    if (plan.setters.size() > kMaxSlots) {
        applyBySearch(target, descriptor, value);
        return;
    }
    // One pass over the members marks the properties they name (a name's first member wins);
    // the setters then run in the application order, the order of the marks.
    const rapidjson::Value* bySlot[kMaxSlots];
    std::uint64_t marks[kMaxSlots / 64] = {};
    for (const auto& member : value.GetObject()) {
        plan.forEachSlot(WordOf(member.name), [&](std::size_t slot) {
            std::uint64_t& word = marks[slot / 64];
            const std::uint64_t bit = std::uint64_t(1) << (slot % 64);
            if ((word & bit) != 0) return;
            word |= bit;
            bySlot[slot] = &member.value;
        });
    }
    for (std::size_t w = 0; w < kMaxSlots / 64; ++w)
        for (std::uint64_t bits = marks[w]; bits != 0; bits &= bits - 1) {
            const std::size_t slot = w * 64 + std::size_t(std::countr_zero(bits));
            plan.setters[slot]->call(target, *bySlot[slot]);
        }
}

} // namespace

void deserialize(pond::Ref* target, const reflect::BasicClass* descriptor,
                 const rapidjson::Value& value) {
    apply(loaderState(), target, descriptor, value);
}

template <>
pond::Ref* JsonDeserializer<pond::Ref*>::deserialize(const rapidjson::Value& value) {
    const reflect::BasicClass* made = nullptr;
    return BuildObject(value, made);
}

pond::Ref* BuildObject(const rapidjson::Value& value, const reflect::BasicClass*& made) {
    LoaderState& state = loaderState();
    const DepthGuard depth(state);
    if (depth.tooDeep() || !value.IsObject()) return nullptr;
    const rapidjson::Value* name = FirstMember(value, "__class");
    if (name == nullptr || !name->IsString()) return nullptr;
    // Up to a NUL, as a class name always was read.
    const reflect::BasicClass* descriptor = state.resolve(std::string_view(name->GetString()));
    if (descriptor == nullptr) return nullptr;
    pond::Ref* object = descriptor->create();
    if (object != nullptr) apply(state, object, descriptor, value);
    made = descriptor;
    return object;
}

template <>
pond::Node* JsonDeserializer<pond::Node*>::deserialize(const rapidjson::Value& value) {
    const reflect::BasicClass* made = nullptr;
    pond::Ref* object = BuildObject(value, made);
    return object != nullptr ? made->asNode(object) : nullptr;
}

template <>
std::vector<pond::Ref*> JsonDeserializer<std::vector<pond::Ref*>>::deserialize(const rapidjson::Value& value) {
    std::vector<pond::Ref*> objects;
    if (value.IsArray()) objects.reserve(value.Size());
    ForEachObject(value, [&objects](pond::Ref* object, const reflect::BasicClass&) {
        objects.push_back(object);
    });
    return objects;
}

template <>
pond::RefVector<pond::Node> JsonDeserializer<pond::RefVector<pond::Node>>::deserialize(
    const rapidjson::Value& value) {
    pond::RefVector<pond::Node> nodes;
    if (value.IsArray()) nodes.reserve(value.Size());
    ForEachObject(value, [&nodes](pond::Ref* object, const reflect::BasicClass& made) {
        if (pond::Node* node = made.asNode(object)) nodes.emplace_back(node);
    });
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
