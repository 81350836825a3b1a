/*
 * Turns the engine's pause callback into a shared event, so that other code can react to a resume
 * without being a component itself.
 */
#include "services/rewards/ApplicationResumeRaiser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"

namespace Torvask {

void ApplicationResumeRaiser::Initialize() {
    BaseMono::Initialize();
    Engine::DontDestroyOnLoad(&transform().root()->gameObject());
}

void ApplicationResumeRaiser::OnApplicationPause(bool paused) {
    // The callback comes for both directions; only the one with `paused` false raises the event.
    if (!paused && resumeEvent)
        resumeEvent->Raise();
}

void ApplicationResumeRaiser::Reflect(Engine::Registry& registry) {
    registry.Class<ApplicationResumeRaiser, Kelvane::Core::BaseMono>("Torvask::ApplicationResumeRaiser")
        .Field("resumeEvent", &ApplicationResumeRaiser::resumeEvent);
}

}  // namespace Torvask
