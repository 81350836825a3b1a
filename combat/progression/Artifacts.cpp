/*
 * Runs over a list of artifacts to answer whether one can be upgraded, to apply their effects and
 * to build a draw pool. Null entries are skipped.
 */
#include "combat/progression/Artifacts.h"

#include "combat/progression/Artifact.h"
#include "engine/reflect/Registry.h"
#include "framework/variables/Variables.h"

namespace Torvask {

bool Artifacts::ShouldShowNoti() const {
    if (!gold)
        return false;
    const Kelvane::DataType::ShortDouble held = gold->Value();
    for (const Artifact* artifact : artifacts) {
        if (artifact && artifact->CanUpgrade(held))
            return true;
    }
    return false;
}

void Artifacts::Activate() const {
    for (const Artifact* artifact : artifacts) {
        if (artifact)
            artifact->Activate();
    }
}

// An artifact needing 3 cards appears three times and one needing none is left out, so a uniform
// draw favours those furthest from complete. Locked artifacts are included, since GetNeedCard does
// not look at the unlock.
std::vector<Artifact*> Artifacts::GetAvailableArtifacts() const {
    std::vector<Artifact*> pool;
    for (Artifact* artifact : artifacts) {
        if (artifact)
            pool.insert(pool.end(), static_cast<size_t>(artifact->GetNeedCard()), artifact);
    }
    return pool;
}

void Artifacts::Reflect(Engine::Registry& registry) {
    registry.Class<Artifacts, Kelvane::Core::BaseSO>("Torvask::Artifacts")
        .Field("gold", &Artifacts::gold)
        .Field("artifacts", &Artifacts::artifacts);
}

}  // namespace Torvask
