#include "engine/text/Utf8.h"

namespace Engine::Utf8 {

namespace {

// The sequence at `pos`: its length, and whether it is well formed. An ill-formed one is its maximal subpart.
struct Sequence {
    std::size_t length;
    bool valid;
};

Sequence SequenceAt(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return {1, true};
    // Continuation bytes needed, and the range of the first one (the later ones are always 0x80..0xBF).
    std::size_t needed = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        needed = 1;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        needed = 2;
        if (lead == 0xe0)
            low = 0xa0;  // no overlong forms
        if (lead == 0xed)
            high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        needed = 3;
        if (lead == 0xf0)
            low = 0x90;
        if (lead == 0xf4)
            high = 0x8f;  // nothing above U+10FFFF
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i <= needed; ++i) {
        if (pos + i >= text.size() || byte(pos + i) < low || byte(pos + i) > high)
            return {i, false};
        low = 0x80;
        high = 0xbf;
    }
    return {needed + 1, true};
}

}  // namespace

std::size_t FirstInvalidByte(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;  // most text is ASCII
            continue;
        }
        const Sequence sequence = SequenceAt(text, pos);
        if (!sequence.valid)
            return pos;
        pos += sequence.length;
    }
    return kValid;
}

std::string ReplaceInvalid(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();) {
        const Sequence sequence = SequenceAt(text, pos);
        if (sequence.valid)
            result.append(text.substr(pos, sequence.length));
        else
            result.append("\xef\xbf\xbd");
        pos += sequence.length;
    }
    return result;
}

}  // namespace Engine::Utf8
