#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Strings {

// The pieces between every occurrence of the separator, empty ones included: "a__b" gives "a", "", "b"
// and the empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);

// The pieces with the separator between each two.
std::string Join(std::span<const std::string> pieces, std::string_view separator);

// ASCII letters to upper case; every other byte (UTF-8 sequences included) is kept.
std::string ToUpper(std::string_view text);

}  // namespace Engine::Strings
