/*
 * Turns changes of the enabled switch and of the object's activity into Awake, OnEnable, OnDisable
 * and OnDestroy, and keeps the Runtime's lists in step. enabledRunning_ pairs the calls: Enable
 * runs only while it is false, Disable only while it is true.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"

namespace Engine {

Behaviour::~Behaviour() {
    Runtime::RemoveRunning(this);
    Runtime::RemovePendingStart(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!IsAlive() || !gameObject().activeInHierarchy())
        return;
    if (enabled && !enabledRunning_) {
        Enable();
    } else if (!enabled && enabledRunning_) {
        Disable();
    }
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine coroutine) {
    return Coroutines::Start(*this, std::move(coroutine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    Coroutines::Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    Coroutines::StopAll(*this);
}

void Behaviour::OnObjectActivated() {
    if (!awoken_) {
        awoken_ = true;
        SafeCall(*this, "Awake", [this] { Awake(); });
    }
    // Awake may have disabled, deactivated or destroyed the behaviour, or already enabled it
    // through SetEnabled, so everything is checked anew.
    if (enabled_ && !enabledRunning_ && IsAlive() && !destroying() && gameObject().activeInHierarchy())
        Enable();
}

void Behaviour::OnObjectDeactivated() {
    if (enabledRunning_)
        Disable();
    // Coroutines stop here and not in Disable: switching only `enabled` off leaves them running.
    Coroutines::StopAll(*this);
}

void Behaviour::OnOwnerDestroyed() {
    Coroutines::StopAll(*this);
    // A behaviour that never had its Awake gets no OnDestroy either.
    if (awoken_)
        SafeCall(*this, "OnDestroy", [this] { OnDestroy(); });
}

void Behaviour::Enable() {
    // Set before OnEnable, so a SetEnabled(false) inside that callback sees it and runs Disable.
    enabledRunning_ = true;
    if (started_) {
        Runtime::AddRunning(this);
    } else if (pendingStartIndex_ < 0) {
        Runtime::AddPendingStart(this);
    }
    SafeCall(*this, "OnEnable", [this] { OnEnable(); });
}

void Behaviour::Disable() {
    enabledRunning_ = false;
    Runtime::RemoveRunning(this);
    Runtime::RemovePendingStart(this);
    SafeCall(*this, "OnDisable", [this] { OnDisable(); });
}

}  // namespace Engine
