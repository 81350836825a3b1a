#pragma once

namespace Kelvane::Core {

// The lifecycle every framework object goes through, in this order: bind and listen when enabled, a one-time
// Initialize from its launcher, pool or owner, the four ticks while enabled, CleanUp when returned to the pool, then
// the reverse of enabling.
class IEntity {
public:
    virtual ~IEntity() = default;
    virtual void BindVariable() = 0;
    virtual void ListenEvents() = 0;
    virtual void DoEnable() = 0;
    virtual void Initialize() = 0;
    virtual void EarlyTick() = 0;
    virtual void Tick() = 0;
    virtual void LateTick() = 0;
    virtual void FixedTick() = 0;
    virtual void CleanUp() = 0;
    virtual void DoDisable() = 0;
    virtual void StopListenEvents() = 0;
    virtual void UnbindVariable() = 0;
};

}  // namespace Kelvane::Core
