#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/serial/ClassSchema.h"

namespace Engine::Serial {

struct Object;
struct Dictionary;

// A value of the runtime's enumeration type `typeName` (a full type name) with its 32-bit number.
struct EnumValue {
    std::string typeName;
    std::int32_t value = 0;

    bool operator==(const EnumValue&) const = default;
};

using BoolArray = std::vector<bool>;
using ObjectPtr = std::shared_ptr<const Object>;
using DictionaryPtr = std::shared_ptr<const Dictionary>;

// One value of an object graph. std::monostate is the null record.
using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, BoolArray,
                           EnumValue, ObjectPtr, DictionaryPtr>;

// An instance of a known class: one value per member of its schema, in schema order.
struct Object {
    const ClassSchema* schema = nullptr;
    std::vector<Value> members;
};

// The generic string-to-object dictionary; keys are unique and never null.
struct Dictionary {
    std::vector<std::pair<std::string, Value>> entries;
};

}  // namespace Engine::Serial
