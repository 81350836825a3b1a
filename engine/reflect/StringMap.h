#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

// A hash map from text keys that looks up by string_view without building a string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

}  // namespace Engine
