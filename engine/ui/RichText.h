#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// The look of one stretch of text.
struct TextStyle {
    Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    bool bold = false;
    float size = 14.0f;
};

enum class TextElementKind { Character, Sprite, LineBreak };

// One character, inline sprite or line break of a text, with the style in force where it stands.
struct TextElement {
    TextElementKind kind = TextElementKind::Character;
    char32_t codepoint = 0;
    int spriteIndex = -1;
    TextStyle style;
};

// Splits UTF-8 text into elements. With `richText` the tags <color=name>, <color=#RRGGBB>, <color=#RRGGBBAA>, <b>,
// <size=N> (each closed by its </...> form), <sprite=N> and <br> are read as markup; any other text between angle
// brackets, and a closing tag with nothing open, stay literal. '\n' is a line break in both modes; invalid UTF-8
// bytes read as U+FFFD.
std::vector<TextElement> ParseRichText(std::string_view text, const TextStyle& base, bool richText);

}  // namespace Engine
