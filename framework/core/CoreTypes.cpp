#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseMono.h"
#include "framework/core/BaseSO.h"
#include "framework/core/Ticker.h"
#include "framework/core/TickerMono.h"

namespace Kelvane::Core {

void RegisterTypes(Engine::Registry& registry) {
    registry.Class<BaseMono, Engine::Behaviour>("Kelvane::Core::BaseMono")
        .Field("id", &BaseMono::id)
        .Field("ticker", &BaseMono::ticker)
        .Field("earlyTick", &BaseMono::earlyTick)
        .Field("tick", &BaseMono::tick)
        .Field("lateTick", &BaseMono::lateTick)
        .Field("fixedTick", &BaseMono::fixedTick)
        .Method("Initialize", &BaseMono::Initialize);
    registry.Class<BaseSO, Engine::Asset>("Kelvane::Core::BaseSO")
        .Field("id", &BaseSO::id)
        .Field("ticker", &BaseSO::ticker)
        .Field("earlyTick", &BaseSO::earlyTick)
        .Field("tick", &BaseSO::tick)
        .Field("lateTick", &BaseSO::lateTick)
        .Field("fixedTick", &BaseSO::fixedTick);
    registry.Class<Ticker, Engine::Asset>("Kelvane::Core::Ticker").Field("tickerMonoPrefab", &Ticker::tickerMonoPrefab);
    registry.Class<TickerMono, Engine::Behaviour>("Kelvane::Core::TickerMono");
}

}  // namespace Kelvane::Core
