#pragma once

#include <string>

#include "engine/core/OrderedDictionary.h"

namespace Kelvane::Utils {

class DictionaryExtension {
public:
    // The pairs in order as "[key, value]" joined with ", "; the empty text for no dictionary.
    static std::string ToString(const Engine::OrderedDictionary* dict) {
        return dict ? dict->ToString() : std::string();
    }
};

}  // namespace Kelvane::Utils
