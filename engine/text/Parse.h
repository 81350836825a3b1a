#pragma once

// Invariant-culture parsing of numbers and booleans with .NET's default number styles:
// integers take surrounding white space and a leading sign; floating values also take a decimal
// point, an exponent, "," group separators in the integer part, and the texts "Infinity",
// "-Infinity" and "NaN". The TryParse forms return false where the Parse forms throw
// FormatError (not a number) or OverflowError (out of range).

#include <cstdint>
#include <string_view>

#include "engine/text/FormatError.h"

namespace Engine::Strings {

bool TryParseInt(std::string_view text, int& result);
bool TryParseInt64(std::string_view text, std::int64_t& result);
bool TryParseFloat(std::string_view text, float& result);
bool TryParseDouble(std::string_view text, double& result);
// "True" or "False" in any letter case, with surrounding white space.
bool TryParseBool(std::string_view text, bool& result);

int ParseInt(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
bool ParseBool(std::string_view text);

}  // namespace Engine::Strings
