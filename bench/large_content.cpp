// Loading content that is large in one direction: a material with many authored floats, a skeleton whose bones form
// one long chain with a slot and an attachment each. Both should grow linearly with the count.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAsset.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;

void BM_MaterialWithManyFloats(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The process id keeps two runs at the same time out of each other's directory, and the
    // removal clears anything left under the same name.
    const fs::path root = fs::temp_directory_path() / ("torvask-bench-material-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets");
    nlohmann::json floats = nlohmann::json::array();
    // Each float gets its own name and half its index as value: entry 3 is `_Value3` with 1.5.
    for (int i = 0; i < count; ++i)
        floats.push_back({{"name", "_Value" + std::to_string(i)}, {"value", i * 0.5}});
    nlohmann::json material = {{"$type", "Engine::Material"}, {"$name", "Wide"}, {"floats", floats}};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the first load reads it.
    std::ofstream(root / "assets" / "material.json") << nlohmann::json{{"assets", {material}}}.dump();
    RegisterTypes(Registry::Instance());
    Runtime::Reset();
    for (auto _ : state) {
        const auto errors = Content::Load(root);
        // The error list is tested first, so the result of Find is dereferenced only when the load
        // reported no errors.
        if (!errors.empty() || !Content::Find<Material>("Wide")->HasProperty("_Value0"))
            state.SkipWithError("the material did not load");
        // Releasing is untimed, but it has to happen in each iteration so the next load starts
        // without the previous material.
        state.PauseTiming();
        Content::Release();
        state.ResumeTiming();
    }
    // The counts run 100, 1,000, 10,000 and 100,000, and the library fits the times against this N
    // as linear growth.
    state.SetComplexityN(count);
    fs::remove_all(root);
}
BENCHMARK(BM_MaterialWithManyFloats)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SkeletonBoneChain(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // bone0 is the root and has no parent, so the loop below starts at 1. Each bone names the one
    // before it, so parents come before their children in the list.
    nlohmann::json bones = nlohmann::json::array({{{"name", "bone0"}}});
    nlohmann::json slots = nlohmann::json::array();
    nlohmann::json attachments = nlohmann::json::object();
    for (int i = 1; i < count; ++i)
        bones.push_back({{"name", "bone" + std::to_string(i)}, {"parent", "bone" + std::to_string(i - 1)}, {"x", 1}});
    for (int i = 0; i < count; ++i) {
        // Slot i sits on bone i, and its "quad" is looked up under the same slot name in the
        // default skin, so the three names must agree.
        const std::string name = "slot" + std::to_string(i);
        slots.push_back({{"name", name}, {"bone", "bone" + std::to_string(i)}, {"attachment", "quad"}});
        attachments[name] = {{"quad", {{"width", 1}, {"height", 1}}}};
    }
    // The document is built once outside the loop, so the timing covers parsing it, creating the
    // skeleton and one transform update, not generating the JSON.
    const nlohmann::json document = {{"bones", bones}, {"slots", slots}, {"skins", {{"default", attachments}}}};
    for (auto _ : state) {
        std::string error;
        auto asset = SkeletonAsset::Parse(document, "chain", error);
        if (!asset) {
            state.SkipWithError(error.c_str());
            break;
        }
        Skeleton skeleton(*asset);
        skeleton.UpdateWorldTransform();
        // The last bone depends on all its ancestors: with a count of 100, bone99 is 99 parent
        // steps from the root. Using it keeps the update from being optimised away.
        benchmark::DoNotOptimize(skeleton.bones().back());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_SkeletonBoneChain)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
