#pragma once

#include <string>

#include "framework/core/Ticker.h"
#include "framework/debug/Quodrik.h"

namespace Kelvane::Core {

class IEntity;

// Joins the phases that the entity's flags select, in the order early, tick, late, fixed. A flag without a ticker
// is an authoring error: it is logged and only the subscription is skipped.
template <class Entity>
void JoinFlaggedPhases(Entity& entity, const std::string& owner) {
    if (!(entity.earlyTick || entity.tick || entity.lateTick || entity.fixedTick))
        return;
    Ticker* ticker = entity.ticker;
    if (!ticker) {
        DebugUtils::Quodrik::LogErrorFormat("'{0}' has tick flags but no ticker; it joins no tick phase", owner);
        return;
    }
    if (entity.earlyTick)
        ticker->SubEarlyTick(entity);
    if (entity.tick)
        ticker->SubTick(entity);
    if (entity.lateTick)
        ticker->SubLateTick(entity);
    if (entity.fixedTick)
        ticker->SubFixedTick(entity);
}

template <class Entity>
void LeaveFlaggedPhases(Entity& entity) {
    Ticker* ticker = entity.ticker;
    if (!ticker)
        return;
    if (entity.earlyTick)
        ticker->UnsubEarlyTick(entity);
    if (entity.tick)
        ticker->UnsubTick(entity);
    if (entity.lateTick)
        ticker->UnsubLateTick(entity);
    if (entity.fixedTick)
        ticker->UnsubFixedTick(entity);
}

}  // namespace Kelvane::Core
