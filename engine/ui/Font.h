#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

enum class FontStyle { Normal, Bold };

// Metrics of one glyph, in ems (multiply by the font size in units to get units). The box is relative to the pen on
// the baseline, y up: left edge at bearingX, top edge at bearingY.
struct GlyphMetrics {
    uint32_t glyphIndex = 0;
    float advance = 0.0f;
    float bearingX = 0.0f;
    float bearingY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A coverage bitmap of one glyph, rows top to bottom. `left`/`top` place its top-left pixel relative to the pen on the
// baseline (top is up).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> pixels;
};

// A TrueType face loaded with FreeType. Metrics are unhinted and size-independent, so a layout made at one size scales
// exactly to the size the glyphs are rasterised at.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The engine's faces (DejaVu Sans, regular and bold), loaded from the font directory on first use.
    static Font& Get(FontStyle style);
    // Loads a font file; a file that cannot be read logs an error and gives a face with empty metrics.
    static std::unique_ptr<Font> LoadFile(const std::string& path);

    bool loaded() const { return face_ != nullptr; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }

    const GlyphMetrics& Glyph(char32_t codepoint) const;
    float Kerning(char32_t left, char32_t right) const;
    GlyphBitmap Rasterize(char32_t codepoint, float pixelSize) const;

private:
    Font() = default;

    struct Face;
    Face* face_ = nullptr;
    float unitsPerEm_ = 1.0f;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineHeight_ = 0.0f;
    mutable std::unordered_map<char32_t, GlyphMetrics> glyphs_;
    mutable std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace Engine
