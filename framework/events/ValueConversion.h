#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/types/ShortDouble.h"

namespace Kelvane::Events {

// Numeric conversions between the payload kinds of convertible listeners: non-zero gives true, a fractional value
// rounds to the nearest integer with halves to even, and a big number converts through its double.
inline double ToDouble(int value) {
    return value;
}
inline double ToDouble(float value) {
    return value;
}
inline double ToDouble(const DataType::ShortDouble& value) {
    return value.value;
}

template <class T>
int ToInteger(const T& value) {
    if constexpr (std::is_same_v<T, int>) {
        return value;
    } else {
        const double rounded = std::nearbyint(ToDouble(value));  // the default rounding mode rounds halves to even
        if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())) {
            throw std::overflow_error("value is outside the range of an integer");
        }
        return static_cast<int>(rounded);
    }
}

template <class T>
float ToFloat(const T& value) {
    return static_cast<float>(ToDouble(value));
}

template <class T>
bool ToBoolean(const T& value) {
    return ToDouble(value) != 0.0;
}

template <class T>
DataType::ShortDouble ToShortDouble(const T& value) {
    return DataType::ShortDouble(ToDouble(value));
}

}  // namespace Kelvane::Events
