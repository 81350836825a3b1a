// Content loading against parsing the same files with nlohmann-json alone, and copying a 100-object prefab.
// The content is generated into a temporary folder: 5,000 assets in 50 files and 200 prefabs, one of them with
// 100 objects.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/CallbackList.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Registry.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;

// Writes a synthetic content tree to disk once, then runs three benchmarks over it. The generated
// JSON names the types, fields and methods that RegisterBenchTypes puts in the registry, so the
// two must change together. The parse and load benchmarks go over the same files, which makes the
// difference between them the cost of turning JSON into linked objects. The copy benchmark loads
// the tree untimed and then clones one prefab from it.
enum class Kind { Small, Large };

// The fields span plain numbers, text, an enum, engine value types, a list, a reference to another
// asset and a callback list, so loading one item goes through many kinds of conversion.
class Item : public Asset {
public:
    int level = 0;
    float weight = 0;
    std::string title;
    Kind kind = Kind::Small;
    Vector3 offset;
    Color tint;
    std::vector<int> costs;
    Item* upgrade = nullptr;
    CallbackList<int> onChanged;
    void Notify(int value) { level = value; }
};

// Holds references both inside its prefab (next, onUse) and out to a shared asset (item), so both
// kinds are present when a prefab is loaded or copied.
class Part : public Behaviour {
public:
    int id = 0;
    float speed = 0;
    Handle<Part> next;
    Item* item = nullptr;
    CallbackList<> onUse;
    void Use() { ++id; }
};

void RegisterBenchTypes(Registry& registry) {
    // The engine's own types go in first, since the two classes below name Asset and Behaviour as
    // their bases.
    RegisterTypes(registry);
    registry.Enum<Kind>("Bench::Kind", {{"Small", Kind::Small}, {"Large", Kind::Large}});
    registry.Class<Item, Asset>("Bench::Item")
        .Field("level", &Item::level)
        .Field("weight", &Item::weight)
        .Field("title", &Item::title)
        .Field("kind", &Item::kind)
        .Field("offset", &Item::offset)
        .Field("tint", &Item::tint)
        .Field("costs", &Item::costs)
        .Field("upgrade", &Item::upgrade)
        .Field("onChanged", &Item::onChanged)
        .Method("Notify", &Item::Notify);
    registry.Class<Part, Behaviour>("Bench::Part")
        .Field("id", &Part::id)
        .Field("speed", &Part::speed)
        .Field("next", &Part::next)
        .Field("item", &Part::item)
        .Field("onUse", &Part::onUse)
        .Method("Use", &Part::Use);
}

// References wrap at 5000, the total number of items, so each one names an item that exists:
// item4999 upgrades to item0, and item4995 notifies item2. Some cross files, as item99 in the
// first file upgrades to item100 in the second.
nlohmann::json MakeItem(int index) {
    return {{"$type", "Bench::Item"},
            {"$name", "item" + std::to_string(index)},
            {"level", index % 17},
            {"weight", index * 0.25},
            {"title", "Item number " + std::to_string(index)},
            {"kind", index % 2 ? "Large" : "Small"},
            {"offset", {index, 1.5, -2}},
            {"tint", "#FF8800"},
            {"costs", {10, 20, 40, 80}},
            {"upgrade", "item" + std::to_string((index + 1) % 5000)},
            {"onChanged", {{{"target", "item" + std::to_string((index + 7) % 5000)}, {"method", "Notify"}}}}};
}

// A chain of `count` objects, each with a part pointing at its successor.
nlohmann::json MakeObject(int count, int depth = 0) {
    // With a count of 5, Node0 points at "./Node1" and so on down to Node4, which has no child and
    // points at itself with ".". The depth also picks the item, so the count must not exceed the
    // 5000 items.
    nlohmann::json object = {{"name", "Node" + std::to_string(depth)},
                             {"transform", {{"position", {depth, 0, 0}}, {"rotation", {0, 45, 0}}}},
                             {"components",
                              {{{"$type", "Bench::Part"},
                                {"id", depth},
                                {"speed", 2.5},
                                {"item", "item" + std::to_string(depth)},
                                {"next", depth + 1 < count ? "./Node" + std::to_string(depth + 1) : "."},
                                {"onUse", {{{"target", "."}, {"method", "Use"}}}}}}},
                             {"children", nlohmann::json::array()}};
    if (depth + 1 < count)
        object["children"].push_back(MakeObject(count, depth + 1));
    return object;
}

struct Generated {
    fs::path root;
    std::vector<fs::path> files;

    Generated() {
        // The process id keeps two runs at the same time out of each other's folder; the removal
        // below clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("torvask-bench-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets");
        fs::create_directories(root / "prefabs");
        for (int file = 0; file < 50; ++file) {
            nlohmann::json document = {{"assets", nlohmann::json::array()}};
            for (int i = 0; i < 100; ++i)
                document["assets"].push_back(MakeItem(file * 100 + i));
            Write(root / "assets" / ("items" + std::to_string(file) + ".json"), document);
        }
        for (int prefab = 0; prefab < 199; ++prefab) {
            Write(root / "prefabs" / ("Prefab" + std::to_string(prefab) + ".json"), MakeObject(5));
        }
        Write(root / "prefabs" / "Big.json", MakeObject(100));
    }
    ~Generated() { fs::remove_all(root); }

    // The leading comment line makes each file JSON with comments, which a strict parser rejects.
    // The temporary stream closes at the end of its statement, so the file is complete before its
    // path is listed.
    void Write(const fs::path& path, const nlohmann::json& document) {
        std::ofstream(path) << "// generated\n" << document.dump(2);
        files.push_back(path);
    }
};

Generated& content() {
    // Built on the first call and shared by all the benchmarks; its destructor deletes the folder
    // at normal program exit.
    static Generated generated;
    return generated;
}

void BM_ParseOnly(benchmark::State& state) {
    const Generated& generated = content();
    for (auto _ : state) {
        for (const fs::path& file : generated.files) {
            std::ifstream stream(file, std::ios::binary);
            std::stringstream text;
            text << stream.rdbuf();
            // The last argument lets the parser skip the "// generated" line; the one before it
            // makes a syntax error throw. Reading the file is timed along with the parse.
            auto document = nlohmann::json::parse(text.str(), nullptr, true, true);
            benchmark::DoNotOptimize(document);
        }
    }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_LoadContent(benchmark::State& state) {
    const Generated& generated = content();
    RegisterBenchTypes(Registry::Instance());
    Runtime::Reset();
    size_t errors = 0;
    for (auto _ : state) {
        errors += Content::Load(generated.root).size();
        // Releasing the content is kept out of the timing, and is done before the next pass so
        // that each load starts without the previous one's assets.
        state.PauseTiming();
        Content::Release();
        Runtime::Step(0.0f);
        state.ResumeTiming();
    }
    // Errors add up over all iterations, so a single one in any load marks the whole result as
    // failed instead of reporting a time for a partial load.
    if (errors)
        state.SkipWithError("the generated content has errors");
    // Fixed figures, not measured: 50 files of 100 items, and 199 small prefabs plus the big one.
    // They must follow any change to the loops in Generated.
    state.counters["assets"] = 5000;
    state.counters["prefabs"] = 200;
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

void BM_Instantiate100ObjectPrefab(benchmark::State& state) {
    RegisterBenchTypes(Registry::Instance());
    // The reset has to come before the load, because it frees assets too and would leave the
    // prefab pointer below dangling.
    Runtime::Reset();
    Content::Load(content().root);
    // The prefab is found by its file name, Big.json; its root object is called Node0.
    const GameObject* big = Content::FindPrefab("Big");
    for (auto _ : state) {
        GameObject* copy = Instantiate(*big);
        benchmark::DoNotOptimize(copy);
        // Only the copy is timed. Destroying it in each iteration keeps copies from piling up in
        // the scene as the run goes on.
        state.PauseTiming();
        Destroy(copy);
        Runtime::Step(0.0f);
        state.ResumeTiming();
    }
    Runtime::Reset();
}
BENCHMARK(BM_Instantiate100ObjectPrefab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
