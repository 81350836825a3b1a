#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/ValueType.h"

namespace Engine {

class Asset;
class Component;
class GameObject;
class Object;

// A named, typed member of a registered type: a data member or a getter/setter pair.
class Field {
public:
    Field(std::string name, const ValueType& type) : name_(std::move(name)), type_(type) {}
    virtual ~Field() = default;

    const std::string& name() const { return name_; }
    const ValueType& type() const { return type_; }

    // `owner` points at an object of the type that declared the field.
    virtual void Read(const nlohmann::json& json, void* owner, ReadContext& context) const = 0;
    // Where the value lives inside the owner; null for a getter/setter pair.
    virtual void* Address(void* owner) const = 0;
    // Copies the value from one owner to another of the same type.
    virtual void Copy(const void* from, void* to) const = 0;

private:
    std::string name_;
    const ValueType& type_;
};

// A public operation that authored callback bindings can call: no argument or one.
class Method {
public:
    Method(std::string name, const ValueType* argument) : name_(std::move(name)), argument_(argument) {}
    virtual ~Method() = default;

    const std::string& name() const { return name_; }
    // The argument's type, or null for an operation without argument.
    const ValueType* argument() const { return argument_; }

    // `owner` points at an object of the type that declared the operation; `argument` at a value of the argument's
    // type (ignored without argument).
    virtual void Invoke(void* owner, const void* argument) const = 0;

private:
    std::string name_;
    const ValueType* argument_;
};

enum class TypeKind {
    Class,   // an object type: assets, components, scene objects
    Record,  // a plain value with fields, embedded in its owner
    Enum,
    Value,  // a value type with its own reader
};

// What the registry knows about one C++ type.
class TypeInfo {
public:
    using ValueReader = std::function<bool(const nlohmann::json& json, void* value, std::string& reason)>;
    // A named rule the authored values of an instance must keep; false with the reason when they break it.
    struct Check {
        std::string name;
        std::function<bool(const void* instance, std::string& reason)> rule;
    };

    TypeInfo(std::string name, TypeKind kind, const std::type_info& type)
        : name_(std::move(name)), kind_(kind), type_(type) {}

    const std::string& name() const { return name_; }
    TypeKind kind() const { return kind_; }
    const std::type_info& type() const { return type_; }
    const TypeInfo* base() const { return base_; }

    // True for this type and every type derived from it.
    bool IsA(const TypeInfo& ancestor) const;

    // Fields of the type and its bases, bases first.
    std::vector<const Field*> AllFields() const;
    // The field by name, searched from this type towards its bases; `declaring` receives the declaring type.
    const Field* FindField(std::string_view name, const TypeInfo** declaring = nullptr) const;
    const Method* FindMethod(std::string_view name, const TypeInfo** declaring = nullptr) const;
    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }
    const std::vector<std::unique_ptr<Method>>& methods() const { return methods_; }

    // Converts a pointer to this type into a pointer to `ancestor` (this type or one of its bases).
    void* Upcast(void* pointer, const TypeInfo& ancestor) const;
    // The object as a pointer to this type, or null when it is not one (class types only).
    void* FromObject(Object* object) const { return fromObject_ ? fromObject_(object) : nullptr; }

    // A new asset of this type; null unless the type is a concrete, default-constructible asset.
    std::unique_ptr<Asset> CreateAsset() const;
    // Adds a component of this type to the object; null unless the type is a concrete component.
    Component* AddComponent(GameObject& object) const;
    bool CanCreate() const { return createAsset_ || addComponent_; }

    // Enum values in registration order.
    const std::vector<std::pair<std::string, int64_t>>& enumValues() const { return enumValues_; }
    const ValueReader& valueReader() const { return valueReader_; }
    // The rules of this type alone (not of its bases), in registration order.
    const std::vector<Check>& checks() const { return checks_; }

private:
    friend class Registry;
    template <class T>
    friend class TypeBuilder;

    std::string name_;
    TypeKind kind_;
    const std::type_info& type_;
    const TypeInfo* base_ = nullptr;
    void* (*toBase_)(void*) = nullptr;
    void* (*fromObject_)(Object*) = nullptr;
    std::unique_ptr<Asset> (*createAsset_)() = nullptr;
    Component* (*addComponent_)(GameObject&) = nullptr;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::unique_ptr<Method>> methods_;
    std::vector<std::pair<std::string, int64_t>> enumValues_;
    ValueReader valueReader_;
    std::vector<Check> checks_;
};

}  // namespace Engine
