// 1,000 drop items flying in to a hero far away: the drop manager's tick, whose records are updated by a parallel job,
// against the same tick with a plain loop in place of the job (the floor), and the heap allocations of a tick.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <memory>
#include <vector>

#include "combat/characters/Player.h"
#include "combat/drops/DropItem.h"
#include "combat/drops/DropItemManager.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

using namespace Torvask;

constexpr int kItems = 1000;

// The items start on a 40 x 25 grid 10,000 units from the hero, picked up and pushed out, so every tick moves each
// of them and none arrives while the benchmark runs.
struct Field {
    std::unique_ptr<DropItemCollection> items = std::make_unique<DropItemCollection>();
    std::unique_ptr<PlayerVariable> player = std::make_unique<PlayerVariable>();
    DropItemManager* manager = nullptr;

    Field() {
        Engine::Initialize();
        Engine::Runtime::Reset();
        // A stand-in hero, never enabled (it has no stats): the manager reads only its position and life.
        Engine::GameObject* heroObject = Engine::GameObject::Create("Hero");
        heroObject->SetActive(false);
        auto* hero = heroObject->AddComponent<Player>();
        hero->SetAlive(true);
        player->SetValue(Engine::Handle<Player>(hero));
        for (int i = 0; i < kItems; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("Item");
            object->transform().SetPosition({static_cast<float>(i % 40), 0, 10000.0f + static_cast<float>(i / 40)});
            auto* item = object->AddComponent<DropItem>();
            item->dropItemCollection = items.get();
            item->Initialize();
            item->PickedUp = true;
            item->MovedOut = true;
        }
        manager = Engine::GameObject::Create("Drops")->AddComponent<DropItemManager>();
        manager->dropItems = items.get();
        manager->player = player.get();
        Engine::Runtime::Step(0.02f);
    }
};

Field& Shared() {
    static Field field;
    return field;
}

// The manager's tick with the job's records ticked one after another on this thread.
void PlainTick(const Field& field) {
    const Engine::Vector3 heroPosition = field.player->Value()->transform().position();
    const int count = field.items->Count();
    const std::unique_ptr<DropItem::Data[]> records(new DropItem::Data[count]());
    for (int i = 0; i < count; ++i)
        records[i] =
            DropItem::Data(*(*field.items)[i], heroPosition, DropItem::kMagnetRange, Engine::Time::deltaTime());
    for (int i = 0; i < count; ++i)
        records[i].Tick();
    for (int i = count - 1; i >= 0; --i)
        (*field.items)[i]->transform().SetPosition(records[i].position);
}

void BM_ManagerTick1000(benchmark::State& state) {
    Field& field = Shared();
    long allocations = 0;
    long ticks = 0;
    for (auto _ : state) {
        const long before = Bench::Allocations();
        field.manager->Tick();
        allocations += Bench::Allocations() - before;
        ++ticks;
    }
    state.counters["allocs/tick"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(ticks));
}
BENCHMARK(BM_ManagerTick1000)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopTick1000(benchmark::State& state) {
    Field& field = Shared();
    for (auto _ : state)
        PlainTick(field);
}
BENCHMARK(BM_PlainLoopTick1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
