/*
 * Converts between HTML colour text and Color in both directions. Parsing turns hex digits or a
 * table entry into one packed 0xRRGGBBAA word, which FromRgba splits into a Color32 and returns as
 * a Color. Formatting goes the other way, through Color32 to bytes and then to digits in Hex.
 */
#include "engine/math/HtmlColor.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/math/Color32.h"

namespace Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Folds only a to lower case, so b must already be lower case; with an upper-case letter in b it
// could not match.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != b[i]) {
            return false;
        }
    }
    return true;
}

// Values are packed as 0xRRGGBBAA. Names must be written in lower case for EqualsIgnoringCase to
// find them.
constexpr std::array<std::pair<std::string_view, uint32_t>, 22> kNamedColors{{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},    {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},  {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},   {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},   {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},   {"olive", 0x808000FF},  {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"magenta", 0xFF00FFFF},
}};

// Each cast keeps just the low 8 bits after the shift: 0xFFA500FF becomes 255, 165, 0, 255.
Color FromRgba(uint32_t rgba) {
    return Color32(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
                   static_cast<uint8_t>(rgba));
}

std::string Hex(const Color32& c, bool withAlpha) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (uint8_t channel : {c.r, c.g, c.b, c.a}) {
        out += kDigits[channel >> 4];
        out += kDigits[channel & 0xF];
    }
    if (!withAlpha) {
        // Alpha is written last, so cutting to six characters removes exactly its two digits.
        out.resize(6);
    }
    return out;
}

}  // namespace

bool ParseHtmlColor(std::string_view text, Color& color) {
    if (!text.empty() && text[0] == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return false;
        }
        uint32_t value = 0;
        for (char c : hex) {
            const int d = HexDigit(c);
            if (d < 0) {
                return false;
            }
            // Eight digits of 4 bits fill the 32-bit word exactly; the length check above keeps
            // earlier digits from being shifted out.
            value = (value << 4) | static_cast<uint32_t>(d);
        }
        // Six digits lack alpha, so they move up one byte and get 0xFF: "#FF8000" gives 0xFF8000,
        // then 0xFF8000FF, fully opaque.
        color = FromRgba(hex.size() == 6 ? (value << 8) | 0xFF : value);
        return true;
    }
    for (const auto& [name, rgba] : kNamedColors) {
        if (EqualsIgnoringCase(text, name)) {
            color = FromRgba(rgba);
            return true;
        }
    }
    return false;
}

std::string ToHtmlStringRGB(const Color& color) {
    return Hex(Color32(color), false);
}

std::string ToHtmlStringRGBA(const Color& color) {
    return Hex(Color32(color), true);
}

}  // namespace Engine
