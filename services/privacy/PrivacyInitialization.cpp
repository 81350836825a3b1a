/*
 * Raises one event to tell the rest of the start-up that the privacy step is over. The delayed
 * call from Initialize and both tracking methods end in Report, which keeps no record of earlier
 * reports.
 */
#include "services/privacy/PrivacyInitialization.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/utils/BehaviourExtension.h"

namespace Torvask {

namespace {
constexpr float kReportDelay = 1.0f;
}

void PrivacyInitialization::Reflect(Engine::Registry& registry) {
    registry.Class<PrivacyInitialization, Kelvane::Core::BaseMono>("Torvask::PrivacyInitialization")
        .Field("privacyInitializedEvent", &PrivacyInitialization::privacyInitializedEvent)
        .Method("RequestAuthorizationTracking", &PrivacyInitialization::RequestAuthorizationTracking);
}

void PrivacyInitialization::Initialize() {
    Engine::DontDestroyOnLoad(&gameObject());
    BaseMono::Initialize();
    // A tracking call made during the delay does not cancel this report, so listeners can receive
    // the event more than once.
    Kelvane::Utils::BehaviourExtension::Delay(*this, kReportDelay, true, [this] { Report(); });
}

void PrivacyInitialization::RequestAuthorizationTracking() {
    Report();
}

void PrivacyInitialization::CallbackAuthorizationTracking(int /*status*/) {
    Report();
}

void PrivacyInitialization::Report() {
    if (privacyInitializedEvent)
        privacyInitializedEvent->Raise();
}

}  // namespace Torvask
