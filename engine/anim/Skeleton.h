#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A posed bone: local values relative to the parent, and the world transform computed from them
// (x' = a·x + b·y + worldX, y' = c·x + d·y + worldY, in the skeleton's space).
struct Bone {
    const BoneData* data = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float worldX = 0.0f, worldY = 0.0f;

    void SetToSetupPose();
    Vector2 LocalToWorld(Vector2 point) const {
        return {a * point.x + b * point.y + worldX, c * point.x + d * point.y + worldY};
    }
};

// A slot of a skeleton instance: the attachment it currently shows (null for none) and its colour.
struct Slot {
    const SlotData* data = nullptr;
    const Attachment* attachment = nullptr;
    Color color = Color::white();
};

// One instance of an authored skeleton: its bones' current pose, its slots, its skin and its overall scale.
// A negative scaleX mirrors the skeleton horizontally (facing the other way).
class Skeleton {
public:
    explicit Skeleton(const SkeletonAsset& data);

    const SkeletonAsset& data() const { return *data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* FindBone(std::string_view name);

    float scaleX = 1.0f;
    float scaleY = 1.0f;

    // Bones and slots back to the setup pose.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Every slot shows its setup attachment (resolved through the current skin) in its setup colour.
    void SetSlotsToSetupPose();

    const Skin& skin() const { return *skin_; }
    // Makes the named skin current; false (and no change) when the skeleton has no such skin. Slots keep their
    // attachment names; call SetSlotsToSetupPose to show the new skin's attachments.
    bool SetSkin(std::string_view name);
    // The attachment of that name for the slot: the current skin's, else the default skin's; null when neither has it.
    const Attachment* GetAttachment(int slot, std::string_view name) const;

    // Computes every bone's world transform from the local values, parents first.
    void UpdateWorldTransform();

    // The four corners of the slot's attachment in skeleton space (after UpdateWorldTransform), counter-clockwise in
    // the attachment's own space: bottom-left, bottom-right, top-right, top-left. False when the slot shows nothing.
    bool ComputeQuad(int slot, std::array<Vector2, 4>& corners) const;

private:
    const SkeletonAsset* data_;
    const Skin* skin_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace Engine
