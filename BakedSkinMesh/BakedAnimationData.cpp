/*
 * Holds the result of a bake for playback and looks up its clips by name, index or default mark.
 * The name map stores pointers into the clip list, so whatever replaces the list must also empty
 * the map. After that, CacheDict has to run before a lookup by name finds anything, while the
 * other two lookups read the list directly.
 */
#include "BakedSkinMesh/BakedAnimationData.h"

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

void BakedAnimationData::OnAfterLoad() {
    if (framesPerSecond_ < 1) {
        Engine::Log::Error("BakedAnimationData '" + name() + "': framesPerSecond " + std::to_string(framesPerSecond_) +
                           " is not a rate; 60 is used");
        framesPerSecond_ = 60;
    }
    // The map may still point at clips from before the load.
    dictData_.clear();
}

void BakedAnimationData::SetData(Engine::Mesh* mesh, Engine::Texture2D* texture, std::vector<ClipData> clipDatas,
                                 float magnitude) {
    mesh_ = mesh;
    texture_ = texture;
    clipDatas_ = std::move(clipDatas);
    magnitude_ = magnitude;
    dictData_.clear();
}

void BakedAnimationData::CacheDict() {
    // A filled map is kept as it is, which makes repeated calls cheap.
    if (!dictData_.empty())
        return;
    for (const ClipData& clip : clipDatas_)
        dictData_[clip.name()] = &clip;
}

const ClipData* BakedAnimationData::GetClipData(const std::string& name) const {
    const auto found = dictData_.find(name);
    return found == dictData_.end() ? nullptr : found->second;
}

const ClipData* BakedAnimationData::GetClipData(int index) const {
    // The range test comes before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < AnimCount() ? &clipDatas_[static_cast<size_t>(index)] : nullptr;
}

const ClipData* BakedAnimationData::DefaultClip() const {
    for (const ClipData& clip : clipDatas_) {
        if (clip.isDefault())
            return &clip;
    }
    return nullptr;
}

void BakedAnimationData::Reflect(Engine::Registry& registry) {
    registry.Class<BakedAnimationData, Engine::Asset>("BakedAnimationData")
        .Field("mesh", &BakedAnimationData::mesh_)
        .Field("texture", &BakedAnimationData::texture_)
        .Field("magnitude", &BakedAnimationData::magnitude_)
        .Field("clipDatas", &BakedAnimationData::clipDatas_)
        .Field("framesPerSecond", &BakedAnimationData::framesPerSecond_);
}
