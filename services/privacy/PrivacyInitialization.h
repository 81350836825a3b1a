#pragma once

#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class Event;
}

namespace Torvask {

// The privacy step of the start-up: reports one second of real time after it starts, which lets the first scene's
// launch go on. It does no consent or tracking work of its own; the two tracking entry points report at once.
class PrivacyInitialization : public Kelvane::Core::BaseMono {
public:
    Kelvane::Events::Event* privacyInitializedEvent = nullptr;

    static void Reflect(Engine::Registry& registry);

    // Survives scene loads from here on; reports after 1 s of real time.
    void Initialize() override;
    void RequestAuthorizationTracking();
    // The answer of a tracking-permission request; the status is not looked at.
    void CallbackAuthorizationTracking(int status);

private:
    void Report();
};

}  // namespace Torvask
