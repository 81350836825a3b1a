#pragma once

#include <string>
#include <string_view>

namespace Kelvane::Utils {

class TextUtils {
public:
    // Wraps every number in a green rich-text colour tag: a number directly followed by letters (a big-number
    // suffix, "10K", "1.5k") whole, otherwise with an optional leading plus, decimal part and percent sign.
    static std::string ColorizeNumbers(std::string_view input);
};

}  // namespace Kelvane::Utils
