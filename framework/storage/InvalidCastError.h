#pragma once

#include <stdexcept>

namespace Kelvane::DataStorage {

// A stored value read as a type it does not convert to (a ShortDouble read as a double, an array as a number).
// Out-of-range numbers fail with Engine::Strings::OverflowError and unparsable text with Engine::Strings::FormatError.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Kelvane::DataStorage
