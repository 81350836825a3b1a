#pragma once

#include "engine/content/Asset.h"

namespace Kelvane::Core {

// The local notifications the first scene's launcher schedules once the privacy step has reported. The game's
// notification asset implements it; the framework knows only these two steps.
class NotificationScheduler : public Engine::Asset {
public:
    // Asks for the permission to post notifications when it is missing; runs on without being awaited.
    virtual void Init() = 0;
    // Replaces every scheduled notification with a fresh batch.
    virtual void Schedule() = 0;
};

}  // namespace Kelvane::Core
