#pragma once

#include <memory>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
}

namespace Kelvane::Core {

class IEntity;
class TickerMono;

// The shared four-phase tick loop. Members join a phase at the end and leave by their last entry; every list is
// replaced as a whole on change, so a pass walks the list as it stood when the pass began and allocates nothing.
// The driver (a TickerMono on an object named "Ticker") is created on the first subscription.
class Ticker : public Engine::Asset {
public:
    // Template object carrying the TickerMono; authored.
    Engine::GameObject* tickerMonoPrefab = nullptr;

    void SubEarlyTick(IEntity& entity) { Subscribe(earlyTick_, entity); }
    void SubTick(IEntity& entity) { Subscribe(tick_, entity); }
    void SubLateTick(IEntity& entity) { Subscribe(lateTick_, entity); }
    void SubFixedTick(IEntity& entity) { Subscribe(fixedTick_, entity); }
    void UnsubEarlyTick(IEntity& entity) { Unsubscribe(earlyTick_, entity); }
    void UnsubTick(IEntity& entity) { Unsubscribe(tick_, entity); }
    void UnsubLateTick(IEntity& entity) { Unsubscribe(lateTick_, entity); }
    void UnsubFixedTick(IEntity& entity) { Unsubscribe(fixedTick_, entity); }

    // Creates the driver when it is missing (never created, or destroyed).
    void Validate();

    void EarlyTick();
    // The tick pass, then the tweens on manual update advance by the frame's scaled and unscaled time.
    void Tick();
    void LateTick();
    void FixedTick();

    TickerMono* tickerMono() const { return tickerMono_.Get(); }

private:
    using Members = std::shared_ptr<const std::vector<IEntity*>>;
    void Subscribe(Members& phase, IEntity& entity);
    static void Unsubscribe(Members& phase, IEntity& entity);

    Members earlyTick_ = std::make_shared<const std::vector<IEntity*>>();
    Members tick_ = earlyTick_;
    Members lateTick_ = earlyTick_;
    Members fixedTick_ = earlyTick_;
    Engine::Handle<TickerMono> tickerMono_;
};

}  // namespace Kelvane::Core
