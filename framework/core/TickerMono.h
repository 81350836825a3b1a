#pragma once

#include "engine/core/Behaviour.h"

namespace Kelvane::Core {

class Ticker;

// The one driver of the tick loop: fixed ticks on every physics step, early tick and tick every frame, late tick after
// all updates. It survives scene loads from its first frame.
class TickerMono : public Engine::Behaviour {
public:
    Ticker* ticker() const { return ticker_; }
    void SetTicker(Ticker* ticker) { ticker_ = ticker; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    Ticker* ticker_ = nullptr;
};

}  // namespace Kelvane::Core
