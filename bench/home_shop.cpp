// One headless frame of the home scene on its shop tab with every offer ready: the three chest offers and the three
// gold packs can all be taken for free, so each one's wait check reports a change and each redraws every frame.
// Meant to stay under 0.2 ms on one core (run it under `taskset -c 0`).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/GameContent.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/storage/GameData.h"
#include "framework/ui/tabs/BaseTabController.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "screens/GameTypes.h"
#include "services/shop/ChestShopData.h"
#include "services/shop/GoldPackData.h"

namespace {

using namespace Torvask;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kShopTab = 0;

void Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Engine::Runtime::Step(kFrame);
}

template <class T>
T& Asset(const char* name) {
    T* asset = Engine::Content::Find<T>(name);
    if (!asset) {
        std::fprintf(stderr, "home_shop: no asset %s\n", name);
        std::exit(1);
    }
    return *asset;
}

// Every offer free now and free again an hour after each take, so its wait check fires on every frame.
void ReadyEveryOffer() {
    for (const char* name :
         {"chestShopWood", "chestShopRare", "chestShopGold", "goldPackSmall", "goldPackMedium", "goldPackLarge"}) {
        auto& offer = Asset<FreeTakeOffer>(name);
        offer.resetInterval = 3600;
        offer.SetNextTimeAdsAvailable(Kelvane::Utils::TimeUtils::CurrentSeconds() - 1);
    }
    Asset<Kelvane::Variables::ShortDoubleVariable>("diamond").SetValue(1000);
}

// Opens the home scene on its shop tab; false when the scene or the tab is missing.
bool OpenShop() {
    if (!Bench::LoadGameContent("torvask-bench-home-shop"))
        return false;

    ReadyEveryOffer();
    auto load = Engine::SceneManager::LoadSceneAsync("HomeScene");
    for (int frame = 0; frame < 60 && !load->isDone(); ++frame)
        Step(1);
    Step(2);
    for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
        for (auto* tabs : root->GetComponentsInChildren<Kelvane::UI::Tabs::BaseTabController>()) {
            tabs->Show(kShopTab);
            Step(30);  // the tab buttons' tweens end
            return true;
        }
    }
    return false;
}

void BM_ShopFrame(benchmark::State& state) {
    if (!OpenShop()) {
        state.SkipWithError("the home scene's shop tab could not be opened");
        return;
    }
    for (auto _ : state)
        Engine::Runtime::Step(kFrame);
    Engine::Runtime::Reset();
    Engine::Content::Release();
    Kelvane::DataStorage::GameData::Clear();
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
