#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

class SkeletonAsset;
class Texture2D;
struct Attachment;

// One texture holding everything a skeleton draws: a white block for flat attachments and every image its textured
// attachments name (files below the content root), side by side. Built on first use and kept with the skeleton data.
class SkeletonAtlas {
public:
    // Where an attachment's quad samples the atlas. `margin` is how far, as a fraction of the quad's width and height,
    // the drawn quad reaches beyond the attachment on each side: flat attachments draw with a transparent border
    // around the white block, so that outlines drawn into transparent texels have room.
    struct Region {
        Vector2 uvMin;
        Vector2 uvMax;
        float margin = 0.0f;
    };

    static const SkeletonAtlas& For(const SkeletonAsset& skeleton);

    ~SkeletonAtlas();

    Texture2D* texture() const { return texture_.get(); }
    // The region of the attachment's image; the flat block for flat attachments and for images that failed to load.
    const Region& RegionOf(const Attachment& attachment) const;

    // Texels of the flat block's white core, and of its transparent border on each side.
    static constexpr int kFlatCore = 32;
    static constexpr int kFlatBorder = 6;

private:
    explicit SkeletonAtlas(const SkeletonAsset& skeleton);

    std::unique_ptr<Texture2D> texture_;
    Region flat_;
    std::vector<std::pair<std::string, Region>> images_;
};

}  // namespace Engine
