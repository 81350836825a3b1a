/*
 * Tests and combines flags by converting them to unsigned numbers and back; results are returned
 * and the arguments stay unchanged.
 */
#pragma once

#include <cstdint>
#include <type_traits>

namespace Kelvane::Utils {

// Bit operations on flag enumerations over 32-bit numbers.
class EnumerationExtensions {
public:
    // All bits of `value` are set in `type`.
    template <class E>
    requires std::is_enum_v<E>
    static bool Has(E type, E value) { return (Bits(type) & Bits(value)) == Bits(value); }
    // Exact equality, unlike Has: binary 011 has 001 but is not 001.
    template <class E>
    requires std::is_enum_v<E>
    static bool Is(E type, E value) { return type == value; }
    template <class E>
    requires std::is_enum_v<E>
    static E Add(E type, E value) { return static_cast<E>(Bits(type) | Bits(value)); }
    // Bits that were not set are ignored: binary 0110 without 0011 leaves 0100.
    template <class E>
    requires std::is_enum_v<E>
    static E Remove(E type, E value) { return static_cast<E>(Bits(type) & ~Bits(value)); }

private:
    template <class E>
    static uint32_t Bits(E value) {
        // A wider enumeration would lose its upper bits in the cast, so it is rejected at compile
        // time.
        static_assert(sizeof(E) <= sizeof(uint32_t), "flag enumerations over 32-bit numbers");
        return static_cast<uint32_t>(value);
    }
};

}  // namespace Kelvane::Utils
