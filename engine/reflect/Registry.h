#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/reflect/MathTraits.h"
#include "engine/reflect/ReferenceTraits.h"
#include "engine/reflect/StringMap.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueType.h"

namespace Engine {

class CloneMap;

template <class T>
class TypeBuilder;

// The types that content can name: classes (assets, components) with their base, factory, fields and callable
// operations; records; enums; values with their own reader. Each library registers its types through one explicit
// function (RegisterTypes). Registering a type again under the same name updates it, so those functions may run more
// than once; one name for two types, or two names for one type, is a programming error (std::logic_error).
class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The registry the content loader, the template copier and the scene manager use.
    static Registry& Instance();

    // An object type. `Base`, when given, must be registered already.
    template <class T, class Base = void>
    TypeBuilder<T> Class(std::string name);
    // A plain value type read from a JSON object of its fields.
    template <class T>
    TypeBuilder<T> Record(std::string name);
    template <class E>
    Registry& Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values);
    // A value type with its own reader; the reader returns false with a reason when the JSON does not fit.
    template <class T>
    Registry& Value(std::string name, std::function<bool(const nlohmann::json&, T&, std::string&)> reader);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;

    // Names a type of the developer tools. Every build knows these names, also one that leaves the tools out, so that
    // content using such a type outside developer-only content is refused with a clear reason.
    void DeclareDeveloperType(std::string name) { developerTypes_.emplace(std::move(name), true); }
    bool IsDeveloperType(std::string_view name) const { return developerTypes_.count(name) != 0; }
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    // The registered type of an object's dynamic type; null when it is not registered.
    const TypeInfo* TypeOf(const Object& object) const { return Find(typeid(object)); }

    // Reads every member of a JSON object into the instance (a pointer to `type`), reporting unknown members.
    // Members whose key starts with '$' belong to the file format and are skipped. Then the rules of the type and
    // its bases are tested on the instance; each one broken is reported.
    void ReadFields(const TypeInfo& type, const nlohmann::json& json, void* instance, ReadContext& context) const;
    // Re-points the references held in the instance's fields through the clone map.
    void RemapFields(const TypeInfo& type, void* instance, const CloneMap& map) const;
    // Copies every registered field from one instance to another.
    void CopyFields(const TypeInfo& type, const void* from, void* to) const;

private:
    TypeInfo& Declare(std::string name, TypeKind kind, const std::type_info& type);

    StringMap<std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    StringMap<bool> developerTypes_;
};

namespace Reflect {

template <class T, class M>
class MemberField final : public Field {
public:
    MemberField(std::string name, M T::*member) : Field(std::move(name), ValueTypeOf<M>()), member_(member) {}
    void Read(const nlohmann::json& json, void* owner, ReadContext& context) const override {
        ValueTraits<M>::Read(json, static_cast<T*>(owner)->*member_, context);
    }
    void* Address(void* owner) const override { return &(static_cast<T*>(owner)->*member_); }
    void Copy(const void* from, void* to) const override {
        static_cast<T*>(to)->*member_ = static_cast<const T*>(from)->*member_;
    }

private:
    M T::*member_;
};

template <class T, class V, class Getter, class Setter>
class PropertyField final : public Field {
public:
    PropertyField(std::string name, Getter getter, Setter setter)
        : Field(std::move(name), ValueTypeOf<V>()), getter_(getter), setter_(setter) {}
    void Read(const nlohmann::json& json, void* owner, ReadContext& context) const override {
        T& object = *static_cast<T*>(owner);
        V value = (object.*getter_)();
        const size_t errors = context.errorCount();
        ValueTraits<V>::Read(json, value, context);
        if (context.errorCount() == errors)
            (object.*setter_)(value);
    }
    void* Address(void*) const override { return nullptr; }
    void Copy(const void* from, void* to) const override {
        (static_cast<T*>(to)->*setter_)((static_cast<const T*>(from)->*getter_)());
    }

private:
    Getter getter_;
    Setter setter_;
};

template <class T, class Fn, class A>
class MemberMethod final : public Method {
public:
    MemberMethod(std::string name, Fn function)
        : Method(std::move(name), std::is_void_v<A> ? nullptr : &ArgumentType()), function_(function) {}
    void Invoke(void* owner, const void* argument) const override {
        T& object = *static_cast<T*>(owner);
        if constexpr (std::is_void_v<A>) {
            (void)argument;
            (object.*function_)();
        } else {
            using D = std::decay_t<A>;
            D& value = *static_cast<D*>(const_cast<void*>(argument));
            if constexpr (std::is_rvalue_reference_v<A>) {
                (object.*function_)(std::move(value));
            } else {
                (object.*function_)(value);
            }
        }
    }

private:
    static const ValueType& ArgumentType() {
        if constexpr (std::is_void_v<A>) {
            return ValueTypeOf<int>();
        } else {
            return ValueTypeOf<std::decay_t<A>>();
        }
    }
    Fn function_;
};

}  // namespace Reflect

// Adds fields and operations to a registered type. Fields and operations are found by name; adding one again under
// the same name replaces it.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(Registry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must be a member of the type or of one of its bases");
        static_assert(!std::is_function_v<M>, "use Method for member functions");
        M T::*typed = member;
        Put(info_.fields_, std::make_unique<Reflect::MemberField<T, M>>(std::move(name), typed));
        return *this;
    }

    // A value reached through a getter and a setter.
    template <class C, class G, class S>
    TypeBuilder& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T>, "the property must belong to the type or to one of its bases");
        using V = std::decay_t<G>;
        static_assert(std::is_same_v<V, std::decay_t<S>>, "getter and setter must agree on the value type");
        using Getter = G (T::*)() const;
        using Setter = void (T::*)(S);
        Put(info_.fields_, std::make_unique<Reflect::PropertyField<T, V, Getter, Setter>>(
                               std::move(name), Getter(getter), Setter(setter)));
        return *this;
    }

    template <class C, class R>
    TypeBuilder& Method(std::string name, R (C::*function)()) {
        return AddMethod<void>(std::move(name), static_cast<R (T::*)()>(function));
    }
    template <class C, class R>
    TypeBuilder& Method(std::string name, R (C::*function)() const) {
        return AddMethod<void>(std::move(name), static_cast<R (T::*)() const>(function));
    }
    template <class C, class R, class A>
    TypeBuilder& Method(std::string name, R (C::*function)(A)) {
        return AddMethod<A>(std::move(name), static_cast<R (T::*)(A)>(function));
    }
    template <class C, class R, class A>
    TypeBuilder& Method(std::string name, R (C::*function)(A) const) {
        return AddMethod<A>(std::move(name), static_cast<R (T::*)(A) const>(function));
    }

    // A rule that the authored values must keep, tested after each read of an instance (content checks report
    // the reason of every instance that breaks it). Adding one again under the same name replaces it.
    TypeBuilder& Check(std::string name, std::function<bool(const T& instance, std::string& reason)> rule) {
        TypeInfo::Check check{std::move(name), [rule = std::move(rule)](const void* instance, std::string& reason) {
                                  return rule(*static_cast<const T*>(instance), reason);
                              }};
        for (auto& existing : info_.checks_) {
            if (existing.name == check.name) {
                existing = std::move(check);
                return *this;
            }
        }
        info_.checks_.push_back(std::move(check));
        return *this;
    }

    const TypeInfo& info() const { return info_; }
    Registry& registry() const { return registry_; }

private:
    template <class A, class Fn>
    TypeBuilder& AddMethod(std::string name, Fn function) {
        Put(info_.methods_, std::make_unique<Reflect::MemberMethod<T, Fn, A>>(std::move(name), function));
        return *this;
    }

    template <class Item, class Made>
    static void Put(std::vector<std::unique_ptr<Item>>& items, std::unique_ptr<Made> made) {
        std::unique_ptr<Item> item = std::move(made);
        for (auto& existing : items) {
            if (existing->name() == item->name()) {
                existing = std::move(item);
                return;
            }
        }
        items.push_back(std::move(item));
    }

    Registry& registry_;
    TypeInfo& info_;
};

template <class T, class Base>
TypeBuilder<T> Registry::Class(std::string name) {
    static_assert(std::is_class_v<T>, "classes only");
    TypeInfo& info = Declare(std::move(name), TypeKind::Class, typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "Base must be a base of T");
        const TypeInfo* base = Find(typeid(Base));
        if (!base)
            throw std::logic_error("register " + Demangle(typeid(Base)) + " before " + info.name());
        info.base_ = base;
        info.toBase_ = [](void* pointer) -> void* { return static_cast<Base*>(static_cast<T*>(pointer)); };
    }
    if constexpr (std::is_polymorphic_v<T>) {
        info.fromObject_ = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
    }
    if constexpr (std::is_base_of_v<Asset, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.createAsset_ = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
    }
    if constexpr (std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        info.addComponent_ = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    }
    return TypeBuilder<T>(*this, info);
}

template <class T>
TypeBuilder<T> Registry::Record(std::string name) {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "records are default-constructible, copyable values");
    return TypeBuilder<T>(*this, Declare(std::move(name), TypeKind::Record, typeid(T)));
}

template <class E>
Registry& Registry::Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>, "enums only");
    TypeInfo& info = Declare(std::move(name), TypeKind::Enum, typeid(E));
    info.enumValues_.clear();
    for (const auto& [valueName, value] : values)
        info.enumValues_.emplace_back(valueName, static_cast<int64_t>(value));
    return *this;
}

template <class T>
Registry& Registry::Value(std::string name, std::function<bool(const nlohmann::json&, T&, std::string&)> reader) {
    TypeInfo& info = Declare(std::move(name), TypeKind::Value, typeid(T));
    info.valueReader_ = [reader = std::move(reader)](const nlohmann::json& json, void* value, std::string& reason) {
        return reader(json, *static_cast<T*>(value), reason);
    };
    return *this;
}

}  // namespace Engine
