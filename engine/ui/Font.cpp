/*
 * Wraps FreeType to supply glyph metrics, kerning and grey bitmaps. Metrics and kerning are stored
 * in em units, independent of text size, and cached on first request; bitmaps are rendered anew
 * for each call at a pixel size. A font whose file failed to load is still a usable object: it has
 * no face, and its queries return default metrics, zero kerning and empty bitmaps.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Initialised once on first use. A failure is remembered as null, so it is logged once and not
// tried again. The library is not shut down, so faces can still be released while static fonts are
// destroyed at exit.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Log::Error("FreeType could not be initialised");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return library;
}

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
};

Font::~Font() {
    if (face_ != nullptr) {
        FT_Done_Face(face_->face);
        delete face_;
    }
}

// The first call loads both styles, whichever one is asked for.
Font& Font::Get(FontStyle style) {
    static std::unique_ptr<Font> regular = LoadFile(std::string(TORVASK_FONT_DIR) + "/DejaVuSans.ttf");
    static std::unique_ptr<Font> bold = LoadFile(std::string(TORVASK_FONT_DIR) + "/DejaVuSans-Bold.ttf");
    return style == FontStyle::Bold ? *bold : *regular;
}

std::unique_ptr<Font> Font::LoadFile(const std::string& path) {
    std::unique_ptr<Font> font(new Font());
    FT_Library library = Library();
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        Log::Error("Font file could not be loaded: " + path);
        return font;
    }
    // From here the font owns the face, and its destructor releases it. Dividing by the units per
    // em makes sizes relative: 1024 units in a font of 2048 per em become 0.5, or 10 pixels at
    // size 20.
    font->face_ = new Face{face};
    font->unitsPerEm_ = static_cast<float>(face->units_per_EM);
    font->ascender_ = static_cast<float>(face->ascender) / font->unitsPerEm_;
    font->descender_ = static_cast<float>(face->descender) / font->unitsPerEm_;
    font->lineHeight_ = static_cast<float>(face->height) / font->unitsPerEm_;
    return font;
}

const GlyphMetrics& Font::Glyph(char32_t codepoint) const {
    auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end()) {
        return found->second;
    }
    GlyphMetrics metrics;
    if (face_ != nullptr) {
        FT_Face face = face_->face;
        // A character the font lacks gets index 0, FreeType's missing-glyph symbol, and is
        // measured and cached like any other.
        metrics.glyphIndex = FT_Get_Char_Index(face, codepoint);
        if (FT_Load_Glyph(face, metrics.glyphIndex, FT_LOAD_NO_SCALE) == 0) {
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            metrics.advance = static_cast<float>(m.horiAdvance) / unitsPerEm_;
            metrics.bearingX = static_cast<float>(m.horiBearingX) / unitsPerEm_;
            metrics.bearingY = static_cast<float>(m.horiBearingY) / unitsPerEm_;
            metrics.width = static_cast<float>(m.width) / unitsPerEm_;
            metrics.height = static_cast<float>(m.height) / unitsPerEm_;
        }
    }
    return glyphs_.emplace(codepoint, metrics).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (face_ == nullptr || !FT_HAS_KERNING(face_->face)) {
        return 0.0f;
    }
    // The left character fills the upper 32 bits, so the order matters: A before V and V before A
    // are separate entries.
    const uint64_t pair = (static_cast<uint64_t>(left) << 32) | right;
    if (auto found = kerning_.find(pair); found != kerning_.end()) {
        return found->second;
    }
    FT_Vector delta{0, 0};
    FT_Get_Kerning(face_->face, Glyph(left).glyphIndex, Glyph(right).glyphIndex, FT_KERNING_UNSCALED, &delta);
    const float kerning = static_cast<float>(delta.x) / unitsPerEm_;
    kerning_.emplace(pair, kerning);
    return kerning;
}

// The size is given in 64ths of a point at 72 dpi, where a point equals a pixel, so 16 pixels are
// passed as 1024.
GlyphBitmap Font::Rasterize(char32_t codepoint, float pixelSize) const {
    GlyphBitmap bitmap;
    if (face_ == nullptr || pixelSize <= 0.0f) {
        return bitmap;
    }
    FT_Face face = face_->face;
    // 26.6 fixed point; unhinted so the outline is the same shape the metrics describe.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72, 72);
    // Glyph may load into the face's single glyph slot itself. As an argument it finishes before
    // this load, so the slot read below holds the rendered bitmap.
    if (FT_Load_Glyph(face, Glyph(codepoint).glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) {
        return bitmap;
    }
    const FT_GlyphSlot slot = face->glyph;
    bitmap.width = static_cast<int>(slot->bitmap.width);
    bitmap.height = static_cast<int>(slot->bitmap.rows);
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        // Source rows lie pitch bytes apart, which can exceed the width, so rows are copied one by
        // one into a tightly packed buffer.
        const uint8_t* source = slot->bitmap.buffer + static_cast<ptrdiff_t>(row) * slot->bitmap.pitch;
        std::copy(source, source + bitmap.width, bitmap.pixels.begin() + static_cast<ptrdiff_t>(row) * bitmap.width);
    }
    return bitmap;
}

}  // namespace Engine
