#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Kelvane::DataType {

// The number type of currencies, costs and rewards: one double with plain double arithmetic, shown as short text
// with a thousands suffix ("1.5k", "12m", "3aa").
struct ShortDouble {
    // A suffix and the power of ten it stands for.
    struct Unit {
        std::int32_t exponent = 0;
        std::string name;
    };
    using UnitFinder = Unit (*)(double value);

    // The suffix table in force from the start: "", k, m, b, t, then aa..az, bb..bz, cc..cz, dd..dz, ee..eu.
    struct Unit0 {
        static const std::vector<Unit>& Units();
        static const Unit& Zero();
        static const Unit& Infinity();
        static Unit Find(double value);
    };
    // "", K, M, B, T, then "e15" .. "e313" for every power from 15 on.
    struct Unit1 {
        static const std::vector<Unit>& Units();
        static const Unit& Zero();
        static const Unit& Infinity();
        static Unit Find(double value);
    };
    // Named steps of a thousand up to "Ce" (1e66).
    struct Unit2 {
        static const std::vector<std::string>& Signs();
        static const std::vector<Unit>& Units();
        static const Unit& Zero();
        static const Unit& Infinity();
        static Unit Find(double value);
    };

    double value = 0.0;

    constexpr ShortDouble() = default;
    constexpr ShortDouble(double v) : value(v) {}  // NOLINT: converts implicitly, as a plain number does
    constexpr operator double() const { return value; }
    constexpr double Value() const { return value; }

    template <class T>
    static constexpr bool kNumber = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

    friend constexpr ShortDouble operator+(ShortDouble a, ShortDouble b) { return a.value + b.value; }
    friend constexpr ShortDouble operator-(ShortDouble a, ShortDouble b) { return a.value - b.value; }
    friend constexpr ShortDouble operator*(ShortDouble a, ShortDouble b) { return a.value * b.value; }
    friend constexpr ShortDouble operator/(ShortDouble a, ShortDouble b) { return a.value / b.value; }
    friend constexpr bool operator<(ShortDouble a, ShortDouble b) { return a.value < b.value; }
    friend constexpr bool operator<=(ShortDouble a, ShortDouble b) { return a.value <= b.value; }
    friend constexpr bool operator>(ShortDouble a, ShortDouble b) { return a.value > b.value; }
    friend constexpr bool operator>=(ShortDouble a, ShortDouble b) { return a.value >= b.value; }
    // Mixed with a plain number, the number converts to ShortDouble (this also keeps the calls unambiguous).
    template <class T>
    requires kNumber<T>
    friend constexpr ShortDouble operator+(ShortDouble a, T b) { return a + ShortDouble(static_cast<double>(b)); }
    template <class T>
    requires kNumber<T>
    friend constexpr ShortDouble operator+(T a, ShortDouble b) { return ShortDouble(static_cast<double>(a)) + b; }
    template <class T>
    requires kNumber<T>
    friend constexpr ShortDouble operator-(ShortDouble a, T b) { return a - ShortDouble(static_cast<double>(b)); }
    template <class T>
    requires kNumber<T>
    friend constexpr ShortDouble operator-(T a, ShortDouble b) { return ShortDouble(static_cast<double>(a)) - b; }
    template <class T>
    requires kNumber<T>
    friend constexpr ShortDouble operator*(ShortDouble a, T b) { return a * ShortDouble(static_cast<double>(b)); }
    template <class T>
    requires kNumber<T>
    friend constexpr ShortDouble operator*(T a, ShortDouble b) { return ShortDouble(static_cast<double>(a)) * b; }
    template <class T>
    requires kNumber<T>
    friend constexpr ShortDouble operator/(ShortDouble a, T b) { return a / ShortDouble(static_cast<double>(b)); }
    template <class T>
    requires kNumber<T>
    friend constexpr ShortDouble operator/(T a, ShortDouble b) { return ShortDouble(static_cast<double>(a)) / b; }
    template <class T>
    requires kNumber<T>
    friend constexpr bool operator<(ShortDouble a, T b) { return a.value < static_cast<double>(b); }
    template <class T>
    requires kNumber<T>
    friend constexpr bool operator<(T a, ShortDouble b) { return static_cast<double>(a) < b.value; }
    template <class T>
    requires kNumber<T>
    friend constexpr bool operator<=(ShortDouble a, T b) { return a.value <= static_cast<double>(b); }
    template <class T>
    requires kNumber<T>
    friend constexpr bool operator<=(T a, ShortDouble b) { return static_cast<double>(a) <= b.value; }
    template <class T>
    requires kNumber<T>
    friend constexpr bool operator>(ShortDouble a, T b) { return a.value > static_cast<double>(b); }
    template <class T>
    requires kNumber<T>
    friend constexpr bool operator>(T a, ShortDouble b) { return static_cast<double>(a) > b.value; }
    template <class T>
    requires kNumber<T>
    friend constexpr bool operator>=(ShortDouble a, T b) { return a.value >= static_cast<double>(b); }
    template <class T>
    requires kNumber<T>
    friend constexpr bool operator>=(T a, ShortDouble b) { return static_cast<double>(a) >= b.value; }
    ShortDouble& operator+=(ShortDouble other) { return *this = *this + other; }
    ShortDouble& operator-=(ShortDouble other) { return *this = *this - other; }
    ShortDouble& operator*=(ShortDouble other) { return *this = *this * other; }
    ShortDouble& operator/=(ShortDouble other) { return *this = *this / other; }

    ShortDouble Floor() const;
    ShortDouble Ceiling() const;
    // Nearest integer, halves to even.
    ShortDouble Round() const;
    ShortDouble Pow(double p) const;
    static ShortDouble Max(ShortDouble a, ShortDouble b) { return a > b ? a : b; }
    static ShortDouble Min(ShortDouble a, ShortDouble b) { return a > b ? b : a; }
    static ShortDouble Clamp(ShortDouble value, ShortDouble min, ShortDouble max);

    float AsFloat() const { return static_cast<float>(value); }
    // Truncated toward zero; out-of-range values and infinities saturate, NaN gives 0.
    std::int32_t AsInt() const;
    bool AsBool(float eps) const { return value > static_cast<double>(eps); }
    bool True() const { return AsBool(0.3f); }

    // The total order of doubles: -1, 0 or 1, NaN below every number and equal to NaN.
    int CompareTo(ShortDouble other) const;
    // Equal doubles, NaN equal to NaN.
    bool Equals(ShortDouble other) const;
    // Equal values hash alike (0 and -0, every NaN).
    int GetHashCode() const;

    // The number divided by its unit's power of ten, formatted with "0.#", and the unit's name.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    // "Infinity or NaN" for a value that is not finite, whatever the unit.
    std::string ToString(const Unit& unit, std::string_view format) const;

    static Unit FindUnit(double value);
    // 1: Unit1's lookup, 0: Unit0's, anything else: Unit2's.
    static void SetUnit(int u);
};

// Composite formatting hook: "{0:0.#}" formats like ToString("0.#"); without a format the number takes the
// general format.
std::string FormatValue(const ShortDouble& value, std::string_view format);

}  // namespace Kelvane::DataType
