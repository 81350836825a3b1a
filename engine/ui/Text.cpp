/*
 * Holds the text's authored values and answers layout and preferred size queries from three
 * separate caches. Each query builds a settings key, and the cache recomputes only when the text
 * or that key differs from what it stored. Setters therefore never clear a cache; those that go
 * through Changed only mark the surrounding layout dirty.
 */
#include "engine/ui/Text.h"

#include "engine/core/RectTransform.h"

namespace Engine {

namespace {

// The returned reference points into the cache, so a later recompute overwrites what it refers to.
template <class Compute>
const auto& Cached(auto& cache, const std::string& text, const TextSettings& settings, Compute compute) {
    // The valid flag is needed because an unused cache could otherwise match an empty text with
    // default settings.
    if (!cache.valid || cache.text != text || !(cache.settings == settings)) {
        cache.valid = true;
        cache.text = text;
        cache.settings = settings;
        // Runs after the key is stored, because the callbacks read the text and settings back from
        // the cache.
        compute(cache);
    }
    return cache;
}

}  // namespace

Text::Text(const Text& other)
    : Graphic(other),
      ILayoutElement(other),
      text_(other.text_),
      fontSize_(other.fontSize_),
      fontStyle_(other.fontStyle_),
      lineSpacing_(other.lineSpacing_),
      supportRichText_(other.supportRichText_),
      alignment_(other.alignment_),
      horizontalOverflow_(other.horizontalOverflow_),
      verticalOverflow_(other.verticalOverflow_),
      sprites_(other.sprites_) {}

void Text::SetText(std::string text) {
    // Setting the same text again leaves the layout clean.
    if (text != text_) {
        text_ = std::move(text);
        Changed();
    }
}

void Text::SetFontSize(float size) {
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    fontStyle_ = style;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetSupportRichText(bool value) {
    supportRichText_ = value;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    horizontalOverflow_ = mode;
    Changed();
}

TextSettings Text::settings() const {
    return SettingsFor(rectTransform().rect());
}

// The rectangle is a parameter so that the preferred sizes can leave out the parts that do not
// affect them.
TextSettings Text::SettingsFor(const Rect& rect) const {
    TextSettings settings;
    settings.fontSize = fontSize_;
    settings.fontStyle = fontStyle_;
    settings.color = color();
    settings.alignment = alignment_;
    settings.horizontalOverflow = horizontalOverflow_;
    settings.verticalOverflow = verticalOverflow_;
    settings.lineSpacing = lineSpacing_;
    settings.richText = supportRichText_;
    settings.rect = rect;
    return settings;
}

const TextLayoutResult& Text::layout() const {
    return Cached(layoutCache_, text_, settings(),
                  [&](Cache& cache) { cache.result = TextLayout::Generate(cache.text, cache.settings); })
        .result;
}

float Text::preferredWidth() const {
    // Neither the rectangle nor the colour changes the unwrapped width.
    TextSettings key = SettingsFor(Rect());
    key.color = Color();
    return Cached(widthCache_, text_, key,
                  [](Cache& cache) { cache.preferred = TextLayout::PreferredWidth(cache.text, cache.settings); })
        .preferred;
}

float Text::preferredHeight() const {
    // Only the width is kept, so moving the rectangle or changing its height does not cause a new
    // measurement.
    TextSettings key = SettingsFor(Rect(0.0f, 0.0f, rectTransform().rect().width, 0.0f));
    key.color = Color();
    return Cached(heightCache_, text_, key,
                  [](Cache& cache) {
                      cache.preferred =
                          TextLayout::PreferredHeight(cache.text, cache.settings, cache.settings.rect.width);
                  })
        .preferred;
}

void Text::Changed() {
    MarkLayoutDirty();
}

}  // namespace Engine
