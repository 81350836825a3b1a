#pragma once

#include "engine/core/Behaviour.h"
#include "framework/core/EntityFields.h"
#include "framework/core/IEntity.h"

namespace Kelvane::Core {

// Base of every framework behaviour. Enabling binds, listens, joins the flagged tick phases, then DoEnable;
// disabling runs DoDisable, leaves the phases, stops listening and unbinds. Subclasses override the lifecycle
// operations and chain to the base.
class BaseMono : public Engine::Behaviour, public IEntity, public EntityFields {
public:
    void BindVariable() override {}
    void ListenEvents() override {}
    void DoEnable() override {}
    void Initialize() override {}
    void EarlyTick() override {}
    void Tick() override {}
    void LateTick() override {}
    void FixedTick() override {}
    void CleanUp() override {}
    void DoDisable() override {}
    void StopListenEvents() override {}
    void UnbindVariable() override {}

protected:
    // The engine's enable and disable callbacks run the framework sequences; subclasses use DoEnable/DoDisable.
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace Kelvane::Core
