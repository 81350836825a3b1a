/*
 * Keeps a renderer's registration with Graphics in step with its enabled flag and its object's
 * state, and manages its material slots. Slots hold raw pointers, either to shared materials or to
 * clones kept in ownMaterials_, which are made on demand.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace Engine {

// Registration and visibility are not copied, so the copy starts unregistered. Slots holding
// shared materials go on sharing them.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      block_(other.block_),
      sortingOrder_(other.sortingOrder_),
      enabled_(other.enabled_) {
    // A copy gets copies of the original's own materials, not pointers into it.
    for (Material*& slot : materials_) {
        for (const auto& own : other.ownMaterials_) {
            if (slot != own.get())
                continue;
            ownMaterials_.push_back(own->Clone());
            ownMaterials_.back()->SetName(own->name());
            slot = ownMaterials_.back().get();
            break;
        }
    }
}

Renderer::~Renderer() {
    // Graphics must not keep a renderer that is gone.
    Graphics::Unregister(*this);
}

void Renderer::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Refresh();
}

void Renderer::Refresh() {
    const bool draws = enabled_ && IsAlive() && !destroying() && gameObject().activeInHierarchy();
    if (draws) {
        Graphics::Register(*this);
    } else {
        // Also reached by renderers that were never registered, such as a disabled one whose
        // object activates.
        Graphics::Unregister(*this);
    }
}

void Renderer::OnObjectActivated() {
    Refresh();
}
void Renderer::OnObjectDeactivated() {
    Graphics::Unregister(*this);
}
void Renderer::OnOwnerDestroyed() {
    Graphics::Unregister(*this);
}

void Renderer::SetSharedMaterial(Material* material) {
    if (materials_.empty()) {
        materials_.push_back(material);
    } else {
        materials_.front() = material;
    }
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) {
    materials_ = std::move(materials);
}

Material* Renderer::material() {
    if (materials_.empty())
        materials_.push_back(nullptr);
    Material*& slot = materials_.front();
    // A slot already holding an own clone is returned as is, so repeated calls give the same
    // material.
    for (const auto& own : ownMaterials_) {
        if (own.get() == slot)
            return slot;
    }
    const Material* source = slot ? slot : fallbackMaterial();
    ownMaterials_.push_back(source ? source->Clone() : std::make_unique<Material>());
    slot = ownMaterials_.back().get();
    return slot;
}

const std::vector<Material*>& Renderer::materials() {
    // Unlike material(), this adds no slot to an empty list.
    for (Material*& slot : materials_) {
        bool owned = false;
        for (const auto& own : ownMaterials_)
            owned = owned || own.get() == slot;
        if (owned)
            continue;
        const Material* source = slot ? slot : fallbackMaterial();
        // The clones sit behind unique_ptr, so growing this vector leaves the slots' raw pointers
        // valid.
        ownMaterials_.push_back(source ? source->Clone() : std::make_unique<Material>());
        slot = ownMaterials_.back().get();
    }
    return materials_;
}

}  // namespace Engine
