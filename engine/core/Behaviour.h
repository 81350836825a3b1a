#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace Engine {

class Collider;

// A component with an `enabled` switch and the engine's callbacks. The callbacks run as the frame loop describes:
// Awake once when the object is first active, OnEnable/OnDisable as the behaviour becomes active and enabled or stops
// being so, Start once before the first Update, then FixedUpdate, Update and LateUpdate every frame while enabled.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled on an object that is active in the hierarchy (OnEnable has run and OnDisable has not).
    bool isActiveAndEnabled() const { return enabledRunning_; }

    // Runs the coroutine at once up to its first wait; it resumes with the frame loop until it ends, is stopped, or the
    // object is deactivated or destroyed. Starting on an inactive object logs a warning and does nothing.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    Behaviour() = default;
    // A copy keeps the authored state (enabled) and none of the run-time state.
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    void OnObjectActivated() override;
    void OnObjectDeactivated() override;
    void OnOwnerDestroyed() override;

private:
    friend class Runtime;
    void Enable();
    void Disable();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledRunning_ = false;
    int32_t runningIndex_ = -1;
    int32_t pendingStartIndex_ = -1;
};

}  // namespace Engine
