// One tick pass over 10,000 members against a plain loop of virtual calls, and a raise to 1,000 listeners.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "framework/core/BaseMono.h"
#include "framework/core/Ticker.h"
#include "framework/events/Channels.h"

namespace {

using namespace Kelvane;

// Both benchmarks in the pair tick this same class, so the work inside the call is equal and the
// difference in time comes from how the call is reached.
class Member : public Core::BaseMono {
public:
    void Tick() override { ++count; }
    long count = 0;
};

constexpr int kMembers = 10000;

// The object is inactive while the component is added, so `ticker` and `tick` are already set when
// SetActive(true) brings the member to life. Members point at the caller's ticker, so both callers
// reset the runtime before their local ticker goes out of scope.
std::vector<Member*> MakeMembers(Core::Ticker& ticker) {
    std::vector<Member*> members;
    for (int i = 0; i < kMembers; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("M");
        object->SetActive(false);
        auto* member = object->AddComponent<Member>();
        member->ticker = &ticker;
        member->tick = true;
        object->SetActive(true);
        members.push_back(member);
    }
    return members;
}

void BM_TickPass(benchmark::State& state) {
    Engine::Initialize();
    Engine::Runtime::Reset();
    Core::Ticker ticker;
    MakeMembers(ticker);
    long allocated = 0;
    for (auto _ : state) {
        // Allocations are sampled around the pass alone and summed, then divided by the
        // iterations, so building the 10,000 members is not counted.
        const long before = Bench::Allocations();
        ticker.Tick();
        allocated += Bench::Allocations() - before;
    }
    state.counters["allocations_per_pass"] = benchmark::Counter(static_cast<double>(allocated) / state.iterations());
    state.SetItemsProcessed(state.iterations() * kMembers);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_TickPass);

void BM_PlainVirtualTicks(benchmark::State& state) {
    Engine::Runtime::Reset();
    Core::Ticker ticker;
    // The ticker only serves the set-up here and is never ticked. The loop goes through IEntity
    // pointers, which keeps each Tick a virtual call.
    std::vector<Core::IEntity*> entities;
    for (Member* member : MakeMembers(ticker))
        entities.push_back(member);
    for (auto _ : state) {
        for (Core::IEntity* entity : entities)
            entity->Tick();
        // Makes the compiler assume memory is read here, so the increments of `count` must be
        // stored on every pass.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_PlainVirtualTicks);

class Listener : public Events::IEventListener<int> {
public:
    void OnEventRaised(const int& value) override { total += value; }
    long total = 0;
};

void BM_RaiseToListeners(benchmark::State& state) {
    Events::IntegerEvent channel;
    // Built at full size and never grown, so the listeners stay at the addresses handed to the
    // channel.
    std::vector<Listener> listeners(1000);
    for (Listener& listener : listeners)
        channel.AddListener(listener);
    long allocated = 0;
    for (auto _ : state) {
        const long before = Bench::Allocations();
        channel.Raise(1);
        allocated += Bench::Allocations() - before;
    }
    state.counters["allocations_per_raise"] = benchmark::Counter(static_cast<double>(allocated) / state.iterations());
    // One raise counts as 1,000 items, so the reported rate is per listener call, not per raise.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RaiseToListeners);

}  // namespace

BENCHMARK_MAIN();
