#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serial/Value.h"

namespace Engine::Serial {

// Reads an MS-NRBF stream as written by the .NET binary formatter or by NrbfWriter. The reader is closed: it
// accepts the record kinds an object graph of known classes needs, the runtime's generic string-to-object
// dictionary, and enumeration values (a class with the single Int32 member "value__", kept as type name and
// number). An object referenced again is the same value again; one that holds itself is refused. Text must be well
// formed UTF-8. Every other class name, record kind, or a length, count, depth or reference that does not fit the
// stream fails with NrbfError. No object is ever created from a name found in the stream.
class NrbfReader {
public:
    // `classes` must outlive the reader and every value it returns (objects point at their schema).
    explicit NrbfReader(std::span<const ClassSchema* const> classes);

    // The root value: an object, a dictionary, a string, a bool array or an enumeration value. The stream ends at its
    // end record, as the runtime reads it; `end`, when given, receives that offset (bytes after it are not read).
    Value Read(std::span<const std::uint8_t> bytes, std::size_t* end = nullptr) const;

private:
    std::unordered_map<std::string_view, const ClassSchema*> classes_;
};

}  // namespace Engine::Serial
