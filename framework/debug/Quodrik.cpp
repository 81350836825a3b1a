/*
 * Supplies the text pieces from which the log templates build their lines.
 */
#include "framework/debug/Quodrik.h"

namespace Kelvane::DebugUtils {

std::string_view Quodrik::ValidateFormat(std::string_view format) {
    return format.empty() ? "{0}" : format;
}

std::string Quodrik::GetMethod() {
    return {};
}

std::string Quodrik::Join(std::initializer_list<std::string> texts) {
    std::string joined;
    for (const std::string& text : texts) {
        // Tests the text so far, not the position, so leading empty texts leave no separator: "",
        // "", "b" gives "b".
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += text;
    }
    return joined;
}

}  // namespace Kelvane::DebugUtils
