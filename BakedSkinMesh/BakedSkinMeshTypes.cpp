/*
 * Registers the clip record, then the baked data that lists such records, then the player that
 * points to baked data.
 */
#include "BakedSkinMesh/BakedSkinMeshTypes.h"

#include "BakedSkinMesh/BakedAnimationData.h"
#include "BakedSkinMesh/BakedAnimator.h"
#include "BakedSkinMesh/ClipData.h"

void RegisterBakedSkinMeshTypes(Engine::Registry& registry) {
    ClipData::Reflect(registry);
    BakedAnimationData::Reflect(registry);
    BakedAnimator::Reflect(registry);
}
