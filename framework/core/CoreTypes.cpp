/*
 * Describes the core framework types to the reflection registry, tying each registered name to a
 * class, its base and its authored members.
 */
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseMono.h"
#include "framework/core/BaseSO.h"
#include "framework/core/Ticker.h"
#include "framework/core/TickerMono.h"

namespace Kelvane::Core {

namespace {
// Shared by behaviours and data assets, which both inherit these fields from EntityFields, so the
// two registrations cannot drift apart.
template <class Entity>
void RegisterEntityFields(Engine::TypeBuilder<Entity>& type) {
    type.Field("id", &EntityFields::id)
        .Field("ticker", &EntityFields::ticker)
        .Field("earlyTick", &EntityFields::earlyTick)
        .Field("tick", &EntityFields::tick)
        .Field("lateTick", &EntityFields::lateTick)
        .Field("fixedTick", &EntityFields::fixedTick);
}
}  // namespace

void RegisterTypes(Engine::Registry& registry) {
    auto mono = registry.Class<BaseMono, Engine::Behaviour>("Kelvane::Core::BaseMono");
    RegisterEntityFields(mono);
    // Initialize is virtual, so a call through this member pointer reaches the override of the
    // actual behaviour.
    mono.Method("Initialize", &BaseMono::Initialize);
    auto asset = registry.Class<BaseSO, Engine::Asset>("Kelvane::Core::BaseSO");
    RegisterEntityFields(asset);
    registry.Class<Ticker, Engine::Asset>("Kelvane::Core::Ticker").Field("tickerMonoPrefab", &Ticker::tickerMonoPrefab);
    registry.Class<TickerMono, Engine::Behaviour>("Kelvane::Core::TickerMono");
}

}  // namespace Kelvane::Core
