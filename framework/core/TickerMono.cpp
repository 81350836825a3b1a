#include "framework/core/TickerMono.h"

#include "engine/core/GameObject.h"
#include "engine/core/SafeCall.h"
#include "framework/core/Ticker.h"

namespace Kelvane::Core {

void TickerMono::Start() {
    Engine::DontDestroyOnLoad(&gameObject());
}

void TickerMono::FixedUpdate() {
    if (ticker_)
        ticker_->FixedTick();
}

void TickerMono::Update() {
    if (!ticker_)
        return;
    // A failing member ends its own phase's pass for this frame, not the other phase.
    Engine::SafeCall(*this, "EarlyTick", [this] { ticker_->EarlyTick(); });
    ticker_->Tick();
}

void TickerMono::LateUpdate() {
    if (ticker_)
        ticker_->LateTick();
}

}  // namespace Kelvane::Core
