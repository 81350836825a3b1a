#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Strings {

// A malformed composite format, an invalid format specifier, or text that is not a number.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that is a number, but one outside the range of the requested type.
class OverflowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine::Strings
