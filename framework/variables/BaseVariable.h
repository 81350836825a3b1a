#pragma once

#include <string>
#include <type_traits>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/events/BaseEvent.h"
#include "framework/storage/GameData.h"
#include "framework/types/ShortDouble.h"

namespace Kelvane::Variables {

template <class TType>
class IVariable {
public:
    virtual ~IVariable() = default;
    virtual TType Value() const = 0;
    virtual void SetValue(const TType& value) = 0;
};

// Kinds of value the save store can hold.
template <class T>
inline constexpr bool kSavable =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, DataType::ShortDouble> || std::is_same_v<T, Engine::Vector2> ||
    std::is_same_v<T, Engine::Vector3> || std::is_same_v<T, Engine::Rect> || std::is_same_v<T, Engine::Bounds>;

// A shared value that is also a channel: a savable variable keeps its value in the save store under its id (every
// read and write goes to the store, in memory); an unsaved one in `runtimeValue`, reset to `initializeValue` when the
// asset loads. With `isRaiseEvent`, every set raises the new value, also when it did not change.
template <class TType>
class BaseVariable : public Events::BaseEvent<TType>, public IVariable<TType> {
public:
    TType initializeValue{};
    bool isSavable = false;
    bool isRaiseEvent = false;
    TType runtimeValue{};

    TType Value() const final {
        if constexpr (kSavable<TType>) {
            if (isSavable)
                return DataStorage::GameData::Get<TType>(this->id, initializeValue);
        }
        return runtimeValue;
    }

    void SetValue(const TType& value) final {
        if constexpr (kSavable<TType>) {
            if (isSavable) {
                DataStorage::GameData::Set<TType>(this->id, value);
            } else {
                runtimeValue = value;
            }
        } else {
            runtimeValue = value;
        }
        if (isRaiseEvent)
            this->Raise(value);
    }

    void OnAfterLoad() override { runtimeValue = initializeValue; }
};

}  // namespace Kelvane::Variables
