// The home scene headless at 540×960: a settled frame (the fight tab shown, its tweens done),
// meant to stay under 1 ms on one core, and opening the evolve tab on a track of 100 steps or more (from the tap to the
// end of the frame that shows it), meant to stay under 8 ms. Run it under `taskset -c 0`.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/GameContent.h"
#include "combat/progression/EvolveManager.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/storage/GameData.h"
#include "screens/GameTypes.h"
#include "screens/home/EvolveScreens.h"
#include "screens/home/HomeTabs.h"

namespace {

using namespace Torvask;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFightTab = 1;
constexpr int kEvolveTab = 4;

void Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Engine::Runtime::Step(kFrame);
}

template <class T>
T* FindInScene() {
    for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true))
            return found;
    }
    return nullptr;
}

// Opens the home scene on the game's content, with an evolve track of `steps` steps when above 0, and lets it
// settle; the tab controller, or null when the scene did not open.
UI::TabController* OpenHome(int steps) {
    if (!Bench::LoadGameContent("torvask-bench-home-screens"))
        return nullptr;
    EvolveManager* evolve = Engine::Content::Find<EvolveManager>("evolveManager");
    if (!evolve)
        return nullptr;
    if (steps > 0) {
        evolve->count = steps;
        evolve->OnAfterLoad();
    }
    evolve->Initialize();  // as the first scene does
    auto load = Engine::SceneManager::LoadSceneAsync("HomeScene");
    for (int frame = 0; frame < 60 && !load->isDone(); ++frame)
        Step(1);
    Step(120);
    return FindInScene<UI::TabController>();
}

void Close() {
    Engine::Runtime::Reset();
    Engine::Content::Release();
    Kelvane::DataStorage::GameData::Clear();
}

void BM_SettledHomeFrame(benchmark::State& state) {
    if (!OpenHome(0)) {
        state.SkipWithError("the home scene did not open");
        return;
    }
    for (auto _ : state)
        Engine::Runtime::Step(kFrame);
    Close();
}
BENCHMARK(BM_SettledHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_OpenEvolveTab(benchmark::State& state) {
    // The track is built in whole cycles of its three kinds of step: 102 is the first at or above 100.
    UI::TabController* tabs = OpenHome(102);
    UI::EvolveTab* evolve = FindInScene<UI::EvolveTab>();
    if (!tabs || !evolve || evolve->Runes().size() < 100) {
        state.SkipWithError("the home scene did not open with a 100-step track");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        tabs->Show(kFightTab);
        Step(30);
        state.ResumeTiming();
        tabs->Show(kEvolveTab);
        Engine::Runtime::Step(kFrame);
    }
    Close();
}
BENCHMARK(BM_OpenEvolveTab)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
