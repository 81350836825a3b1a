/*
 * Implements rounding, ordering, hashing and short text for a number held as one double. To make
 * text, a finder takes the value's power of ten, picks a unit from its table, and ToString divides
 * by that unit's power and appends its name. The finder in force is one setting for the whole
 * program: SetUnit changes how later texts look, never the stored numbers. The tables are built on
 * first use and stay unchanged afterwards.
 */
#include "framework/types/ShortDouble.h"

#include <bit>
#include <cmath>
#include <limits>

#include "engine/text/Format.h"

namespace Kelvane::DataType {

namespace {

// Shared by every ShortDouble and read by FindUnit at each call, so text made before a SetUnit
// call may carry a different suffix from text made after it.
ShortDouble::UnitFinder finder = &ShortDouble::Unit0::Find;

// n = floor(log10(|value|)); false for zero, infinities and NaN, which take the Zero unit.
bool Magnitude(double value, int& n) {
    if (value == 0.0 || !std::isfinite(value)) {
        return false;
    }
    n = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    return true;
}

// The lookup shared by Unit0 and Unit2: steps of three powers of ten, truncated toward zero.
ShortDouble::Unit FindInSteps(double value, const std::vector<ShortDouble::Unit>& units, const ShortDouble::Unit& zero,
                              const ShortDouble::Unit& infinity) {
    int n = 0;
    if (!Magnitude(value, n)) {
        return zero;
    }
    // Integer division drops the remainder: 1234567 has n = 6, so k = 6 and row 2, "m". For 0.05,
    // n = -2 truncates to 0 and takes row 0; from n = -3 down, k is negative and must not become
    // an index.
    const int k = n / 3 * 3;
    if (k < 0) {
        return zero;
    }
    const auto row = static_cast<std::size_t>(k / 3);
    return row < units.size() ? units[row] : infinity;
}

}  // namespace

const std::vector<ShortDouble::Unit>& ShortDouble::Unit0::Units() {
    static const std::vector<Unit> units = [] {
        std::vector<Unit> rows = {{0, ""}, {3, "k"}, {6, "m"}, {9, "b"}, {12, "t"}};
        // Pairs start with second equal to first, so "ba" never occurs after "az"; "bb" follows.
        // The row count gives the exponent before the row is added: "aa" is row 5 and stands for
        // 10^15.
        for (char first = 'a'; rows.size() < 120; ++first) {
            for (char second = first; second <= 'z' && rows.size() < 120; ++second) {
                rows.push_back({static_cast<std::int32_t>(rows.size() * 3), std::string{first, second}});
            }
        }
        return rows;
    }();
    return units;
}

const ShortDouble::Unit& ShortDouble::Unit0::Zero() {
    static const Unit unit{0, ""};
    return unit;
}

const ShortDouble::Unit& ShortDouble::Unit0::Infinity() {
    // Exponent 0 means ToString leaves the number undivided and only appends this name.
    static const Unit unit{0, "(VeryBIG)"};
    return unit;
}

ShortDouble::Unit ShortDouble::Unit0::Find(double value) {
    return FindInSteps(value, Units(), Zero(), Infinity());
}

const std::vector<ShortDouble::Unit>& ShortDouble::Unit1::Units() {
    static const std::vector<Unit> units = [] {
        std::vector<Unit> rows = {{0, ""}, {3, "K"}, {6, "M"}, {9, "B"}, {12, "T"}};
        // From here on there is one row per power of ten, not per three: row i stands for
        // 10^(i+10), so row 5 is "e15". Find relies on this offset of 10.
        for (std::int32_t i = 5; i < 304; ++i) {
            rows.push_back({i + 10, "e" + std::to_string(i + 10)});
        }
        return rows;
    }();
    return units;
}

const ShortDouble::Unit& ShortDouble::Unit1::Zero() {
    return Unit0::Zero();
}

const ShortDouble::Unit& ShortDouble::Unit1::Infinity() {
    return Unit0::Infinity();
}

ShortDouble::Unit ShortDouble::Unit1::Find(double value) {
    int n = 0;
    if (!Magnitude(value, n)) {
        return Zero();
    }
    const std::vector<Unit>& units = Units();
    if (n < 15) {
        const int k = n / 3 * 3;
        return k < 0 ? Zero() : units[static_cast<std::size_t>(k / 3)];
    }
    // The table has 304 rows, so n may go up to 308, which is also the largest power a double
    // reaches. For 2.5e16, n = 16 picks row 6, "e16", and the text is "2.5e16".
    return n < static_cast<int>(units.size()) + 5 ? units[static_cast<std::size_t>(n - 10)] : Infinity();
}

const std::vector<std::string>& ShortDouble::Unit2::Signs() {
    static const std::vector<std::string> signs = {"",  "k",  "m",  "b",  "t",  "q",  "Q",  "s",  "S",  "o",  "n", "d",
                                                   "u", "Du", "Tr", "Qu", "Qi", "Sx", "Sp", "Oc", "No", "Vi", "Ce"};
    return signs;
}

const std::vector<ShortDouble::Unit>& ShortDouble::Unit2::Units() {
    static const std::vector<Unit> units = [] {
        std::vector<Unit> rows;
        for (const std::string& sign : Signs()) {
            // A sign's place in the list sets its exponent, three per step, so inserting or
            // reordering signs changes what the later ones stand for.
            rows.push_back({static_cast<std::int32_t>(rows.size() * 3), sign});
        }
        return rows;
    }();
    return units;
}

const ShortDouble::Unit& ShortDouble::Unit2::Zero() {
    return Unit0::Zero();
}

const ShortDouble::Unit& ShortDouble::Unit2::Infinity() {
    return Unit0::Infinity();
}

ShortDouble::Unit ShortDouble::Unit2::Find(double value) {
    return FindInSteps(value, Units(), Zero(), Infinity());
}

ShortDouble ShortDouble::Floor() const {
    return std::floor(value);
}

ShortDouble ShortDouble::Ceiling() const {
    return std::ceil(value);
}

ShortDouble ShortDouble::Round() const {
    const double nearest = std::round(value);  // halves away from zero
    // An exact half is rounded again at half scale to reach the even neighbour: 2.5 gives 2 *
    // round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        return 2.0 * std::round(value / 2.0);
    }
    return nearest;
}

ShortDouble ShortDouble::Pow(double p) const {
    return std::pow(value, p);
}

ShortDouble ShortDouble::Clamp(ShortDouble value, ShortDouble min, ShortDouble max) {
    // NaN fails both comparisons and comes back unchanged.
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

std::int32_t ShortDouble::AsInt() const {
    // NaN would slip past both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

int ShortDouble::CompareTo(ShortDouble other) const {
    if (value < other.value) {
        return -1;
    }
    if (value > other.value) {
        return 1;
    }
    if (value == other.value) {
        return 0;
    }
    // All three comparisons failed, so at least one side is NaN. If it is not this one, it is the
    // other, and this value ranks above it.
    if (std::isnan(value)) {
        return std::isnan(other.value) ? 0 : -1;
    }
    return 1;
}

bool ShortDouble::Equals(ShortDouble other) const {
    return value == other.value || (std::isnan(value) && std::isnan(other.value));
}

int ShortDouble::GetHashCode() const {
    // 0.0 and -0.0 compare equal but differ in their sign bit, so both must leave before the bits
    // are hashed.
    if (value == 0.0) {
        return 0;
    }
    // NaN has many bit patterns while Equals treats them as one value, so a single pattern stands
    // for them all.
    const double canonical = std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : value;
    const auto bits = std::bit_cast<std::uint64_t>(canonical);
    // Folds the upper half into the lower so both count: 1.0 has only upper bits set and still
    // hashes to 0x3FF00000.
    return static_cast<int>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

std::string ShortDouble::ToString() const {
    return ToString(FindUnit(value), "0.#");
}

std::string ShortDouble::ToString(std::string_view format) const {
    return ToString(FindUnit(value), format);
}

std::string ShortDouble::ToString(const Unit& unit, std::string_view format) const {
    if (!std::isfinite(value)) {
        return "Infinity or NaN";
    }
    // 1500 with the unit "k" is divided by 10^3 and becomes "1.5k". The unit is the caller's
    // choice here and need not match the value's size.
    return Engine::Strings::ToString(value / std::pow(10.0, unit.exponent), format) + unit.name;
}

ShortDouble::Unit ShortDouble::FindUnit(double value) {
    return finder(value);
}

void ShortDouble::SetUnit(int u) {
    if (u == 1) {
        finder = &Unit1::Find;
    } else if (u == 0) {
        finder = &Unit0::Find;
    } else {
        finder = &Unit2::Find;
    }
}

std::string FormatValue(const ShortDouble& value, std::string_view format) {
    return value.ToString(format);
}

}  // namespace Kelvane::DataType
