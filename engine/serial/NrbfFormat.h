/*
 * Holds the one-byte tags and the exact class and member names that the stream is made of. The
 * enums have an 8-bit underlying type, so a tag read from the stream casts to one without loss,
 * and a byte that matches no enumerator must be caught by the code that switches on it. The reader
 * compares the names byte for byte, so a change of a single space makes it refuse existing
 * streams.
 */
#pragma once

#include <cstdint>
#include <string_view>

// Record and type tags of the MS-NRBF stream format, and the system class names of the generic dictionary, shared
// by the reader and the writer.
namespace Engine::Serial::Nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The values are stream bytes, so the gap at 4 must stay.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t { Single = 0 };

// Macros, because adjacent string literals join at compile time while string_view constants do
// not. They are undefined again below, so they do not leak into including files.
#define ENGINE_SERIAL_CORLIB "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
#define ENGINE_SERIAL_PAIR_ARGS "[[System.String, " ENGINE_SERIAL_CORLIB "],[System.Object, " ENGINE_SERIAL_CORLIB "]]"

inline constexpr std::string_view kDictionaryClass = "System.Collections.Generic.Dictionary`2" ENGINE_SERIAL_PAIR_ARGS;
inline constexpr std::string_view kComparerClass =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " ENGINE_SERIAL_CORLIB "]]";
inline constexpr std::string_view kPairClass = "System.Collections.Generic.KeyValuePair`2" ENGINE_SERIAL_PAIR_ARGS;
// The element class's name followed by brackets; both must change together.
inline constexpr std::string_view kPairArrayClass =
    "System.Collections.Generic.KeyValuePair`2" ENGINE_SERIAL_PAIR_ARGS "[]";

#undef ENGINE_SERIAL_PAIR_ARGS
#undef ENGINE_SERIAL_CORLIB

// Member names of the dictionary and of its pairs, in stream order.
inline constexpr std::string_view kVersion = "Version";
inline constexpr std::string_view kComparer = "Comparer";
inline constexpr std::string_view kHashSize = "HashSize";
inline constexpr std::string_view kKeyValuePairs = "KeyValuePairs";
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kValue = "value";
// The single Int32 member by which the reader recognises an enumeration value.
inline constexpr std::string_view kEnumMember = "value__";

}  // namespace Engine::Serial::Nrbf
