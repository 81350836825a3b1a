#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

inline constexpr std::size_t kValid = std::string_view::npos;

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (overlong forms, surrogates and
// code points above U+10FFFF are not well formed), or kValid.
std::size_t FirstInvalidByte(std::string_view text);

// The text with every ill-formed sequence replaced by U+FFFD, one replacement for each maximal subpart (the longest
// start of a well-formed sequence, or a single byte), as the Unicode standard recommends.
std::string ReplaceInvalid(std::string_view text);

}  // namespace Engine::Utf8
