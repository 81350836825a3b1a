/*
 * Rasterises a glyph the first time it is asked for, copies it into the atlas texture and
 * remembers where it went. Find answers repeats from entries_; a new glyph goes on the current
 * shelf, a row as high as its tallest glyph. When room runs out Find sets full_, and BeginFrame,
 * which has to run before a frame looks up glyphs, then wipes texture, entries and shelves
 * together.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr int kPadding = 1;
}

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas* atlas = new GlyphAtlas();
    return *atlas;
}

GlyphAtlas::GlyphAtlas(int size) : texture_(std::make_unique<Texture2D>(size, size)), size_(size) {
    texture_->SetName("Glyph Atlas");
    Clear();
}

void GlyphAtlas::Clear() {
    // Blank texels are white with zero alpha, so blending between a glyph's edge and its
    // surroundings changes the alpha but not the colour.
    std::vector<Color32> blank(static_cast<size_t>(size_) * static_cast<size_t>(size_), Color32(255, 255, 255, 0));
    texture_->SetPixels32(std::move(blank));
    texture_->Apply();
    // Entry pointers handed out by Find end here; until then they stay valid, since an
    // unordered_map does not move its elements when it grows.
    entries_.clear();
    shelfX_ = kPadding;
    shelfY_ = kPadding;
    shelfHeight_ = 0;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    if (full_)
        Clear();
}

const GlyphAtlas::Entry* GlyphAtlas::Find(char32_t codepoint, FontStyle style, int pixelSize) {
    const uint64_t key = Key(codepoint, style, pixelSize);
    // Looked up before full_ is tested, so glyphs already packed are still found in a full atlas.
    // A width of 0 marks a known glyph without pixels.
    if (auto it = entries_.find(key); it != entries_.end())
        return it->second.width > 0 ? &it->second : nullptr;
    if (full_ || pixelSize <= 0)
        return nullptr;

    const GlyphBitmap bitmap = Font::Get(style).Rasterize(codepoint, static_cast<float>(pixelSize));
    Entry entry;
    if (bitmap.width > 0 && bitmap.height > 0) {
        // With size 1024, a first glyph of 10x12 sits at (1, 1) and moves shelfX_ to 12; the next
        // shelf starts at y = 1 + 12 + 1 = 14.
        if (shelfX_ + bitmap.width + kPadding > size_) {
            shelfX_ = kPadding;
            shelfY_ += shelfHeight_ + kPadding;
            shelfHeight_ = 0;
        }
        if (shelfY_ + bitmap.height + kPadding > size_ || bitmap.width + 2 * kPadding > size_) {
            if (!full_)
                Log::Warning("Glyph atlas full: starting over at the next frame");
            full_ = true;
            return nullptr;
        }
        // Bitmap rows run top to bottom; texture rows bottom to top.
        for (int row = 0; row < bitmap.height; ++row) {
            // For height 12 on a shelf at y = 1, row 0 lands on y = 12 and row 11 on y = 1.
            const int y = shelfY_ + bitmap.height - 1 - row;
            for (int column = 0; column < bitmap.width; ++column) {
                const uint8_t coverage = bitmap.pixels[static_cast<size_t>(row * bitmap.width + column)];
                texture_->SetPixel(shelfX_ + column, y, Color(1.0f, 1.0f, 1.0f, coverage / 255.0f));
            }
        }
        texture_->Apply();
        const auto scale = 1.0f / static_cast<float>(size_);
        entry.uv = Rect(static_cast<float>(shelfX_) * scale, static_cast<float>(shelfY_) * scale,
                        static_cast<float>(bitmap.width) * scale, static_cast<float>(bitmap.height) * scale);
        entry.width = bitmap.width;
        entry.height = bitmap.height;
        entry.left = bitmap.left;
        entry.top = bitmap.top;
        shelfX_ += bitmap.width + kPadding;
        shelfHeight_ = std::max(shelfHeight_, bitmap.height);
    }
    // Empty bitmaps are stored too, so a space is not rasterised again at each use.
    auto [it, inserted] = entries_.emplace(key, entry);
    return it->second.width > 0 ? &it->second : nullptr;
}

}  // namespace Engine
