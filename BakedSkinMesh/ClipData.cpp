/*
 * Registers a clip's stored values by name as a plain record, which lets the clip list of a
 * BakedAnimationData be described field by field.
 */
#include "BakedSkinMesh/ClipData.h"

#include "engine/reflect/Registry.h"

void ClipData::Reflect(Engine::Registry& registry) {
    registry.Record<ClipData>("ClipData")
        .Field("name", &ClipData::name_)
        .Field("duration", &ClipData::duration_)
        .Field("frameStart", &ClipData::frameStart_)
        .Field("frameEnd", &ClipData::frameEnd_)
        .Field("speed", &ClipData::speed_)
        .Field("loop", &ClipData::loop_)
        .Field("isDefault", &ClipData::isDefault_);
}
