#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/storage/InvalidCastError.h"
#include "framework/storage/Value.h"

namespace Kelvane::DataStorage {

namespace Detail {

// The general conversion between built-in scalar kinds (bool, int, long, float, double, string, enumeration
// value): integers narrow only when they fit, floating values round to the nearest integer with halves to even,
// numbers are true when not zero, strings are parsed. Other kinds fail with InvalidCastError.
bool ToBoolean(const Value& input);
std::int32_t ToInt32(const Value& input);
std::int64_t ToInt64(const Value& input);
float ToSingle(const Value& input);
double ToDouble(const Value& input);
std::string ToText(const Value& input);

// The type of a stored value as the messages name it ("int", "ShortDouble", the enumeration's type name).
std::string KindName(const Value& value);
[[noreturn]] void InvalidCast(const Value& input, std::string_view target);

}  // namespace Detail

// A stored value converted to T: unchanged when it holds a T; through the general conversion for scalar T (and
// for enumerations, which take any 32-bit number); an invalid cast for any other pair. The engine's 3-D vector
// and SVector3 read as each other. Null reads as an empty string, an empty array or a null node, and fails for
// every other type.
template <class T>
T ConvertValue(const Value& input) {
    if constexpr (std::is_same_v<T, Value>) {
        return input;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(Detail::ToInt32(input));
    } else if constexpr (std::is_same_v<T, bool>) {
        return Detail::ToBoolean(input);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return Detail::ToInt32(input);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return Detail::ToInt64(input);
    } else if constexpr (std::is_same_v<T, float>) {
        return Detail::ToSingle(input);
    } else if constexpr (std::is_same_v<T, double>) {
        return Detail::ToDouble(input);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Detail::ToText(input);
    } else {
        if (const T* value = std::get_if<T>(&input)) {
            return *value;
        }
        if constexpr (std::is_same_v<T, Engine::Vector3>) {
            if (const auto* twin = std::get_if<DataType::SVector3>(&input)) {
                return *twin;
            }
        } else if constexpr (std::is_same_v<T, DataType::SVector3>) {
            if (const auto* vector = std::get_if<Engine::Vector3>(&input)) {
                return DataType::SVector3(*vector);
            }
        } else if constexpr (std::is_same_v<T, std::vector<bool>> || std::is_same_v<T, PersistentDataPtr>) {
            if (std::holds_alternative<std::monostate>(input)) {
                return T{};
            }
        }
        Detail::InvalidCast(input, Detail::KindName(Value(std::in_place_type<T>)));
    }
}

}  // namespace Kelvane::DataStorage
