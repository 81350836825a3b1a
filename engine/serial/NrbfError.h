#pragma once

#include <stdexcept>

namespace Engine::Serial {

// A stream that cannot be read, or a value graph that cannot be written.
class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine::Serial
