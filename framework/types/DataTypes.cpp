/*
 * Teaches the registry to read a ShortDouble from JSON, with a reason given when the input is
 * refused.
 */
#include <string>

#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/types/ShortDouble.h"

namespace Kelvane::DataType {

void RegisterTypes(Engine::Registry& registry) {
    // Authored amounts, costs and prices are plain JSON numbers.
    registry.Value<ShortDouble>("Kelvane::DataType::ShortDouble",
                                [](const nlohmann::json& json, ShortDouble& value, std::string& reason) {
                                    // Integers and fractions both pass; a quoted "12" is a string
                                    // and is refused. The check comes before the assignment, so a
                                    // refused input leaves value unchanged.
                                    if (!json.is_number()) {
                                        reason = "expected a number";
                                        return false;
                                    }
                                    value = ShortDouble(json.get<double>());
                                    return true;
                                });
}

}  // namespace Kelvane::DataType
