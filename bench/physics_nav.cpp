// Physics queries in a scene of 500 colliders (10,000 raycasts, 1,000 sphere overlaps) and one navigation update of
// 300 agents walking across a level with obstacles.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace Engine;

constexpr float kArea = 100.0f;

// `half` is half the side of a square centred on the origin: 50 gives x and z from -50 to 50, with
// y left at 0 for callers to raise.
Vector3 RandomPoint(float half) {
    return {Random::Range(-half, half), 0.0f, Random::Range(-half, half)};
}

// 500 colliders scattered over a 100 x 100 area on eight layers, a tenth of them triggers.
void BuildColliderScene() {
    Engine::Initialize();
    Runtime::Reset();
    // A fixed seed repeats the same scene in each run. All later random draws share this sequence,
    // so adding one draw changes everything placed after it, including the rays and sphere
    // centres.
    Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        GameObject* object = GameObject::Create("Collider");
        object->transform().SetPosition(RandomPoint(kArea / 2) + Vector3(0, Random::Range(0.0f, 2.0f), 0));
        object->transform().SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        // Layers 0 to 7 in turn; 500 colliders put 63 on each of layers 0 to 3 and 62 on each of 4
        // to 7.
        object->SetLayer(i % 8);
        Collider* collider = nullptr;
        // The remainder picks the shape, giving 167 spheres, 167 boxes and 166 capsules.
        switch (i % 3) {
            case 0: {
                auto* sphere = object->AddComponent<SphereCollider>();
                sphere->SetRadius(Random::Range(0.3f, 1.5f));
                collider = sphere;
                break;
            }
            case 1: {
                auto* box = object->AddComponent<BoxCollider>();
                box->SetSize({Random::Range(0.5f, 4.0f), Random::Range(0.5f, 3.0f), Random::Range(0.5f, 4.0f)});
                collider = box;
                break;
            }
            default: {
                auto* capsule = object->AddComponent<CapsuleCollider>();
                capsule->SetRadius(Random::Range(0.3f, 0.8f));
                capsule->SetHeight(Random::Range(1.5f, 3.0f));
                collider = capsule;
                break;
            }
        }
        // Indices 0, 10, up to 490 become triggers, 50 in all.
        collider->SetTrigger(i % 10 == 0);
    }
    // Pushes the poses set above to the physics side before the caller starts timing its queries.
    Physics::SyncTransforms();
}

void BM_Raycast10000(benchmark::State& state) {
    BuildColliderScene();
    std::vector<std::pair<Vector3, Vector3>> rays;
    // The rays are made up front, so the timed loop has no random draws, and each iteration
    // repeats the same batch. Directions have no y part, so the rays run level at height 1.
    for (int i = 0; i < 10000; ++i) {
        const Vector3 direction = RandomPoint(1.0f).normalized();
        rays.emplace_back(RandomPoint(kArea / 2) + Vector3(0, 1, 0), direction);
    }
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [origin, direction] : rays) {
            RaycastHit hit;
            // The mask has bits 0 to 6 set, so the 62 colliders on layer 7 are left out. Each ray
            // reaches 20 units.
            hits += Physics::Raycast(origin, direction, hit, 20.0f, 0b01111111) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits/batch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    Runtime::Reset();
}
BENCHMARK(BM_Raycast10000)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere1000(benchmark::State& state) {
    BuildColliderScene();
    std::vector<Vector3> centres;
    for (int i = 0; i < 1000; ++i) {
        centres.push_back(RandomPoint(kArea / 2) + Vector3(0, 1, 0));
    }
    // Reused for each overlap without clearing, since only the returned count is read. It also
    // caps a single sphere at 100 results.
    std::array<Collider*, 100> buffer;
    long found = 0;
    for (auto _ : state) {
        for (const Vector3& centre : centres) {
            // Unlike the raycasts, this asks for every layer and includes triggers.
            found += Physics::OverlapSphereNonAlloc(centre, 4.0f, buffer, Physics::kAllLayers, QueryTriggers::Collide);
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["found/batch"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    Runtime::Reset();
}
BENCHMARK(BM_OverlapSphere1000)->Unit(benchmark::kMillisecond);

// A 60 x 60 ground with 40 obstacle boxes; 300 agents each walk to a far point, and get a new one on arrival.
void BM_CrowdUpdate300(benchmark::State& state) {
    Engine::Initialize();
    Runtime::Reset();
    Random::InitState(11);
    NavBakeInput level;
    level.vertices = {{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30}};
    // Two triangles share the diagonal from corner 0 to corner 2. Both are wound so that their
    // cross product points up: for 0, 2, 1 it is (60, 0, 60) x (60, 0, 0) = (0, 3600, 0).
    level.triangles = {0, 2, 1, 0, 3, 2};
    for (int i = 0; i < 40; ++i) {
        // Centres stay within 25 of the middle on each axis, 5 short of the ground's edge.
        level.obstacles.push_back({RandomPoint(25) + Vector3(0, 1, 0),
                                   {Random::Range(0.5f, 2.0f), 1, 0.5f},
                                   Quaternion::Euler(0, Random::Range(0.0f, 180.0f), 0)});
    }
    auto* graph = GameObject::Create("Graph")->AddComponent<NavGraph>();
    // The mesh must be loaded before the agents are made, because their start points and goals are
    // sampled from it.
    graph->LoadFromBytes(NavBaker::Bake(level));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 300; ++i) {
        GameObject* object = GameObject::Create("Agent");
        Vector3 start;
        graph->mesh().SamplePosition(RandomPoint(28), 3.0f, start);
        object->transform().SetPosition(start);
        agents.push_back(object->AddComponent<NavAgent>());
    }
    auto retarget = [&](NavAgent& agent) {
        Vector3 goal;
        // An agent gets a new destination only when the sampling succeeds; otherwise it keeps the
        // one it had.
        if (graph->mesh().SamplePosition(RandomPoint(28), 3.0f, goal)) {
            agent.SetDestination(goal);
        }
    };
    for (NavAgent* agent : agents) {
        retarget(*agent);
    }
    // All 300 agents have just been given goals, so the first update after that burst is run
    // untimed.
    Navigation::Update(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        Navigation::Update(1.0f / 60.0f);
        // Arrivals are checked on every 30th update, half a second of simulated time, with the
        // clock paused. An agent that arrives just after a check therefore waits up to 30 updates
        // for its next goal.
        if (++frame % 30 == 0) {
            state.PauseTiming();
            for (NavAgent* agent : agents) {
                if (agent->reachedEndOfPath()) {
                    retarget(*agent);
                }
            }
            state.ResumeTiming();
        }
    }
    Runtime::Reset();
}
BENCHMARK(BM_CrowdUpdate300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
