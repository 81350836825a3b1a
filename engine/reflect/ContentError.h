#pragma once

#include <string>

namespace Engine {

// One problem found in a content file: the file, the JSON pointer of the offending value inside it ("" for the whole
// document) and the reason.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string reason;

    // "file#/pointer: reason", or "file: reason" for the whole document.
    std::string ToString() const;
};

}  // namespace Engine
