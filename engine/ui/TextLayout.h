#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"

namespace Engine {

// Where a block of text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    float fontSize = 14.0f;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    // The rectangle the text is laid out in (y up); quads come out in the same space.
    Rect rect;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// One glyph to draw: the box of its coverage bitmap when rasterised at `fontSize` (times the canvas scale).
struct GlyphQuad {
    char32_t codepoint = 0;
    FontStyle style = FontStyle::Normal;
    float fontSize = 0.0f;
    Rect rect;
    Color color;
};

// One inline sprite (index into the text's sprite set), drawn untinted with the text's alpha.
struct SpriteQuad {
    int index = -1;
    Rect rect;
    Color color;
};

struct TextLine {
    float baseline = 0.0f;
    float top = 0.0f;
    float height = 0.0f;
    float width = 0.0f;
    int firstGlyph = 0;
    int glyphCount = 0;
    int firstSprite = 0;
    int spriteCount = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;
    std::vector<SpriteQuad> sprites;
    std::vector<TextLine> lines;
    // Width of the widest line and height of all lines, truncated ones included.
    Vector2 size;
};

// Lays text out with FreeType metrics: wraps at spaces (inside a word when it alone is too wide), breaks lines at
// line-break elements, aligns each line and the block, and drops lines below the rectangle when truncating.
class TextLayout {
public:
    static TextLayoutResult Generate(std::string_view text, const TextSettings& settings);
    // Width the text needs without wrapping, and the height it needs wrapped at `width`.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    static float PreferredHeight(std::string_view text, const TextSettings& settings, float width);
};

}  // namespace Engine
