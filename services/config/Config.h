#pragma once

#include <string>

#include "framework/core/BaseSO.h"
#include "services/config/ConfigValue.h"

namespace Engine {
class Registry;
}

namespace Torvask {

// A tunable value: a key under which remote configuration may deliver it and the text used until then. Its value is
// built from the default text whenever the asset is loaded.
class Config : public Kelvane::Core::BaseSO {
public:
    std::string key;
    std::string defaultValue;

    static void Reflect(Engine::Registry& registry);

    const std::string& Key() const { return key; }
    const std::string& DefaultValue() const { return defaultValue; }
    ConfigValue& Value() { return value_; }
    const ConfigValue& Value() const { return value_; }

    // Values arrive through RemoteConfig for all configs at once; a single config fetches nothing.
    void FetchValue() {}
    // Rebuilds the value from a delivered text.
    void ApplyFetched(const std::string& text) { value_ = ConfigValue(text); }

    void OnAfterLoad() override { value_ = ConfigValue(defaultValue); }

private:
    ConfigValue value_;
};

}  // namespace Torvask
