#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/ReadContext.h"

namespace Engine {

class CloneMap;
class Registry;

// The run-time description of a C++ value type that content can hold: how to name it in error texts, how to read it
// from JSON, how to re-point the object references it holds after a template was copied, and how to make an empty
// value of it (for the constants of callback bindings).
struct ValueType {
    const std::type_info& type;
    std::string (*describe)(const Registry&);
    // Reads into `value` (a pointer to the type); on failure records an error and leaves the value as it was.
    void (*read)(const nlohmann::json& json, void* value, ReadContext& context);
    // Null when the type cannot hold references to scene objects.
    void (*remap)(void* value, const CloneMap& map, const Registry& registry);
    // Null when the type has no default value.
    std::shared_ptr<void> (*make)();
};

// Readable text for a C++ type name.
std::string Demangle(const std::type_info& type);

// How each kind of value is read. The general case covers types the registry knows: records, enums and values with
// their own reader. Specialisations cover the built-in kinds; headers of other kinds (references, callback lists, math
// types) add their own.
template <class T, class Enable = void>
struct ValueTraits;

namespace Reflect {
// Reading of registered types, implemented by the registry.
std::string DescribeRegistered(const Registry& registry, const std::type_info& type);
void ReadRegistered(const nlohmann::json& json, void* value, const std::type_info& type, ReadContext& context);
void RemapRegistered(void* value, const std::type_info& type, const CloneMap& map, const Registry& registry);
bool ReadEnum(const nlohmann::json& json, const std::type_info& type, int64_t& number, ReadContext& context);
}  // namespace Reflect

// A registered record, enum or custom value.
template <class T, class Enable>
struct ValueTraits {
    static constexpr bool kHasReferences = !std::is_enum_v<T>;
    static std::string Describe(const Registry& registry) { return Reflect::DescribeRegistered(registry, typeid(T)); }
    static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
        if constexpr (std::is_enum_v<T>) {
            int64_t number = 0;
            if (Reflect::ReadEnum(json, typeid(T), number, context))
                value = static_cast<T>(number);
        } else {
            Reflect::ReadRegistered(json, &value, typeid(T), context);
        }
    }
    static void Remap(T& value, const CloneMap& map, const Registry& registry) {
        if constexpr (!std::is_enum_v<T>)
            Reflect::RemapRegistered(&value, typeid(T), map, registry);
    }
};

template <>
struct ValueTraits<bool> {
    static constexpr bool kHasReferences = false;
    static std::string Describe(const Registry&) { return "bool"; }
    static void Read(const nlohmann::json& json, bool& value, ReadContext& context);
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kHasReferences = false;
    static std::string Describe(const Registry&) {
        return std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
    }
    static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
        if (json.is_number_unsigned()) {
            const auto number = json.get<uint64_t>();
            if (number <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                value = static_cast<T>(number);
                return;
            }
        } else if (json.is_number_integer()) {
            const auto number = json.get<int64_t>();
            if (number >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                (number < 0 || static_cast<uint64_t>(number) <= static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
                value = static_cast<T>(number);
                return;
            }
        } else {
            context.Error("expected an integer, found " + (json.is_number() ? json.dump() : DescribeJson(json)));
            return;
        }
        context.Error("integer " + json.dump() + " is out of range for " + Describe(context.registry()));
    }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool kHasReferences = false;
    static std::string Describe(const Registry&) { return sizeof(T) == sizeof(float) ? "float" : "double"; }
    static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
        if (!json.is_number()) {
            context.Error("expected a number, found " + DescribeJson(json));
            return;
        }
        value = json.get<T>();
    }
};

template <>
struct ValueTraits<std::string> {
    static constexpr bool kHasReferences = false;
    static std::string Describe(const Registry&) { return "string"; }
    static void Read(const nlohmann::json& json, std::string& value, ReadContext& context);
};

template <class T>
struct ValueTraits<std::vector<T>> {
    static constexpr bool kHasReferences = ValueTraits<T>::kHasReferences;
    static std::string Describe(const Registry& registry) { return "list of " + ValueTraits<T>::Describe(registry); }
    static void Read(const nlohmann::json& json, std::vector<T>& value, ReadContext& context) {
        if (!json.is_array()) {
            context.Error("expected an array, found " + DescribeJson(json));
            return;
        }
        std::vector<T> items;
        items.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            ReadContext::Scope scope(context, i);
            T item{};
            ValueTraits<T>::Read(json[i], item, context);
            items.push_back(std::move(item));
        }
        value = std::move(items);
    }
    static void Remap(std::vector<T>& value, const CloneMap& map, const Registry& registry) {
        if constexpr (ValueTraits<T>::kHasReferences) {
            for (auto& item : value)
                ValueTraits<T>::Remap(item, map, registry);
        }
    }
};

// The description of T, one static instance per type.
template <class T>
const ValueType& ValueTypeOf() {
    using Traits = ValueTraits<T>;
    static const ValueType type{
        typeid(T),
        [](const Registry& registry) { return Traits::Describe(registry); },
        [](const nlohmann::json& json, void* value, ReadContext& context) {
            Traits::Read(json, *static_cast<T*>(value), context);
        },
        Traits::kHasReferences
            ? +[](void* value, const CloneMap& map, const Registry& registry) {
                  if constexpr (Traits::kHasReferences) Traits::Remap(*static_cast<T*>(value), map, registry);
              }
            : nullptr,
        std::is_default_constructible_v<T> ? +[]() -> std::shared_ptr<void> {
            if constexpr (std::is_default_constructible_v<T>) {
                return std::make_shared<T>();
            } else {
                return nullptr;
            }
        }
                                           : nullptr,
    };
    return type;
}

}  // namespace Engine
