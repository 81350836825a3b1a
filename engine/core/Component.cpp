/*
 * Forwards name, tag and transform to the owning object and takes a single component down on
 * request.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    // A copy that no object has adopted yet falls back to its own name; tag and transform have no
    // such fallback and need an owner.
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (gameObject_) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::OnDestroyRequested() {
    if (this == &gameObject_->transform()) {
        Log::Error("Cannot destroy the transform of '" + name() + "'; destroy the object instead");
        return;
    }
    // Deactivation comes first, so a behaviour gets OnDisable before OnDestroy. The memory is left
    // to the Runtime, since the request may come from one of this component's own methods.
    if (gameObject_->activeInHierarchy())
        OnObjectDeactivated();
    OnOwnerDestroyed();
    MarkDestroyed();
    Runtime::QueueFree(this);
}

}  // namespace Engine
