#pragma once

#include "serialization/JsonDeserializer.h"

#include <pond/base/Ref.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pond {
class Component;
class Node;
} // namespace pond

namespace reflect {

// Applies one JSON value to an object: the property half of the scene-document registry.
class ISetter {
public:
    virtual ~ISetter() = default;
    virtual void call(pond::Ref* target, const rapidjson::Value& value) const = 0;
};

// A member-function setter: decodes the value as V and calls the member on the target as a T.
// The descriptor that owns the setter guarantees the target's class.
template <class T, class V, class F>
class GenericSetter : public ISetter {
public:
    explicit GenericSetter(F function) : function_(function) {}
    void call(pond::Ref* target, const rapidjson::Value& value) const override {
        (static_cast<T*>(target)->*function_)(serialization::JsonDeserializer<V>::deserialize(value));
    }

private:
    F function_;
};

template <class T, class A>
class Setter : public GenericSetter<T, std::remove_cvref_t<A>, void (T::*)(A)> {
public:
    explicit Setter(void (T::*function)(A))
        : GenericSetter<T, std::remove_cvref_t<A>, void (T::*)(A)>(function) {}
};

// A property that is more than one setter call.
class CustomSetter : public ISetter {
public:
    using Function = std::function<void(pond::Ref*, const rapidjson::Value&)>;
    explicit CustomSetter(Function function) : function_(std::move(function)) {}
    void call(pond::Ref* target, const rapidjson::Value& value) const override { function_(target, value); }

private:
    Function function_;
};

struct Property {
    std::string name;
    std::unique_ptr<ISetter> setter;
};

// A registered class: its parent, its factory and its properties in application order.
class BasicClass {
public:
    BasicClass(std::string name, const BasicClass* parent)
        : name_(std::move(name)), parent_(parent), id_(classCount_++) {}
    virtual ~BasicClass() = default;
    virtual pond::Ref* create() const = 0;   // a new autoreleased instance, or null
    // An object this class made, as a node or a component; null when the class is neither.
    virtual pond::Node* asNode(pond::Ref* object) const = 0;
    virtual pond::Component* asComponent(pond::Ref* object) const = 0;

    const std::string& getName() const { return name_; }
    const BasicClass* getParent() const { return parent_; }
    // Inserts in order; a name already present keeps its place and takes the new setter.
    void addProperties(std::vector<Property*> properties);
    const std::vector<Property*>& getProperties() const { return properties_; }
    // Numbers the classes from 0 in the order they were made, for tables indexed by class.
    std::size_t getId() const { return id_; }
    static std::size_t getClassCount() { return classCount_; }
    // Grows whenever any class gains or changes a property: what was worked out from the
    // properties of classes is still right while it has not moved.
    static std::uint64_t getPropertiesVersion() { return propertiesVersion_; }

private:
    inline static std::size_t classCount_ = 0;
    inline static std::uint64_t propertiesVersion_ = 0;

    std::string name_;
    const BasicClass* parent_;
    std::size_t id_;
    std::vector<Property*> properties_;   // in insertion order; never freed (process lifetime)
    std::unordered_map<std::string, std::size_t> index_;
};

template <class T>
class Class : public BasicClass {
public:
    using BasicClass::BasicClass;
    pond::Ref* create() const override { return T::create(); }
    pond::Node* asNode(pond::Ref* object) const override {
        if constexpr (std::is_base_of_v<pond::Node, T>)
            return static_cast<T*>(object);
        else
            return nullptr;
    }
    pond::Component* asComponent(pond::Ref* object) const override {
        if constexpr (std::is_base_of_v<pond::Component, T>)
            return static_cast<T*>(object);
        else
            return nullptr;
    }
};

// Every class a scene document can name, registered on first use.
class Database {
public:
    static Database* instance();
    void addClass(BasicClass* descriptor);
    const BasicClass* resolveClass(std::string_view name) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    Database() = default;
    std::unordered_map<std::string, BasicClass*, NameHash, std::equal_to<>> classes_;
};

// Helpers for the registration tables.
// A plain setter of T, possibly inherited from its base C.
template <class T, class C, class A>
Property* property(const char* name, void (C::*setter)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    return new Property{name, std::make_unique<Setter<C, A>>(setter)};
}

template <class T>
Property* custom(const char* name, std::function<void(T*, const rapidjson::Value&)> apply) {
    return new Property{name, std::make_unique<CustomSetter>(
                                  [apply](pond::Ref* target, const rapidjson::Value& value) {
                                      apply(static_cast<T*>(target), value);
                                  })};
}

// Registers T under `name` with its parent (by key) and own properties.
template <class T>
BasicClass* registerClass(Database& database, const char* name, const char* parent,
                          std::vector<Property*> properties = {}) {
    auto* descriptor = new Class<T>(name, parent ? database.resolveClass(parent) : nullptr);
    if (!properties.empty()) descriptor->addProperties(std::move(properties));
    database.addClass(descriptor);
    return descriptor;
}

} // namespace reflect
