/*
 * Packs the images a skeleton's attachments name, plus a white block for flat attachments, into
 * one texture laid out as a single row. The first call to For runs the constructor, which collects
 * the distinct image paths, decodes them, assigns cells, copies the pixels and uploads the result;
 * later calls return the stored atlas. RegionOf then maps an attachment to its texture
 * coordinates. An image that cannot be loaded is logged and gets no cell, so its attachments
 * sample the white block.
 */
#include "engine/anim/SkeletonAtlas.h"

#include <algorithm>
#include <memory>

#include "engine/anim/SkeletonAsset.h"
#include "engine/anim/Skeletons.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {

// Transparent texels left around each image, so that bilinear sampling at an edge does not reach a neighbour.
constexpr int kPadding = 2;

struct Image {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    int x = 0;  // left edge of the image's cell in the atlas
};

bool LoadImage(Image& image) {
    // The name is checked before it is joined to the root, because joining a std::filesystem path
    // with an absolute one discards the left side.
    if (!Skeletons::IsRelativeName(image.path)) {
        Log::Error("Skeleton texture \"" + image.path + "\" is not a path below the content root");
        return false;
    }
    std::string reason;
    const auto bytes = ReadRegularFileInside(Skeletons::contentRoot() / image.path, Skeletons::contentRoot(), reason);
    if (!bytes) {
        Log::Error("Skeleton texture \"" + image.path + "\" " + reason);
        return false;
    }
    Texture2D decoded;
    if (!decoded.LoadImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()))) {
        Log::Error("Skeleton texture \"" + image.path + "\" is not a readable image");
        return false;
    }
    image.width = decoded.width();
    image.height = decoded.height();
    image.pixels = decoded.GetPixels32();
    return true;
}

}  // namespace

const SkeletonAtlas& SkeletonAtlas::For(const SkeletonAsset& skeleton) {
    // The atlas sits in a mutable member, so a const skeleton can still gain one. An image that
    // failed during this first build is not tried again.
    if (!skeleton.atlas_)
        skeleton.atlas_.reset(new SkeletonAtlas(skeleton));
    return *skeleton.atlas_;
}

// Defined here because destroying the unique_ptr needs the complete Texture2D type, which the
// header only declares.
SkeletonAtlas::~SkeletonAtlas() = default;

SkeletonAtlas::SkeletonAtlas(const SkeletonAsset& skeleton) {
    std::vector<Image> images;
    for (const auto& skin : skeleton.skins()) {
        for (const Skin::Entry& entry : skin->entries()) {
            const Attachment& attachment = entry.attachment;
            if (!attachment.textured())
                continue;
            // Several attachments or skins may name the same image; comparing paths gives it one
            // shared cell.
            const bool known = std::any_of(images.begin(), images.end(),
                                           [&](const Image& image) { return image.path == attachment.texture; });
            if (!known) {
                images.emplace_back();
                images.back().path = attachment.texture;
            }
        }
    }
    images.erase(std::remove_if(images.begin(), images.end(), [](Image& image) { return !LoadImage(image); }),
                 images.end());

    // The flat block at the origin is 32 + 2 * 6 = 44 texels square. With one 100 by 50 image, its
    // cell starts at x = 44 and the atlas becomes 44 + 104 = 148 wide and max(44, 54) = 54 high.
    const int block = kFlatCore + 2 * kFlatBorder;
    int width = block;
    int height = block;
    for (Image& image : images) {
        image.x = width;
        width += image.width + 2 * kPadding;
        height = std::max(height, image.height + 2 * kPadding);
    }

    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 0));
    const auto put = [&](int x, int y, Color32 color) {
        pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = color;
    };
    // The border is transparent white, so that filtering at the block's edge fades it out without darkening it.
    for (int y = 0; y < block; ++y) {
        for (int x = 0; x < block; ++x) {
            const bool core =
                x >= kFlatBorder && x < kFlatBorder + kFlatCore && y >= kFlatBorder && y < kFlatBorder + kFlatCore;
            put(x, y, Color32(255, 255, 255, core ? 255 : 0));
        }
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // This region includes the border, so the quad must grow by 6 / 32 = 0.1875 of its size per
    // side. A 64-wide quad becomes 88 wide, and the core's 32 / 44 share of that is the original
    // 64.
    flat_ = {{0.0f, 0.0f}, {block / w, block / h}, static_cast<float>(kFlatBorder) / kFlatCore};
    for (const Image& image : images) {
        const int left = image.x + kPadding;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x)
                put(left + x, kPadding + y, image.pixels[static_cast<size_t>(y * image.width + x)]);
        }
        // The padding is left out of the region and the margin stays 0. In the 100 by 50 example,
        // u runs from 46 / 148 to 146 / 148.
        images_.emplace_back(
            image.path, Region{{left / w, kPadding / h}, {(left + image.width) / w, (kPadding + image.height) / h}});
    }

    texture_ = std::make_unique<Texture2D>(width, height);
    texture_->SetName("Atlas " + skeleton.name());
    texture_->SetPixels32(std::move(pixels));
    texture_->Apply();
}

const SkeletonAtlas::Region& SkeletonAtlas::RegionOf(const Attachment& attachment) const {
    if (attachment.textured()) {
        for (const auto& [path, region] : images_) {
            if (path == attachment.texture)
                return region;
        }
    }
    return flat_;
}

}  // namespace Engine
