#pragma once

#include <string>

#include "engine/content/Asset.h"
#include "framework/core/IEntity.h"

namespace Kelvane::Pooling {
class Pools;
}

namespace Kelvane::Core {

class Ticker;

// Base of every framework data asset. Its owner calls its lifecycle operations; Enable and Disable would join and
// leave the flagged tick phases, but the game never calls them.
class BaseSO : public Engine::Asset, public IEntity {
public:
    std::string id;
    Pooling::Pools* pools = nullptr;
    Ticker* ticker = nullptr;
    bool earlyTick = false;
    bool tick = false;
    bool lateTick = false;
    bool fixedTick = false;

    const std::string& Id() const { return id; }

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
