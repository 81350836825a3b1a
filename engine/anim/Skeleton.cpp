/*
 * Holds one poseable instance of an authored skeleton and computes where its bones and attachments
 * lie. Bones and slots are matched to the asset's data by index and point into it, as do the skin
 * and the shown attachments, so the asset must outlive the skeleton. Callers change local values,
 * then call UpdateWorldTransform, and only then read quads; a quad taken earlier shows the
 * previous pose.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Skeleton::Skeleton(const SkeletonAsset& data) : data_(&data), skin_(&data.defaultSkin()) {
    bones_.resize(data.bones().size());
    for (size_t i = 0; i < bones_.size(); ++i)
        bones_[i].data = &data.bones()[i];
    slots_.resize(data.slots().size());
    for (size_t i = 0; i < slots_.size(); ++i)
        slots_[i].data = &data.slots()[i];
    // Needs the data links and the skin from above, because slots find their setup attachments
    // through the skin. World transforms come last, as they are computed from the local values.
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int index = data_->FindBone(name);
    return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_)
        bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = slot.data->color;
        // The slot shows nothing when its setup name is empty, and also when neither the current
        // nor the default skin has the name.
        slot.attachment =
            slot.data->attachment.empty() ? nullptr : GetAttachment(static_cast<int>(i), slot.data->attachment);
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* skin = data_->FindSkin(name);
    if (!skin)
        return false;
    skin_ = skin;
    return true;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (const Attachment* found = skin_->Find(slot, name))
        return found;
    return data_->defaultSkin().Find(slot, name);
}

void Skeleton::UpdateWorldTransform() {
    // A child reads its parent's finished matrix, so parents must stand before their children in
    // the list. The asset's reader accepts no other order.
    for (Bone& bone : bones_) {
        const float radians = bone.rotation * Mathf::Deg2Rad;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        // Local matrix: rotation after scale.
        const float la = cosine * bone.scaleX, lb = -sine * bone.scaleY;
        const float lc = sine * bone.scaleX, ld = cosine * bone.scaleY;
        // A root takes the skeleton's scale where others take a parent matrix, and its descendants
        // inherit that scale through it. With scaleX -1, a root at x = 3 lands at worldX -3.
        if (bone.data->parent < 0) {
            bone.a = scaleX * la;
            bone.b = scaleX * lb;
            bone.c = scaleY * lc;
            bone.d = scaleY * ld;
            bone.worldX = scaleX * bone.x;
            bone.worldY = scaleY * bone.y;
            continue;
        }
        const Bone& parent = bones_[static_cast<size_t>(bone.data->parent)];
        // Parent matrix times local matrix. A parent at (5, 0) turned by 90 degrees has a = 0, b =
        // -1, c = 1, d = 0, so a child at local (2, 0) lands at (5, 2).
        bone.a = parent.a * la + parent.b * lc;
        bone.b = parent.a * lb + parent.b * ld;
        bone.c = parent.c * la + parent.d * lc;
        bone.d = parent.c * lb + parent.d * ld;
        bone.worldX = parent.a * bone.x + parent.b * bone.y + parent.worldX;
        bone.worldY = parent.c * bone.x + parent.d * bone.y + parent.worldY;
    }
}

bool Skeleton::ComputeQuad(int slot, std::array<Vector2, 4>& corners) const {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    if (!s.attachment)
        return false;
    const Attachment& attachment = *s.attachment;
    const Bone& bone = bones_[static_cast<size_t>(s.data->bone)];
    const float radians = attachment.rotation * Mathf::Deg2Rad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float hw = attachment.width * 0.5f;
    const float hh = attachment.height * 0.5f;
    // Corners lie around the attachment's centre: width 4 and height 2 span (-2, -1) to (2, 1).
    const Vector2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        // Turning comes before the offset, so the attachment's x and y place its centre in the
        // bone's space and are not rotated themselves.
        const Vector2 turned{local[i].x * cosine - local[i].y * sine + attachment.x,
                             local[i].x * sine + local[i].y * cosine + attachment.y};
        corners[static_cast<size_t>(i)] = bone.LocalToWorld(turned);
    }
    return true;
}

}  // namespace Engine
