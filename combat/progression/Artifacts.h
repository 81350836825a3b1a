#pragma once

#include <vector>

#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {

class Artifact;

// Every artifact in screen order, with the gold they are upgraded with.
class Artifacts : public Kelvane::Core::BaseSO {
public:
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    std::vector<Artifact*> artifacts;

    // Some artifact can be upgraded with the gold held.
    bool ShouldShowNoti() const;
    // Every artifact's current effect into the artifact layer, in order.
    void Activate() const;
    // Every artifact repeated once per card it still needs, in order: a card-weighted pool.
    std::vector<Artifact*> GetAvailableArtifacts() const;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
