#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "framework/core/IEntity.h"

namespace Kelvane::Pooling {
class Pools;
}

namespace Kelvane::Core {

class Ticker;

// Base of every framework behaviour. Enabling binds, listens, joins the flagged tick phases, then DoEnable;
// disabling runs DoDisable, leaves the phases, stops listening and unbinds. Subclasses override the lifecycle
// operations and chain to the base.
class BaseMono : public Engine::Behaviour, public IEntity {
public:
    std::string id;
    Pooling::Pools* pools = nullptr;
    Ticker* ticker = nullptr;
    bool earlyTick = false;
    bool tick = false;
    bool lateTick = false;
    bool fixedTick = false;

    const std::string& Id() const { return id; }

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
