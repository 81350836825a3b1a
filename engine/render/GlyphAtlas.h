#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace Engine {

// Rasterised glyphs of the engine's fonts packed into one texture (white, coverage in alpha), on shelves. A full
// atlas starts over at the next frame; glyphs that do not fit meanwhile are not drawn.
class GlyphAtlas {
public:
    struct Entry {
        Rect uv;        // in the atlas texture, 0..1
        int width = 0;  // bitmap size in pixels
        int height = 0;
        int left = 0;  // bitmap offset from the pen on the baseline, top up
        int top = 0;
    };

    static GlyphAtlas& Instance();
    explicit GlyphAtlas(int size = 1024);

    // The glyph at a whole pixel size, rasterised on first use; null when it has no pixels or does not fit.
    const Entry* Find(char32_t codepoint, FontStyle style, int pixelSize);
    // Starts over when the last frame filled the atlas.
    void BeginFrame();
    Texture2D& texture() { return *texture_; }

private:
    static uint64_t Key(char32_t codepoint, FontStyle style, int pixelSize) {
        return (static_cast<uint64_t>(codepoint) << 24) | (static_cast<uint64_t>(style) << 20) |
               static_cast<uint64_t>(pixelSize & 0xFFFFF);
    }
    void Clear();

    std::unique_ptr<Texture2D> texture_;
    std::unordered_map<uint64_t, Entry> entries_;
    int size_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace Engine
