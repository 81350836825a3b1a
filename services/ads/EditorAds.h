#pragma once

#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class EditorMediation;

// Relays the mock advertisement screens' completions and closes to the development back-end. Initialising it
// destroys its object: a set-up that relies on the relay keeps it out of a launcher's templates.
class EditorAds : public Kelvane::Core::BaseMono {
public:
    EditorMediation* mediation = nullptr;

    static void Reflect(Engine::Registry& registry);

    void Initialize() override;
    void OnCloseReward();
    void OnCompleteReward();
    void OnCloseInterstitial();
};

}  // namespace Torvask
