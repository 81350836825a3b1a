/*
 * Keeps one member list per phase and runs each phase as a pass over it. Subscribing and
 * unsubscribing build a new list and swap it in, so a pass in progress is never disturbed.
 * Subscribing also makes sure a driver exists to call the passes.
 */
#include "framework/core/Ticker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/IEntity.h"
#include "framework/core/TickerMono.h"

namespace Kelvane::Core {

namespace {
template <class Call>
void RunPass(const std::shared_ptr<const std::vector<IEntity*>>& phase, Call call) {
    // Holding the list keeps it alive and unchanged for the whole pass, whatever members do meanwhile.
    const std::shared_ptr<const std::vector<IEntity*>> members = phase;
    // A member that leaves during the pass is still called if its turn is yet to come, so it must
    // stay alive until the pass ends.
    for (IEntity* member : *members)
        call(*member);
}
}  // namespace

void Ticker::Subscribe(Members& phase, IEntity& entity) {
    Validate();
    // Never push into the current list: a running pass may hold it, and the phases start out
    // sharing one empty list.
    auto next = std::make_shared<std::vector<IEntity*>>(*phase);
    next->push_back(&entity);
    phase = std::move(next);
}

void Ticker::Unsubscribe(Members& phase, IEntity& entity) {
    const auto found = std::find(phase->rbegin(), phase->rend(), &entity);
    if (found == phase->rend())
        return;
    auto next = std::make_shared<std::vector<IEntity*>>(*phase);
    // Turns the reverse iterator into a forward index: for A in [A, B, A] the distance to rend is
    // 3, so index 2 is erased.
    next->erase(next->begin() + (std::distance(found, phase->rend()) - 1));
    phase = std::move(next);
}

void Ticker::Validate() {
    if (tickerMono_)
        return;
    Engine::GameObject* driver = tickerMonoPrefab ? Engine::Instantiate(*tickerMonoPrefab) : nullptr;
    TickerMono* mono = driver ? driver->GetComponent<TickerMono>() : nullptr;
    if (!mono) {
        // No authored template (or one without the driver): make a bare driver so the phases still run.
        if (driver)
            Engine::Destroy(driver);
        driver = Engine::GameObject::Create("Ticker");
        mono = driver->AddComponent<TickerMono>();
    }
    driver->SetName("Ticker");
    mono->SetTicker(this);
    tickerMono_ = mono;
}

void Ticker::EarlyTick() {
    RunPass(earlyTick_, [](IEntity& member) { member.EarlyTick(); });
}

void Ticker::Tick() {
    RunPass(tick_, [](IEntity& member) { member.Tick(); });
    // Runs after the members, and is not reached in a frame where one of them throws.
    Engine::Tweens::ManualUpdate(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
}

void Ticker::LateTick() {
    RunPass(lateTick_, [](IEntity& member) { member.LateTick(); });
}

void Ticker::FixedTick() {
    RunPass(fixedTick_, [](IEntity& member) { member.FixedTick(); });
}

}  // namespace Kelvane::Core
