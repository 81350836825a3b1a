#pragma once

#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class Event;
}

namespace Torvask {

// Raises its event each time the application returns from the background. Kept across scenes from its
// initialisation.
class ApplicationResumeRaiser : public Kelvane::Core::BaseMono {
public:
    Kelvane::Events::Event* resumeEvent = nullptr;

    void Initialize() override;
    void OnApplicationPause(bool paused) override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
