#pragma once

#include <cstdint>
#include <string>

namespace Torvask {

// A configuration text and its typed views, each read once from the text (invariant culture) and then free to change.
// A view that cannot read the text logs why and holds 0; an empty text is no value and logs nothing.
class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string defaultValue);

    std::string DefaultValue;
    double DoubleValue = 0;
    int64_t LongValue = 0;
    std::string StringValue;
    bool BooleanValue = false;

    void ResetString();
    void ResetDouble();
    void ResetLong();
    // True only for exactly "true".
    void ResetBoolean();
};

}  // namespace Torvask
