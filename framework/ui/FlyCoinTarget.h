#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/events/Payloads.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Kelvane::UI {

// The currency display that coins fly into: each request springs a burst of pooled coins out of a screen point,
// flies them one by one into the centre of `rect` (following it if it moves) and calls the request's OnCompleted
// when the last one has arrived.
class FlyCoinTarget : public Core::BaseMono {
public:
    Engine::Handle<Engine::RectTransform> rect;
    Engine::GameObject* flyCoinPrefab = nullptr;
    // The coins in flight. The pool owns them; a scene change may return or destroy them behind our back.
    std::vector<Engine::Handle<Engine::GameObject>> flyCoins;

    // Starts one burst; several may run at once.
    void FlyCoin(const Events::FlyCoinData& data);

    // Ends every flight at once: the coins go back to the pool and no OnCompleted is called.
    void DoDisable() override;

private:
    Engine::Coroutine Burst(Events::FlyCoinData data);
    void Return(Engine::GameObject& coin);
};

}  // namespace Kelvane::UI
