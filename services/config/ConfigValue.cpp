/*
 * Reads one text into its number and boolean views, each on its own, so a text that fails as one
 * type can still serve as another.
 */
#include "services/config/ConfigValue.h"

#include <utility>

#include "engine/text/FormatError.h"
#include "engine/text/Parse.h"
#include "framework/debug/Quodrik.h"

namespace Torvask {

namespace {

// The text read by `parse`; 0 with the reading error logged when it is not such a number.
template <class Number, class Parse>
Number Read(const std::string& text, Parse parse) {
    if (text.empty())
        return 0;
    // Only format and overflow errors become 0; an exception of another type passes through to the
    // caller.
    try {
        return parse(text);
    } catch (const Engine::Strings::FormatError& error) {
        Kelvane::DebugUtils::Quodrik::LogError(error.what());
    } catch (const Engine::Strings::OverflowError& error) {
        Kelvane::DebugUtils::Quodrik::LogError(error.what());
    }
    return 0;
}

}  // namespace

// `StringValue` copies the member, not the moved-from parameter. This relies on `DefaultValue`
// being declared before it in the class, as members are initialized in declaration order.
ConfigValue::ConfigValue(std::string defaultValue) : DefaultValue(std::move(defaultValue)), StringValue(DefaultValue) {
    ResetDouble();
    ResetLong();
    ResetBoolean();
}

void ConfigValue::ResetString() {
    StringValue = DefaultValue;
}

void ConfigValue::ResetDouble() {
    DoubleValue =
        Read<double>(DefaultValue, [](const std::string& text) { return Engine::Strings::ParseDouble(text); });
}

void ConfigValue::ResetLong() {
    LongValue = Read<int64_t>(DefaultValue, [](const std::string& text) { return Engine::Strings::ParseInt64(text); });
}

// The comparison is case-sensitive, so "True" and "1" give false, with nothing logged.
void ConfigValue::ResetBoolean() {
    BooleanValue = DefaultValue == "true";
}

}  // namespace Torvask
