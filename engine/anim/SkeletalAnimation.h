#pragma once

#include <memory>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {

class Mesh;
class MeshRenderer;

// A skeleton drawn in the world: plays in Update and, before each frame is drawn, turns its pose into the mesh of
// the object's MeshFilter, drawn by the object's MeshRenderer (both added when missing; a renderer without a material
// gets the "Character" shader's). The skeleton lies in the object's XY plane, facing -Z, one slot slightly in front
// of the one before. Per-object material values (fill, outline) go through the renderer's property block.
class SkeletalAnimation : public Behaviour, public SkeletonPlayer {
public:
    SkeletalAnimation();
    SkeletalAnimation(const SkeletalAnimation& other);
    ~SkeletalAnimation() override;

    // Depth between consecutive slots, in the skeleton's units.
    static constexpr float kSlotDepth = 0.001f;

    // The renderer drawing the skeleton; null before the component has woken or once the renderer is gone.
    MeshRenderer* meshRenderer() const { return renderer_.Get(); }
    const Mesh* mesh() const { return mesh_.get(); }

    // Rebuilds the mesh from the current pose. Runs for every enabled component before the frame is drawn.
    void UpdateMesh();
    // Adds the mesh refresh to the frame loop (before the render pass) and its clean-up to the runtime reset.
    static void InstallHooks();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::unique_ptr<Mesh> mesh_;
    Handle<MeshRenderer> renderer_;
    Texture2D* appliedAtlas_ = nullptr;
    SkeletonGeometry geometry_;
};

}  // namespace Engine
