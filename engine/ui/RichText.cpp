/*
 * Turns UTF-8 text, optionally with markup, into a flat list of styled elements. The main loop
 * offers the text between angle brackets to the parser, which either changes its style stacks,
 * emits an element or refuses. Refused text falls back to being decoded one character at a time.
 * Each element gets a full copy of the style in force when it is emitted, so later tags do not
 * affect it.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/HtmlColor.h"

namespace Engine {

namespace {

// The whole value must be a number, so "12px" is refused. Testing !(number > 0) instead of number
// <= 0 also turns away NaN.
std::optional<float> ParsePositiveNumber(std::string_view value) {
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || !(number > 0.0f)) {
        return std::nullopt;
    }
    return number;
}

// Text tags name the bright screen palette, not the web's: "green" on a dark card must read as green.
bool ParseTagColor(std::string_view value, Color& color) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTagColors{{
        {"black", "#000000"},
        {"blue", "#0000FF"},
        {"green", "#00FF00"},
        {"orange", "#FF8000"},
        {"purple", "#A020F0"},
        {"red", "#FF0000"},
        {"white", "#FFFFFF"},
        {"yellow", "#FFFF00"},
    }};
    // Only the palette lookup ignores case. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values.
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, hex] : kTagColors) {
        if (lower == name) {
            return ParseHtmlColor(hex, color);
        }
    }
    // Anything outside the palette, hex values included, goes to the general parser in its
    // original spelling.
    return ParseHtmlColor(value, color);
}

// Zero is a valid index. Negatives are refused, which keeps -1 free to mean no sprite.
std::optional<int> ParseIndex(std::string_view value) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < 0) {
        return std::nullopt;
    }
    return number;
}

// Decodes one UTF-8 sequence at `pos`, advancing it; malformed input yields U+FFFD and skips one byte.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t codepoint = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        extra = 1;
        codepoint = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2;
        codepoint = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3;
        codepoint = lead & 0x07;
    } else {
        ++pos;
        return 0xfffd;
    }
    // The last continuation byte must lie within the text. A three-byte lead at position 0 of a
    // two-byte text gives 0 + 2 >= 2 and is cut short.
    if (pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return 0xfffd;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + static_cast<size_t>(i));
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh and
        // a plain character there is not lost.
        if ((next & 0xc0) != 0x80) {
            ++pos;
            return 0xfffd;
        }
        // Each continuation byte adds six bits. E2 82 AC goes 0x2, 0x82, 0x20AC.
        codepoint = (codepoint << 6) | (next & 0x3f);
    }
    // Refuses overlong forms, surrogates and values past the Unicode range. C0 80 decodes to 0,
    // below the two-byte minimum of 0x80, so it is malformed.
    constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, 0x10000};
    if (codepoint < kSmallest[static_cast<size_t>(extra)] || codepoint > 0x10ffff ||
        (codepoint >= 0xd800 && codepoint <= 0xdfff)) {
        ++pos;
        return 0xfffd;
    }
    pos += static_cast<size_t>(extra) + 1;
    return codepoint;
}

// Keeps one stack per style property, so tags of different kinds may overlap: in
// <b><color=red></b></color> each closing tag finds its own opener. An empty stack means the base
// style applies.
class Parser {
public:
    explicit Parser(const TextStyle& base) : base_(base) {}

    // Applies the tag body (the text between '<' and '>'); false when it is not markup.
    bool ApplyTag(std::string_view tag) {
        if (tag == "b") {
            bold_.push_back(true);
            return true;
        }
        if (tag == "/b") {
            return Pop(bold_);
        }
        if (tag == "/color") {
            return Pop(colors_);
        }
        if (tag == "/size") {
            return Pop(sizes_);
        }
        if (tag == "br") {
            Emit(TextElementKind::LineBreak, '\n');
            return true;
        }
        // Names are matched exactly, so <B> or <Color=red> is not markup.
        const size_t equals = tag.find('=');
        if (equals == std::string_view::npos) {
            return false;
        }
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = tag.substr(equals + 1);
        if (name == "color") {
            Color color;
            if (ParseTagColor(value, color)) {
                colors_.push_back(color);
                return true;
            }
        } else if (name == "size") {
            if (auto size = ParsePositiveNumber(value)) {
                sizes_.push_back(*size);
                return true;
            }
        } else if (name == "sprite") {
            if (auto index = ParseIndex(value)) {
                Emit(TextElementKind::Sprite, 0, *index);
                return true;
            }
        }
        // Reached by unknown names and by known ones whose value does not parse. No state has
        // changed, so the caller can treat the text as literal.
        return false;
    }

    void Emit(TextElementKind kind, char32_t codepoint, int spriteIndex = -1) {
        TextElement element;
        element.kind = kind;
        element.codepoint = codepoint;
        element.spriteIndex = spriteIndex;
        element.style = base_;
        if (!colors_.empty()) {
            element.style.color = colors_.back();
        }
        // Tags can only add bold; a bold base style stays bold throughout.
        if (!bold_.empty()) {
            element.style.bold = true;
        }
        if (!sizes_.empty()) {
            element.style.size = sizes_.back();
        }
        elements_.push_back(element);
    }

    // Moves the list out, so this must be the last call on the parser.
    std::vector<TextElement> Take() { return std::move(elements_); }

private:
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) {
            return false;
        }
        stack.pop_back();
        return true;
    }

    TextStyle base_;
    std::vector<Color> colors_;
    // Only the depth matters, since each entry is true.
    std::vector<bool> bold_;
    std::vector<float> sizes_;
    std::vector<TextElement> elements_;
};

}  // namespace

std::vector<TextElement> ParseRichText(std::string_view text, const TextStyle& base, bool richText) {
    Parser parser(base);
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (richText && c == '<') {
            const size_t close = text.find('>', pos + 1);
            // On refusal just the '<' becomes literal and scanning resumes after it. In "<<b>" the
            // first try sees "<b" and fails, then the second '<' opens a real tag.
            if (close != std::string_view::npos && parser.ApplyTag(text.substr(pos + 1, close - pos - 1))) {
                pos = close + 1;
                continue;
            }
        }
        if (c == '\n') {
            parser.Emit(TextElementKind::LineBreak, '\n');
            ++pos;
            continue;
        }
        // Decoding advances `pos` by at least one byte even on malformed input, so the loop ends.
        parser.Emit(TextElementKind::Character, DecodeUtf8(text, pos));
    }
    return parser.Take();
}

}  // namespace Engine
