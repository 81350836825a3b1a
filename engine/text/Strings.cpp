/*
 * Splits, joins and upper-cases text, returning new strings and leaving the input unchanged.
 */
#include "engine/text/Strings.h"

namespace Engine::Strings {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        // After a trailing separator this equals the text's length; the next search finds nothing
        // and adds an empty piece, so "a_" gives "a" and "".
        start = end + 1;
    }
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Skipping the first piece avoids a leading separator.
        if (i > 0) {
            out += separator;
        }
        out += pieces[i];
    }
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

}  // namespace Engine::Strings
