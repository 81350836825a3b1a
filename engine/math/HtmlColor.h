#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Engine {

// Reads "#RRGGBB", "#RRGGBBAA" (hex digits in either case) or a colour name such as "red" or "grey".
// On success writes the colour and returns true; otherwise leaves color untouched and returns false.
bool ParseHtmlColor(std::string_view text, Color& color);
// "RRGGBB" / "RRGGBBAA" in upper-case hex, channels clamped and rounded to bytes; no leading '#'.
std::string ToHtmlStringRGB(const Color& color);
std::string ToHtmlStringRGBA(const Color& color);

}  // namespace Engine
