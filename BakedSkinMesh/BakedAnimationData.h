#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "BakedSkinMesh/ClipData.h"
#include "engine/content/Asset.h"

namespace Engine {
class Mesh;
class Registry;
class Texture2D;
}  // namespace Engine

// What a bake made for one character: its static mesh, the texture of vertex positions it shares with the other
// characters of the bake, the magnitude that decodes a stored value s to (s - 0.5) * magnitude, the row ranges of
// its clips and the rate they were sampled at (rows a second at speed 1).
class BakedAnimationData : public Engine::Asset {
public:
    // A rate below 1 is refused (logged) and read as 60.
    void OnAfterLoad() override;

    void SetData(Engine::Mesh* mesh, Engine::Texture2D* texture, std::vector<ClipData> clipDatas, float magnitude);
    void SetFramesPerSecond(int framesPerSecond) { framesPerSecond_ = framesPerSecond; }

    Engine::Mesh* Mesh() const { return mesh_; }
    Engine::Texture2D* Texture() const { return texture_; }
    float Magnitude() const { return magnitude_; }
    int FramesPerSecond() const { return framesPerSecond_; }
    int AnimCount() const { return static_cast<int>(clipDatas_.size()); }
    const std::vector<ClipData>& clipDatas() const { return clipDatas_; }

    // Fills the name map from the clip list when it is empty; of two clips with one name the later one stays.
    void CacheDict();
    // From the name map (filled by CacheDict); null when the name is not there.
    const ClipData* GetClipData(const std::string& name) const;
    // From the list; null outside it.
    const ClipData* GetClipData(int index) const;
    // The first clip marked default, or null.
    const ClipData* DefaultClip() const;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Mesh* mesh_ = nullptr;
    Engine::Texture2D* texture_ = nullptr;
    float magnitude_ = 0;
    std::vector<ClipData> clipDatas_;
    std::unordered_map<std::string, const ClipData*> dictData_;
    int framesPerSecond_ = 60;
};
