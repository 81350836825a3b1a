#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/serial/Value.h"
#include "framework/types/SVector2.h"
#include "framework/types/SVector3.h"
#include "framework/types/ShortDouble.h"

namespace Kelvane::DataStorage {

class PersistentData;
using PersistentDataPtr = std::shared_ptr<PersistentData>;

// A value of the runtime's enumeration type `typeName` with its 32-bit number.
using EnumValue = Engine::Serial::EnumValue;

// One stored value, recorded with its own type. std::monostate is null. Engine vectors, rectangles and bounds are
// written to the file through serialisable twins and read back as the engine types.
using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                           std::vector<bool>, EnumValue, DataType::ShortDouble, DataType::SVector2, DataType::SVector3,
                           Engine::Vector3, Engine::Rect, Engine::Bounds, PersistentDataPtr>;

// Enumerations kept in the store name their runtime type through an overload found next to them:
//     constexpr std::string_view SavedTypeName(MyEnum) { return "Kelvane.Module.MyEnum"; }
template <class T>
concept SavedEnum = std::is_enum_v<T> && requires(T value) {
    { SavedTypeName(value) } -> std::convertible_to<std::string_view>;
};

}  // namespace Kelvane::DataStorage
