/*
 * Checks text from font file to placed glyphs: font metrics and rasterising, markup parsing, then
 * line breaking, alignment, truncation and preferred sizes. Expected positions are mostly computed
 * from the same font metrics the layout uses, so they test the placement rules rather than fixed
 * pixels. Small helpers scale metrics to a font size and turn lines or parsed elements into
 * strings that are easy to compare. In the layout rectangle y grows upwards, so the first line
 * starts at the top edge and later ones have smaller values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/HtmlColor.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace Engine {
namespace {

constexpr float kSize = 20.0f;

const Font& Regular() {
    return Font::Get(FontStyle::Normal);
}

// Metrics are stored per unit of font size, so a size of 20 multiplies them by 20. Kerning is not
// included and has to be added by the caller.
float Advance(char32_t c, float size = kSize, FontStyle style = FontStyle::Normal) {
    return Font::Get(style).Glyph(c).advance * size;
}

float LineHeight(float size = kSize) {
    return Regular().lineHeight() * size;
}

// The rectangle starts at the origin, so its top edge, where the first line begins, is at y =
// height.
TextSettings Settings(float width, float height) {
    TextSettings settings;
    settings.fontSize = kSize;
    settings.rect = Rect(0.0f, 0.0f, width, height);
    return settings;
}

std::string LineText(const TextLayoutResult& result, int line) {
    std::string text;
    const TextLine& l = result.lines[static_cast<size_t>(line)];
    for (int i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) {
        // The cast keeps plain ASCII only, which is enough for the texts used here. Spaces produce
        // no glyph, so "abcd abcd" on one line reads "abcdabcd".
        text += static_cast<char>(result.glyphs[static_cast<size_t>(i)].codepoint);
    }
    return text;
}

// Elements as text: characters as themselves, "{N}" for sprite N, "|" for a line break, and a style that differs
// from the base in brackets after the element.
std::string Describe(const std::vector<TextElement>& elements, const TextStyle& base) {
    std::string out;
    for (const TextElement& e : elements) {
        if (e.kind == TextElementKind::LineBreak) {
            out += '|';
        } else if (e.kind == TextElementKind::Sprite) {
            out += "{" + std::to_string(e.spriteIndex) + "}";
        } else if (e.codepoint < 0x80) {
            out += static_cast<char>(e.codepoint);
        } else {
            // The number is written in decimal, so U+00E9 appears as "U+233" and the replacement
            // character as "U+65533".
            out += "U+" + std::to_string(static_cast<unsigned>(e.codepoint));
        }
        std::string style;
        // Differences are written in a fixed order, colour, bold, size, with a space only between
        // two of them; the expected strings depend on that order.
        if (!(e.style.color == base.color)) {
            style += ToHtmlStringRGBA(e.style.color);
        }
        if (e.style.bold != base.bold) {
            style += style.empty() ? "B" : " B";
        }
        if (e.style.size != base.size) {
            style += (style.empty() ? "@" : " @") + std::to_string(static_cast<int>(e.style.size));
        }
        if (!style.empty()) {
            out += "[" + style + "]";
        }
    }
    return out;
}

TEST(FontTest, MetricsMatchTheRasterisedGlyphsAtAnySize) {
    const Font& font = Regular();
    ASSERT_TRUE(font.loaded());
    // The font counts 2048 units to the em, so an advance of 1401 units becomes about 0.684 per
    // unit of size.
    EXPECT_FLOAT_EQ(font.Glyph(U'A').advance, 1401.0f / 2048.0f);
    EXPECT_LT(font.Kerning(U'A', U'V'), 0.0f);
    EXPECT_FLOAT_EQ(font.Kerning(U'A', U'B'), 0.0f);
    EXPECT_GT(Font::Get(FontStyle::Bold).Glyph(U'A').advance, font.Glyph(U'A').advance);

    // The box the layout places is the box the rasteriser fills, within a pixel of coverage rounding.
    for (float size : {14.0f, 37.5f, 96.0f}) {
        for (char32_t c : {U'A', U'g', U'W', U'1'}) {
            const GlyphMetrics& m = font.Glyph(c);
            const GlyphBitmap bitmap = font.Rasterize(c, size);
            // Position may be off by one pixel, but width and height by two, because both of their
            // edges can be rounded outwards.
            EXPECT_NEAR(bitmap.left, m.bearingX * size, 1.0f) << size;
            EXPECT_NEAR(bitmap.top, m.bearingY * size, 1.0f) << size;
            EXPECT_NEAR(bitmap.width, m.width * size, 2.0f) << size;
            EXPECT_NEAR(bitmap.height, m.height * size, 2.0f) << size;
        }
    }
}

TEST(FontTest, MissingFileLogsAndGivesEmptyMetrics) {
    // The capture has to exist before the load, or the error would be logged unseen.
    LogCapture log;
    auto font = Font::LoadFile("/nonexistent/font.ttf");
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf", LogLevel::Error));
    EXPECT_FALSE(font->loaded());
    // A font that failed to load can still be asked for glyphs; it answers with zero advances and
    // empty bitmaps instead of stopping the caller.
    EXPECT_FLOAT_EQ(font->Glyph(U'A').advance, 0.0f);
    EXPECT_TRUE(font->Rasterize(U'A', 20.0f).pixels.empty());
}

TEST(RichTextTest, ParsesMarkup) {
    struct Case {
        const char* text;
        bool rich;
        const char* expected;
    };
    // A closing tag returns to the style around it, so after the inner blue "a" the "b" is red
    // again, and an unclosed tag lasts to the end. Tags that are unknown, unmatched or hold a bad
    // value stay as visible text. Line feeds break lines even without rich text, but <br> only
    // with it. Each byte of a broken UTF-8 sequence gives one replacement character. The "a\xff"
    // literal is split because a following b would be read as part of the hex escape.
    const Case cases[] = {
        {"<color=red>a</color>b", true, "a[FF0000FF]b"},
        {"<color=green>+5</color>", true, "+[00FF00FF]5[00FF00FF]"},
        {"<color=#2F822D>3</color>/5", true, "3[2F822DFF]/5"},
        {"<color=#FF000080>x", true, "x[FF000080]"},
        {"<color=red><color=blue>a</color>b</color>c", true, "a[0000FFFF]b[FF0000FF]c"},
        {"<b>a</b>b", true, "a[B]b"},
        {"<size=30>a<size=10>b</size></size>c", true, "a[@30]b[@10]c"},
        {"<sprite=0>12", true, "{0}12"},
        {"<color=#FF4052>Hero<sprite=3></color>", true, "H[FF4052FF]e[FF4052FF]r[FF4052FF]o[FF4052FF]{3}[FF4052FF]"},
        {"a\nb<br>c", true, "a|b|c"},
        {"a\nb<br>c", false, "a|b<br>c"},
        {"<b>x", false, "<b>x"},
        {"<i>x</b>", true, "<i>x</b>"},
        {"<color=nope>x<sprite=-1><size=0>", true, "<color=nope>x<sprite=-1><size=0>"},
        {"<color=#12345>x", true, "<color=#12345>x"},
        {"a<b", true, "a<b"},
        {"1 < 2 <b>3</b>", true, "1 < 2 3[B]"},
        {"caf\xc3\xa9", true, "cafU+233"},
        {"a\xff"
         "b",
         true, "aU+65533b"},
        {"\xe2\x82", true, "U+65533U+65533"},
    };
    TextStyle base;
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(ParseRichText(c.text, base, c.rich), base), c.expected) << c.text;
    }
}

TEST(TextLayoutTest, PlacesGlyphsWithFontAdvancesAndKerning) {
    const TextLayoutResult result = TextLayout::Generate("AVA", Settings(500.0f, 100.0f));
    ASSERT_EQ(result.glyphs.size(), 3u);
    ASSERT_EQ(result.lines.size(), 1u);
    // The same value is used for A-V and V-A below, so the test relies on this font kerning both
    // pairs alike.
    const float kern = Regular().Kerning(U'A', U'V') * kSize;
    const float bearing = Regular().Glyph(U'A').bearingX * kSize;
    // A glyph's rectangle is its visible box, which starts a left bearing after the pen position;
    // the line width, by contrast, is made up of advances and kerning only.
    EXPECT_NEAR(result.glyphs[0].rect.x, bearing, 1e-4f);
    EXPECT_NEAR(result.glyphs[2].rect.x, bearing + Advance(U'A') + Advance(U'V') + 2.0f * kern, 1e-3f);
    EXPECT_NEAR(result.lines[0].width, 2.0f * Advance(U'A') + Advance(U'V') + 2.0f * kern, 1e-3f);
    // The first baseline sits one ascender below the top; the glyph box stands on it.
    EXPECT_NEAR(result.lines[0].baseline, 100.0f - Regular().ascender() * kSize, 1e-4f);
    const GlyphMetrics& a = Regular().Glyph(U'A');
    // With y upwards, bearingY is the height of the box's top above the baseline, and subtracting
    // its height gives the bottom edge.
    EXPECT_NEAR(result.glyphs[0].rect.y, result.lines[0].baseline + (a.bearingY - a.height) * kSize, 1e-4f);
    EXPECT_NEAR(result.glyphs[0].rect.height, a.height * kSize, 1e-4f);
}

TEST(TextLayoutTest, BreaksLines) {
    // One unit of slack keeps rounding from breaking a word that should just fit, while a second
    // word still has no room.
    const float word = TextLayout::PreferredWidth("abcd", Settings(0, 0)) + 1.0f;
    struct Case {
        const char* text;
        float width;
        HorizontalWrapMode wrap;
        std::vector<std::string> lines;
    };
    // The expected lines contain no spaces because LineText sees only glyphs. In the case with
    // "ab" the long word first moves to a line of its own and only then breaks after four letters.
    const Case cases[] = {
        {"abcd abcd", word, HorizontalWrapMode::Wrap, {"abcd", "abcd"}},
        {"abcd abcd", word, HorizontalWrapMode::Overflow, {"abcdabcd"}},
        {"abcd abcd abcd", 1000.0f, HorizontalWrapMode::Wrap, {"abcdabcdabcd"}},
        {"a\nb<br>c", 1000.0f, HorizontalWrapMode::Wrap, {"a", "b", "c"}},
        {"a\n\nb", 1000.0f, HorizontalWrapMode::Wrap, {"a", "", "b"}},
        // A word wider than the line breaks inside itself.
        {"abcdabcd", word, HorizontalWrapMode::Wrap, {"abcd", "abcd"}},
        {"ab abcdabcd", word, HorizontalWrapMode::Wrap, {"ab", "abcd", "abcd"}},
        // A run of spaces stays at the end of the line it follows.
        {"abcd   abcd", word, HorizontalWrapMode::Wrap, {"abcd", "abcd"}},
    };
    for (const Case& c : cases) {
        TextSettings settings = Settings(c.width, 1000.0f);
        settings.horizontalOverflow = c.wrap;
        const TextLayoutResult result = TextLayout::Generate(c.text, settings);
        ASSERT_EQ(result.lines.size(), c.lines.size()) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(LineText(result, static_cast<int>(i)), c.lines[i]) << c.text << " line " << i;
            EXPECT_NEAR(result.lines[i].top, 1000.0f - LineHeight() * static_cast<float>(i), 1e-3f) << c.text;
            // An empty line, as between two line feeds, has no first glyph to look at.
            if (result.lines[i].glyphCount > 0) {
                const GlyphQuad& first = result.glyphs[static_cast<size_t>(result.lines[i].firstGlyph)];
                // The limit leaves room for the left bearing of the first letter, which is not
                // exactly 0.
                EXPECT_LT(first.rect.x, 3.0f) << c.text << " line " << i << " starts at the left edge";
            }
        }
    }
}

TEST(TextLayoutTest, AlignsLinesAndBlock) {
    struct Case {
        TextAnchor anchor;
        // The share of the spare space that goes before the text: to the left of each line, and
        // above the whole block.
        float horizontal;
        float vertical;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f, 0.0f},    {TextAnchor::UpperCenter, 0.5f, 0.0f},
        {TextAnchor::UpperRight, 1.0f, 0.0f},   {TextAnchor::MiddleLeft, 0.0f, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1.0f, 0.5f},
        {TextAnchor::LowerLeft, 0.0f, 1.0f},    {TextAnchor::LowerCenter, 0.5f, 1.0f},
        {TextAnchor::LowerRight, 1.0f, 1.0f},
    };
    // An origin away from zero shows whether the layout adds the rectangle's position: the left
    // edge is at -100 and the top at -50 + 200 = 150.
    const Rect rect(-100.0f, -50.0f, 300.0f, 200.0f);
    for (const Case& c : cases) {
        TextSettings settings = Settings(rect.width, rect.height);
        settings.rect = rect;
        settings.alignment = c.anchor;
        const TextLayoutResult result = TextLayout::Generate("Hi\nthere", settings);
        ASSERT_EQ(result.lines.size(), 2u);
        const float block = 2.0f * LineHeight();
        // Vertically the two lines move as one block; horizontally each line is placed by its own
        // width, so the shorter "Hi" starts further right when centred.
        EXPECT_NEAR(result.lines[0].top, rect.yMax() - (rect.height - block) * c.vertical, 1e-3f);
        for (const TextLine& line : result.lines) {
            const GlyphQuad& first = result.glyphs[static_cast<size_t>(line.firstGlyph)];
            // Removing the bearing gives the pen position, which is what alignment refers to.
            const float bearing = Regular().Glyph(first.codepoint).bearingX * kSize;
            EXPECT_NEAR(first.rect.x - bearing, rect.x + (rect.width - line.width) * c.horizontal, 1e-3f);
        }
    }
}

TEST(TextLayoutTest, TruncatesLinesBelowTheRectangle) {
    // Room for two and a half lines, so the third does not fit completely and is dropped.
    TextSettings settings = Settings(500.0f, LineHeight() * 2.5f);
    settings.alignment = TextAnchor::LowerLeft;
    TextLayoutResult truncated = TextLayout::Generate("one\ntwo\nthree", settings);
    ASSERT_EQ(truncated.lines.size(), 2u);
    EXPECT_EQ(LineText(truncated, 1), "two");
    // The visible block is what gets aligned; the size still counts every line.
    EXPECT_NEAR(truncated.lines[1].top - truncated.lines[1].height, 0.0f, 1e-3f);
    EXPECT_NEAR(truncated.size.y, 3.0f * LineHeight(), 1e-3f);

    settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Generate("one\ntwo\nthree", settings).lines.size(), 3u);
    settings.verticalOverflow = VerticalWrapMode::Truncate;
    // With less than one line of height even the first line is dropped, and no glyphs remain.
    settings.rect.height = LineHeight() * 0.5f;
    EXPECT_TRUE(TextLayout::Generate("one", settings).glyphs.empty());
}

TEST(TextLayoutTest, InlineSpritesColourSpansAndSizes) {
    TextSettings settings = Settings(500.0f, 100.0f);
    settings.color = Color(0.2f, 0.2f, 0.2f, 0.5f);
    // The sprite is listed apart from the glyphs, so the glyph indices are 0 and 1 for the digits,
    // 2 for the slash and 3 for the bold digit.
    const TextLayoutResult result =
        TextLayout::Generate("<sprite=0><color=#2F822D>12</color>/<size=40><b>5</b></size>", settings);
    ASSERT_EQ(result.sprites.size(), 1u);
    ASSERT_EQ(result.glyphs.size(), 4u);
    const SpriteQuad& sprite = result.sprites[0];
    EXPECT_EQ(sprite.index, 0);
    EXPECT_NEAR(sprite.rect.x, 0.0f, 1e-4f);
    EXPECT_NEAR(sprite.rect.width, kSize, 1e-4f);
    EXPECT_NEAR(sprite.rect.height, kSize, 1e-4f);
    // A sprite ignores the text's colour and takes only its alpha: white at 0.5. A colour tag
    // replaces the text colour completely, alpha included, so the digits are opaque.
    EXPECT_EQ(sprite.color, Color(1.0f, 1.0f, 1.0f, 0.5f));
    // The digits follow the sprite's advance, in the span's colour; the rest keeps the text colour.
    EXPECT_NEAR(result.glyphs[0].rect.x, kSize + Regular().Glyph(U'1').bearingX * kSize, 1e-3f);
    EXPECT_EQ(result.glyphs[0].color, Color(0x2F / 255.0f, 0x82 / 255.0f, 0x2D / 255.0f, 1.0f));
    EXPECT_EQ(result.glyphs[2].color, settings.color);
    // The big bold digit uses the bold face at its own size, and the line grows to fit it.
    EXPECT_EQ(result.glyphs[3].style, FontStyle::Bold);
    EXPECT_FLOAT_EQ(result.glyphs[3].fontSize, 40.0f);
    EXPECT_NEAR(result.lines[0].height, LineHeight(40.0f), 1e-3f);
    EXPECT_NEAR(result.lines[0].baseline, 100.0f - Regular().ascender() * 40.0f, 1e-3f);
    // Twice the advance of 1 also stands for the 2, and no kerning is added, so the sum relies on
    // digits of equal width and no kerning between these characters.
    const float expectedWidth = kSize + 2.0f * Advance(U'1') + Advance(U'/') + Advance(U'5', 40.0f, FontStyle::Bold);
    EXPECT_NEAR(result.size.x, expectedWidth, 1e-2f);
}

TEST(TextLayoutTest, PreferredSizes) {
    const TextSettings settings = Settings(0.0f, 0.0f);
    const float one = TextLayout::PreferredWidth("word", settings);
    const Font& f = Regular();
    const float kerning = f.Kerning(U'w', U'o') + f.Kerning(U'o', U'r') + f.Kerning(U'r', U'd');
    EXPECT_NEAR(one, Advance(U'w') + Advance(U'o') + Advance(U'r') + Advance(U'd') + kerning * kSize, 1e-3f);
    // The widest line decides, so the short first line makes no difference.
    EXPECT_NEAR(TextLayout::PreferredWidth("word\nwordword", settings),
                TextLayout::PreferredWidth("wordword", settings), 1e-4f);
    EXPECT_NEAR(TextLayout::PreferredHeight("word word word", settings, 1000.0f), LineHeight(), 1e-3f);
    // The width comes from the last argument and not from the settings, whose rectangle is empty.
    // With room for a single word, each of the three gets its own line.
    EXPECT_NEAR(TextLayout::PreferredHeight("word word word", settings, one + 1.0f), 3.0f * LineHeight(), 1e-3f);
    TextSettings spaced = settings;
    spaced.lineSpacing = 1.5f;
    // Line spacing scales the height of every line: 2 * 1.5 = 3 line heights.
    EXPECT_NEAR(TextLayout::PreferredHeight("a\nb", spaced, 100.0f), 3.0f * LineHeight(), 1e-3f);
    // Empty text still takes up one line.
    EXPECT_NEAR(TextLayout::PreferredHeight("", settings, 100.0f), LineHeight(), 1e-3f);
}

}  // namespace
}  // namespace Engine
