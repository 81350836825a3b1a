#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Value.h"

namespace Engine::Serial {

// Writes an object graph as an MS-NRBF stream that the .NET binary formatter reads. Classes of the graph are
// recorded in one library named `libraryName` (an assembly name such as "Game, Version=0.0.0.0, Culture=neutral,
// PublicKeyToken=null"); each class's metadata is written once, and an object met again (the same pointer) is
// written once and referenced after that. Text that is not well formed UTF-8 is written with U+FFFD in place of
// each ill-formed sequence.
class NrbfWriter {
public:
    explicit NrbfWriter(std::string libraryName);

    // Throws NrbfError for a graph the format cannot carry: a member value that does not fit the member's type,
    // a dictionary outside a dictionary member, a repeated dictionary key, nesting beyond kMaxNesting along any
    // path, an object that holds itself.
    std::vector<std::uint8_t> Write(const Object& root) const;

private:
    std::string libraryName_;
};

}  // namespace Engine::Serial
