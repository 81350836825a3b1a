#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

class FrameBuilder;
class Material;

// Base of everything drawn in the world. A renderer draws while it is enabled and its object is active, for every
// camera whose culling mask holds the object's layer and whose view its bounds touch.
class Renderer : public Component {
public:
    ~Renderer() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Drawn by at least one camera in the last rendered frame.
    bool isVisible() const { return visible_; }

    Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetSharedMaterial(Material* material);
    const std::vector<Material*>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Material*> materials);
    // This renderer's own copy of its first material, made on first use; changes to it touch no other renderer.
    Material* material();
    // Own copies of every material slot.
    const std::vector<Material*>& materials();

    // Values applied over the materials for this renderer only; the block is copied.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const PropertySheet* propertySheet() const { return block_.isEmpty() ? nullptr : &block_.sheet(); }

    // Order among transparent renderers: higher draws later (on top).
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

    void OnObjectActivated() override;
    void OnObjectDeactivated() override;
    void OnOwnerDestroyed() override;

    // Appends the draw of one material slot for the builder's camera.
    virtual void Draw(FrameBuilder& builder, int slot) const = 0;
    // How many material slots it draws (each sorted on its own).
    virtual int slotCount() const { return materials_.empty() ? 0 : static_cast<int>(materials_.size()); }
    // Material used when the slot has none (renderers with a default look).
    virtual const Material* fallbackMaterial() const { return nullptr; }
    // Advances per-frame state (trails, particles) once per rendered frame, before any camera draws.
    virtual void Simulate() {}

private:
    friend class Graphics;
    friend class FrameBuilder;
    void Refresh();

    std::vector<Material*> materials_;
    std::vector<std::unique_ptr<Material>> ownMaterials_;
    MaterialPropertyBlock block_;
    int sortingOrder_ = 0;
    bool enabled_ = true;
    bool visible_ = false;
    bool registered_ = false;
    int registryIndex_ = -1;
};

}  // namespace Engine
