#pragma once

// Composite formatting and number-to-text conversion with invariant-culture .NET semantics:
// "{index[,alignment][:format]}" items, "{{" and "}}" escapes, the standard numeric formats
// D, F, N and G, and custom numeric formats built from 0 # . , and literal text.
//
// Doubles are first taken to 15 significant digits and floats to 7 (rounded from the exact
// binary value, halves away from zero); a format then rounds that digit string again, halves
// away from zero. A value that rounds to zero is written without a sign.
//
// Any other argument type formats itself through an ADL-found hook:
//     std::string FormatValue(const T& value, std::string_view format);
// where format is the text after the colon of the item (empty when there is none).

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/FormatError.h"

namespace Engine::Strings {

std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});
std::string ToString(bool value);

namespace Detail {

std::string FormatSigned(std::int64_t value, std::string_view format);
std::string FormatUnsigned(std::uint64_t value, std::string_view format);

template <class T>
concept IntegerNumber =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

}  // namespace Detail

template <Detail::IntegerNumber T>
std::string ToString(T value, std::string_view format = {}) {
    if constexpr (std::is_signed_v<T>) {
        return Detail::FormatSigned(value, format);
    } else {
        return Detail::FormatUnsigned(value, format);
    }
}

namespace Detail {

struct FormatArg {
    const void* value;
    void (*append)(std::string& out, const void* value, std::string_view format);
};

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class T>
void AppendArg(std::string& out, const void* pointer, std::string_view format) {
    const T& value = *static_cast<const T*>(pointer);
    if constexpr (std::is_same_v<T, bool>) {
        out += ToString(value);
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (IntegerNumber<T> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
        out += ToString(value, format);
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (value != nullptr) {
            out += value;
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else {
        out += FormatValue(value, format);
    }
}

}  // namespace Detail

// Fills the items of a composite format with the arguments; throws FormatError when the format
// is malformed or names an argument that is not there.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<Detail::FormatArg, sizeof...(Args)> list{
        Detail::FormatArg{static_cast<const void*>(&args), &Detail::AppendArg<Args>}...};
    return Detail::FormatArgs(format, list);
}

}  // namespace Engine::Strings
