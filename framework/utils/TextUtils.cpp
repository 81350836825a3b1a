#include "framework/utils/TextUtils.h"

#include <regex>

namespace Kelvane::Utils {

std::string TextUtils::ColorizeNumbers(std::string_view input) {
    // The suffix form comes first: the first alternative that matches wins, and the plain form would take "10" of
    // "10K".
    static const std::regex numbers(R"((\d+(\.\d+)?[A-Za-z]+|\+?\d+(\.\d+)?%?))");
    return std::regex_replace(std::string(input), numbers, "<color=green>$1</color>");
}

}  // namespace Kelvane::Utils
