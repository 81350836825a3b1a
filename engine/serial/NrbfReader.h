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
// number). Every other class name, record kind, or a length, count, depth or reference that does not fit the
// stream fails with NrbfError. No object is ever created from a name found in the stream.
class NrbfReader {
public:
    // `classes` must outlive the reader and every value it returns (objects point at their schema).
    explicit NrbfReader(std::span<const ClassSchema* const> classes);

    // The root value: an object, a dictionary, a string, a bool array or an enumeration value.
    Value Read(std::span<const std::uint8_t> bytes) const;

private:
    std::unordered_map<std::string_view, const ClassSchema*> classes_;
};

}  // namespace Engine::Serial
