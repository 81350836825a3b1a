#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Sprite;

// Text laid out in its rectangle with the engine's font (rich text, alignment, wrapping, overflow). It draws through
// its layout: glyph quads rasterised at their size times the canvas scale, and inline sprites taken from `sprites` by
// the index of their tag; the quads' alpha is multiplied by the canvas groups' alpha when drawn. Its preferred width is
// the unwrapped text's, its preferred height the height of the text wrapped at its current width.
class Text : public Graphic, public ILayoutElement {
public:
    Text() = default;
    // A copy keeps the authored values and recomputes its layout on demand.
    Text(const Text& other);

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool value);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
    const std::vector<Sprite*>& sprites() const { return sprites_; }
    void SetSprites(std::vector<Sprite*> sprites) { sprites_ = std::move(sprites); }

    // The layout for the current text, settings and rectangle (recomputed when any of them changed).
    const TextLayoutResult& layout() const;
    TextSettings settings() const;

    // Text draws through its layout, not a mesh.
    void PopulateMesh(UiMesh& mesh) const override { mesh.Clear(); }

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

private:
    struct Cache {
        bool valid = false;
        std::string text;
        TextSettings settings;
        TextLayoutResult result;
        float preferred = 0.0f;
    };

    void Changed();
    TextSettings SettingsFor(const Rect& rect) const;

    std::string text_;
    float fontSize_ = 14.0f;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool supportRichText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    std::vector<Sprite*> sprites_;

    mutable Cache layoutCache_;
    mutable Cache widthCache_;
    mutable Cache heightCache_;
};

}  // namespace Engine
