/*
 * Turns authored settings into a playing skeleton and then into triangles. The accessors,
 * SetAnimationName and Advance first make sure the instance matches skeletonData, building it when
 * needed. animationName and BuildGeometry are const and cannot build, so they yield nothing until
 * one of those has run. Advance poses the skeleton for the frame, and BuildGeometry converts that
 * pose into quads whose coordinates refer to the texture from atlasTexture.
 */
#include "engine/anim/SkeletonPlayer.h"

#include <array>

#include "engine/anim/SkeletonAtlas.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

void SkeletonGeometry::Clear() {
    positions.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

// built_ stays null in the copy, so its first use builds a separate instance. The skeleton data
// itself is shared through the pointer.
SkeletonPlayer::SkeletonPlayer(const SkeletonPlayer& other)
    : skeletonData(other.skeletonData),
      initialSkin(other.initialSkin),
      startingAnimation(other.startingAnimation),
      loop(other.loop),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime),
      initialFlipX(other.initialFlipX) {}

SkeletonPlayer::~SkeletonPlayer() = default;

void SkeletonPlayer::EnsureBuilt() {
    // Only the pointer is compared: changing initialSkin or another setting on a built player has
    // no effect on the skeleton until Rebuild is called. Setting skeletonData to null also lands
    // here and drops the old instance.
    if (built_ != skeletonData || (skeletonData && !skeleton_))
        Rebuild();
}

Skeleton* SkeletonPlayer::skeleton() {
    EnsureBuilt();
    return skeleton_.get();
}

AnimationTracks* SkeletonPlayer::tracks() {
    EnsureBuilt();
    return tracks_.get();
}

void SkeletonPlayer::Rebuild() {
    built_ = skeletonData;
    skeleton_.reset();
    tracks_.reset();
    if (!skeletonData)
        return;
    skeleton_ = std::make_unique<Skeleton>(*skeletonData);
    tracks_ = std::make_unique<AnimationTracks>(*skeletonData);
    skeleton_->scaleX = initialFlipX ? -1.0f : 1.0f;
    if (!initialSkin.empty()) {
        if (skeleton_->SetSkin(initialSkin)) {
            // Setup attachments are looked up through the current skin, so the slots are reset
            // after the skin changes.
            skeleton_->SetSlotsToSetupPose();
        } else {
            Log::Warning("Skeleton \"" + skeletonData->name() + "\" has no skin \"" + initialSkin + "\"");
        }
    }
    if (!startingAnimation.empty())
        tracks_->SetAnimation(0, startingAnimation, loop);
    // Posing right away lets BuildGeometry show the starting pose before the first Advance.
    tracks_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

std::string_view SkeletonPlayer::animationName() const {
    // Tracks built from earlier skeleton data are ignored until the rebuild.
    const TrackEntry* current = tracks_ && built_ == skeletonData ? tracks_->GetCurrent(0) : nullptr;
    return current ? std::string_view(current->animation().name) : std::string_view();
}

void SkeletonPlayer::SetAnimationName(std::string_view name) {
    AnimationTracks* state = tracks();
    if (!state)
        return;
    if (name.empty()) {
        state->ClearTrack(0);
        return;
    }
    const TrackEntry* current = state->GetCurrent(0);
    // The loop flag counts too: if "walk" plays once and `loop` is then set to true, asking for
    // "walk" again sets it anew.
    if (current && current->animation().name == name && current->loop == loop)
        return;
    state->SetAnimation(0, name, loop);
}

float SkeletonPlayer::GetAnimationDuration(std::string_view name) const {
    const SkeletalClip* clip = skeletonData ? skeletonData->FindAnimation(name) : nullptr;
    return clip ? clip->duration : 0.0f;
}

void SkeletonPlayer::Advance(float delta) {
    if (!tracks())
        return;
    // The order matters: tracks move first, then write the pose, then world transforms are derived
    // from it. With timeScale 0.5, a delta of 0.02 advances the tracks by 0.01 seconds.
    tracks_->Update(delta * timeScale);
    tracks_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

float SkeletonPlayer::FrameDelta() const {
    return unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

void SkeletonPlayer::BuildGeometry(SkeletonGeometry& geometry, float depthStep) const {
    geometry.Clear();
    if (!skeleton_ || built_ != skeletonData)
        return;
    const SkeletonAtlas& atlas = SkeletonAtlas::For(*skeletonData);
    const auto& slots = skeleton_->slots();
    std::array<Vector2, 4> corners;
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        // Slots without a quad are skipped here, before the attachment is dereferenced below.
        if (!skeleton_->ComputeQuad(static_cast<int>(i), corners))
            continue;
        const SkeletonAtlas::Region& region = atlas.RegionOf(*slot.attachment);
        if (region.margin > 0.0f) {
            // Grow the quad by the margin along its own edges, keeping its centre.
            const Vector2 across = (corners[1] - corners[0]) * region.margin;
            // Corners 1 and 3 are the neighbours of corner 0, so these offsets follow the quad's
            // rotation and scale. For a 64 by 32 quad at the origin, corner 0 moves to (-12, -6)
            // and corner 2 to (76, 38).
            const Vector2 up = (corners[3] - corners[0]) * region.margin;
            corners[0] = corners[0] - across - up;
            corners[1] = corners[1] + across - up;
            corners[2] = corners[2] + across + up;
            corners[3] = corners[3] - across + up;
        }
        // Depth uses the slot index, not the number of quads, so hiding one slot does not shift
        // the others.
        const float z = -depthStep * static_cast<float>(i);
        const int base = static_cast<int>(geometry.positions.size());
        for (const Vector2& corner : corners)
            geometry.positions.emplace_back(corner.x, corner.y, z);
        // The coordinates must follow the corner order: 0 takes uvMin and 2 takes uvMax.
        geometry.uv.insert(
            geometry.uv.end(),
            {region.uvMin, {region.uvMax.x, region.uvMin.y}, region.uvMax, {region.uvMin.x, region.uvMax.y}});
        const Color color = slot.color * slot.attachment->color;
        geometry.colors.insert(geometry.colors.end(), 4, color);
        // Both triangles share the diagonal from corner 0 to 2. The third quad has base 8 and
        // gives 8, 9, 10 and 10, 11, 8.
        geometry.triangles.insert(geometry.triangles.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
}

Texture2D* SkeletonPlayer::atlasTexture() const {
    return skeletonData ? SkeletonAtlas::For(*skeletonData).texture() : nullptr;
}

}  // namespace Engine
