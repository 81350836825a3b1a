/*
 * Registers the abstract advertising back-end together with its banner positions, and builds the
 * revenue record that concrete back-ends can share for their reports. The class entry names only
 * its base, with no fields or methods.
 */
#include "services/ads/AbstractMediation.h"

#include "engine/reflect/Registry.h"

namespace Torvask {

// Each position is paired with its name by hand, so a value added to BannerPosition also needs a
// pair here to be known by name.
void AbstractMediation::Reflect(Engine::Registry& registry) {
    registry.Enum<BannerPosition>("Torvask::BannerPosition", {{"Top", BannerPosition::Top},
                                                              {"Bottom", BannerPosition::Bottom},
                                                              {"TopLeft", BannerPosition::TopLeft},
                                                              {"TopRight", BannerPosition::TopRight},
                                                              {"BottomLeft", BannerPosition::BottomLeft},
                                                              {"BottomRight", BannerPosition::BottomRight},
                                                              {"Center", BannerPosition::Center}});
    registry.Class<AbstractMediation, Kelvane::Core::BaseSO>("Torvask::AbstractMediation");
}

// The amount is stored as given and labelled USD without conversion, so callers must pass dollars:
// 0.02 is recorded as 0.02 USD. Five of the arguments are strings, so swapping two of them would
// still compile.
Engine::OrderedDictionary AbstractMediation::AdRevenue(const std::string& mediation, double revenue,
                                                       const std::string& network, const std::string& placement,
                                                       const std::string& unit, const std::string& adFormat) {
    Engine::OrderedDictionary dictionary;
    dictionary.Add("mediation", mediation);
    dictionary.Add("revenue", revenue);
    dictionary.Add("currency", "USD");
    dictionary.Add("network", network);
    dictionary.Add("placement", placement);
    dictionary.Add("unit", unit);
    dictionary.Add("adFormat", adFormat);
    return dictionary;
}

}  // namespace Torvask
