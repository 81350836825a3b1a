#pragma once

#include <string>
#include <vector>

namespace Engine::Serial {

// What a member of a known class holds. Primitive kinds are stored inline; String, Object and Dictionary members
// hold a record of their own.
enum class MemberType {
    Boolean,
    Int32,
    Int64,
    Single,
    Double,
    String,      // a string or null
    Object,      // any value the format carries (boxed primitive, string, bool array, enum value, known class, null)
    Dictionary,  // the runtime's generic string-to-object dictionary
};

struct MemberSchema {
    std::string name;
    MemberType type;
};

// A class the reader accepts and the writer can write: its full name and its members in stream order.
struct ClassSchema {
    std::string name;
    std::vector<MemberSchema> members;
};

// Deepest nesting of objects and dictionaries the reader accepts and the writer produces (the root object is 1).
inline constexpr int kMaxNesting = 64;

}  // namespace Engine::Serial
