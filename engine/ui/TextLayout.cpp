/*
 * Turns text into positioned glyph quads, sprite rectangles and line records. Generate parses the
 * text into styled elements, feeds them in order to LineBreaker, measures the finished lines, then
 * drops those that do not fit and places the rest downwards from the aligned top. Elements are
 * referred to by index throughout, so the parsed list must outlive the breaker and the lines. The
 * preferred sizes run the same path with changed settings and read only the total size, which
 * counts every line, including those cut by truncation.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/RichText.h"

namespace Engine {

namespace {

// Absorbs float rounding, so content measured at exactly the available width or height still fits.
constexpr float kFitTolerance = 0.001f;
constexpr char32_t kSpace = U' ';

const Font& FontOf(const TextStyle& style) {
    return Font::Get(style.bold ? FontStyle::Bold : FontStyle::Normal);
}

// An element's index with its pen position relative to the line's left edge; alignment is added
// later, in Generate.
struct Placed {
    size_t element = 0;
    float x = 0.0f;
    float advance = 0.0f;
};

struct LineBuild {
    std::vector<Placed> items;
    // The x where the next element starts, before kerning.
    float pen = 0.0f;
    // Index into items of the latest space, or -1 when the line has none to break after.
    int lastSpace = -1;
    // Style of the line break that ended the line (sizes an empty line).
    TextStyle breakStyle;
};

// Splits elements into lines greedily. There is always at least one line, so text without elements
// still gets the height of one line in the base style.
class LineBreaker {
public:
    LineBreaker(const std::vector<TextElement>& elements, bool wrap, float width, const TextStyle& base)
        : elements_(elements), wrap_(wrap), width_(width) {
        advances_.reserve(elements.size());
        for (const TextElement& element : elements) {
            // A sprite is as wide as its style's size, a character takes its font's advance scaled
            // by size, and a line break takes no room.
            advances_.push_back(element.kind == TextElementKind::Sprite ? element.style.size
                                : element.kind == TextElementKind::Character
                                    ? FontOf(element.style).Glyph(element.codepoint).advance * element.style.size
                                    : 0.0f);
        }
        lines_.emplace_back();
        lines_.back().breakStyle = base;
    }

    void Add(size_t index) {
        const TextElement& element = elements_[index];
        if (element.kind == TextElementKind::LineBreak) {
            // The style goes to the ended line and to the new one, since either may stay empty and
            // need a height.
            lines_.back().breakStyle = element.style;
            lines_.emplace_back();
            lines_.back().breakStyle = element.style;
            return;
        }
        const bool space = element.kind == TextElementKind::Character && element.codepoint == kSpace;
        // Spaces never cause a wrap and may hang past the edge. The loop can run twice: a first
        // break carries the current word down, and if the word still overflows there, a second
        // breaks inside it. An empty line ends the loop, so an element wider than the rectangle
        // gets a line of its own. With a width of 10 and advances of 2, the "e" of "ab cde" would
        // end at 12, so "cd" moves down and "e" ends at 6.
        while (wrap_ && !space && !lines_.back().items.empty() && Overflows(index)) {
            BreakLine();
        }
        Place(index);
    }

    std::vector<LineBuild> Take() { return std::move(lines_); }

private:
    float Kerning(const LineBuild& line, size_t index) const {
        if (line.items.empty()) {
            return 0.0f;
        }
        const TextElement& previous = elements_[line.items.back().element];
        const TextElement& current = elements_[index];
        // Pairs are kerned only within one font and size; a change of colour alone does not
        // matter.
        if (previous.kind != TextElementKind::Character || current.kind != TextElementKind::Character ||
            previous.style.bold != current.style.bold || previous.style.size != current.style.size) {
            return 0.0f;
        }
        return FontOf(current.style).Kerning(previous.codepoint, current.codepoint) * current.style.size;
    }

    bool Overflows(size_t index) const {
        const LineBuild& line = lines_.back();
        return line.pen + Kerning(line, index) + advances_[index] > width_ + kFitTolerance;
    }

    void Place(size_t index) {
        LineBuild& line = lines_.back();
        const float x = line.pen + Kerning(line, index);
        const float advance = advances_[index];
        const TextElement& element = elements_[index];
        if (element.kind == TextElementKind::Character && element.codepoint == kSpace) {
            line.lastSpace = static_cast<int>(line.items.size());
        }
        line.items.push_back({index, x, advance});
        line.pen = x + advance;
    }

    // Ends the current line after its last space (carrying the word after it over) or, with no space, right here.
    void BreakLine() {
        LineBuild& line = lines_.back();
        std::vector<Placed> carried;
        if (line.lastSpace >= 0) {
            // The space itself stays on the old line, where Measure leaves it out of the width.
            carried.assign(line.items.begin() + line.lastSpace + 1, line.items.end());
            line.items.resize(static_cast<size_t>(line.lastSpace) + 1);
        }
        // Copied first, because adding a line may reallocate the vector and invalidate the
        // reference above.
        const TextStyle style = line.breakStyle;
        lines_.emplace_back();
        lines_.back().breakStyle = style;
        for (const Placed& placed : carried) {
            // Placing again recomputes x from the new line's start, and the first carried element
            // loses its kerning.
            Place(placed.element);
        }
    }

    const std::vector<TextElement>& elements_;
    std::vector<float> advances_;
    bool wrap_;
    float width_;
    std::vector<LineBuild> lines_;
};

float HorizontalFraction(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float VerticalFraction(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

struct LineMetrics {
    float ascent = 0.0f;
    float height = 0.0f;
    float width = 0.0f;
};

// The tallest style on the line sets its ascent and height. Line spacing scales the height but not
// the ascent, so extra spacing opens below the baseline.
LineMetrics Measure(const LineBuild& line, const std::vector<TextElement>& elements, float lineSpacing) {
    LineMetrics metrics;
    float lineHeight = 0.0f;
    const auto include = [&](const TextStyle& style) {
        const Font& font = FontOf(style);
        metrics.ascent = std::max(metrics.ascent, font.ascender() * style.size);
        lineHeight = std::max(lineHeight, font.lineHeight() * style.size);
    };
    if (line.items.empty()) {
        include(line.breakStyle);
    }
    for (const Placed& placed : line.items) {
        const TextElement& element = elements[placed.element];
        include(element.style);
        // Trailing spaces do not widen the line, so they do not shift centred or right-aligned
        // text. Spaces before a later element still count through its x.
        if (!(element.kind == TextElementKind::Character && element.codepoint == kSpace)) {
            metrics.width = placed.x + placed.advance;
        }
    }
    metrics.height = lineHeight * lineSpacing;
    return metrics;
}

}  // namespace

TextLayoutResult TextLayout::Generate(std::string_view text, const TextSettings& settings) {
    TextStyle base;
    base.color = settings.color;
    base.bold = settings.fontStyle == FontStyle::Bold;
    base.size = settings.fontSize;
    const std::vector<TextElement> elements = ParseRichText(text, base, settings.richText);

    LineBreaker breaker(elements, settings.horizontalOverflow == HorizontalWrapMode::Wrap, settings.rect.width, base);
    for (size_t i = 0; i < elements.size(); ++i) {
        breaker.Add(i);
    }
    const std::vector<LineBuild> lines = breaker.Take();

    TextLayoutResult result;
    std::vector<LineMetrics> metrics;
    metrics.reserve(lines.size());
    for (const LineBuild& line : lines) {
        metrics.push_back(Measure(line, elements, settings.lineSpacing));
        result.size.x = std::max(result.size.x, metrics.back().width);
        result.size.y += metrics.back().height;
    }

    // Lines that fit the rectangle from the top; the rest are cut when truncating.
    size_t visible = lines.size();
    float blockHeight = result.size.y;
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        float used = 0.0f;
        visible = 0;
        while (visible < lines.size() && used + metrics[visible].height <= settings.rect.height + kFitTolerance) {
            used += metrics[visible].height;
            ++visible;
        }
        blockHeight = used;
    }

    const float horizontal = HorizontalFraction(settings.alignment);
    // Y grows upwards, so this starts at the top edge and moves down by a share of the free
    // height. With a height of 100 and a block of 40, middle alignment starts 30 below the top. A
    // block taller than the rectangle makes the share negative, and middle alignment then spills
    // equally above and below.
    float top = settings.rect.y + settings.rect.height -
                (settings.rect.height - blockHeight) * VerticalFraction(settings.alignment);
    for (size_t l = 0; l < visible; ++l) {
        const LineMetrics& line = metrics[l];
        TextLine out;
        out.top = top;
        out.height = line.height;
        out.width = line.width;
        out.baseline = top - line.ascent;
        // Glyphs and sprites go into separate lists, so each line records its own range in both.
        out.firstGlyph = static_cast<int>(result.glyphs.size());
        out.firstSprite = static_cast<int>(result.sprites.size());
        const float left = settings.rect.x + (settings.rect.width - line.width) * horizontal;
        for (const Placed& placed : lines[l].items) {
            const TextElement& element = elements[placed.element];
            const float size = element.style.size;
            if (element.kind == TextElementKind::Sprite) {
                // A sprite is a square resting on the normal font's descender, even in bold text.
                // It takes only its alpha from the text colour.
                const float bottom = out.baseline + Font::Get(FontStyle::Normal).descender() * size;
                Color color(1.0f, 1.0f, 1.0f, element.style.color.a);
                result.sprites.push_back({element.spriteIndex, Rect(left + placed.x, bottom, size, size), color});
                continue;
            }
            const GlyphMetrics& glyph = FontOf(element.style).Glyph(element.codepoint);
            // A glyph without area gets no quad, but its advance has already moved the elements
            // after it.
            if (glyph.width <= 0.0f || glyph.height <= 0.0f) {
                continue;
            }
            GlyphQuad quad;
            quad.codepoint = element.codepoint;
            quad.style = element.style.bold ? FontStyle::Bold : FontStyle::Normal;
            quad.fontSize = size;
            // Glyph metrics are per unit of font size. With a bearingY of 0.7, a height of 0.9 and
            // a size of 10, the quad's bottom lies 2 below the baseline.
            quad.rect =
                Rect(left + placed.x + glyph.bearingX * size, out.baseline + (glyph.bearingY - glyph.height) * size,
                     glyph.width * size, glyph.height * size);
            quad.color = element.style.color;
            result.glyphs.push_back(quad);
        }
        out.glyphCount = static_cast<int>(result.glyphs.size()) - out.firstGlyph;
        out.spriteCount = static_cast<int>(result.sprites.size()) - out.firstSprite;
        result.lines.push_back(out);
        top -= line.height;
    }
    return result;
}

// With wrapping off, only explicit line breaks split the text, so the result is the widest of
// those lines.
float TextLayout::PreferredWidth(std::string_view text, const TextSettings& settings) {
    TextSettings unwrapped = settings;
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    unwrapped.verticalOverflow = VerticalWrapMode::Overflow;
    return Generate(text, unwrapped).size.x;
}

// The horizontal mode is kept as given, so the width affects the result only when that mode wraps.
float TextLayout::PreferredHeight(std::string_view text, const TextSettings& settings, float width) {
    TextSettings wrapped = settings;
    wrapped.rect = Rect(0.0f, 0.0f, width, 0.0f);
    wrapped.verticalOverflow = VerticalWrapMode::Overflow;
    return Generate(text, wrapped).size.y;
}

}  // namespace Engine
