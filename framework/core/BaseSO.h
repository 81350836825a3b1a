#pragma once

#include "engine/content/Asset.h"
#include "framework/core/EntityFields.h"
#include "framework/core/IEntity.h"

namespace Kelvane::Core {

// Base of every framework data asset. Its owner calls its lifecycle operations; Enable and Disable would join and
// leave the flagged tick phases, but the game never calls them.
class BaseSO : public Engine::Asset, public IEntity, public EntityFields {
public:
    // BindVariable, ListenEvents, then join the flagged phases.
    void Enable();
    // Leave the flagged phases, then StopListenEvents, UnbindVariable.
    void Disable();

    void BindVariable() override {}
    void ListenEvents() override {}
    void Initialize() override {}
    void EarlyTick() override {}
    void Tick() override {}
    void LateTick() override {}
    void FixedTick() override {}
    void CleanUp() override {}
    void StopListenEvents() override {}
    void UnbindVariable() override {}

private:
    void DoEnable() final {}
    void DoDisable() final {}
};

}  // namespace Kelvane::Core
