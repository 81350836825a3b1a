#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Value.h"

namespace Engine::Serial {

// Writes an object graph as an MS-NRBF stream that the .NET binary formatter reads. Classes of the graph are
// recorded in one library named `libraryName` (an assembly name such as "Game, Version=0.0.0.0, Culture=neutral,
// PublicKeyToken=null"); objects are written inline, each class's metadata once.
class NrbfWriter {
public:
    explicit NrbfWriter(std::string libraryName);

    // Throws NrbfError for a graph the format cannot carry: a member value that does not fit the member's type,
    // a dictionary outside a dictionary member, a repeated dictionary key, nesting beyond kMaxNesting (which is
    // also what a cycle runs into).
    std::vector<std::uint8_t> Write(const Object& root) const;

private:
    std::string libraryName_;
};

}  // namespace Engine::Serial
