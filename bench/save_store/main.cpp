// Save and load of a store of 10,000 mixed keys: our MS-NRBF writer and reader against the .NET binary formatter
// under Mono on the same data. The Mono side is timed by a small C# program compiled at start.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "framework/storage/DataStorage.h"

namespace {

using namespace Kelvane::DataStorage;

// Generates one store of mixed values, serializes it, and times both formatters on it. Store and
// Bytes each build their data on first use and keep it, so the file given to Mono and the input of
// BM_Load are the same bytes. main runs the Mono side first and stops with exit code 1 if that
// fails; otherwise it runs the benchmarks through Recorder, whose times it prints beside Mono's.
enum class Kind { A, B, C, D };
// The argument only selects the overload; its value is ignored.
constexpr std::string_view SavedTypeName(Kind) {
    return "Kelvane.Bench.Kind";
}

constexpr int kKeys = 10000;

// The kinds a game store holds, currencies and levels most: ShortDouble, int and bool values, time stamps,
// texts, flags arrays and enumeration values.
PersistentData MixedStore() {
    PersistentData data;
    for (int i = 0; i < kKeys; ++i) {
        // The multiplier shares no factor with 100003 and i stays below it, so no two keys
        // collide, while their numbers come out scattered: 1 gives 7919 and 13 gives 2944. The
        // largest product, about 79 million, fits an int.
        const std::string key = "asset_" + std::to_string(i * 7919 % 100003) + "_value";
        switch (i % 10) {
            case 0:
            case 1:
            case 2:
                data.Set(key, DataStorage::ToValue(Kelvane::DataType::ShortDouble(i * 12.5)));
                break;
            case 3:
            case 4:
                data.Set(key, i);
                break;
            case 5:
                data.Set(key, i % 3 == 0);
                break;
            case 6:
                data.Set(key, 1.7e9 + i * 0.25);
                break;
            case 7:
                // Only i ending in 7 gets here, so the remainders are 7, 17, 27 and 37: four
                // texts, each stored 250 times.
                data.Set(key, Value("level_" + std::to_string(i % 40)));
                break;
            case 8:
                data.Set(key, std::vector<bool>{true, false, i % 2 == 0, true, false});
                break;
            default:
                data.Set(key, DataStorage::ToValue(static_cast<Kind>(i % 4)));
                break;
        }
    }
    return data;
}

const PersistentData& Store() {
    static const PersistentData store = MixedStore();
    return store;
}

// RunMono asks for this before any benchmark runs, so neither building the store nor this first
// serialization falls into a timed loop.
const std::vector<std::uint8_t>& Bytes() {
    static const std::vector<std::uint8_t> bytes = DataStorage::Serialize(Store());
    return bytes;
}

void BM_Save(benchmark::State& state) {
    for (auto _ : state) {
        // The temporary result is destroyed within the iteration, so freeing it counts towards the
        // time.
        benchmark::DoNotOptimize(DataStorage::Serialize(Store()));
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataStorage::Deserialize(Bytes()));
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// Keeps the mean real time of each run in milliseconds.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Times arrive in the unit the benchmark was registered with; 2,500 microseconds
            // become 2.5. Anything but milliseconds and microseconds is taken as nanoseconds.
            const double scale = run.time_unit == benchmark::kMillisecond   ? 1.0
                                 : run.time_unit == benchmark::kMicrosecond ? 1e-3
                                                                            : 1e-6;
            millis[run.benchmark_name()] = run.GetAdjustedRealTime() * scale;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> millis;
};

// The times are in milliseconds. A byte count left at 0 tells RunMono that no result was read.
struct MonoFigures {
    double save = 0, load = 0;
    std::size_t bytes = 0;
};

bool RunMono(MonoFigures& figures) {
    // A writable array, since mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/torvask-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        return false;
    }
    const std::string dir = pattern;
    const std::string source = std::string(TORVASK_SOURCE_DIR) + "/bench/save_store/SaveStoreBench.cs";
    const std::string program = dir + "/Kelvane.exe";
    const std::string file = dir + "/data.dat";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Mono opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes().data()), static_cast<std::streamsize>(Bytes().size()));
    const std::string output = dir + "/figures.txt";
    // Mono runs only if the compiler succeeds, and only Mono's output goes to the figures file,
    // which must hold save time, load time and size in that order.
    const std::string command = "mcs -nologo -out:'" + program + "' '" + source + "' && mono '" + program + "' '" +
                                file + "' 20 > '" + output + "'";
    const bool ok = std::system(command.c_str()) == 0;
    std::ifstream(output) >> figures.save >> figures.load >> figures.bytes;
    // Reached after success and failure alike, once the figures have been read.
    std::filesystem::remove_all(dir);
    return ok && figures.bytes > 0;
}

}  // namespace

int main(int argc, char** argv) {
    MonoFigures mono;
    if (!RunMono(mono)) {
        std::cerr << "bench_save_store: the .NET formatter could not be timed (needs mono-mcs and mono-runtime)\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    // The keys must equal the names of the registered benchmark functions.
    const double save = recorder.millis["BM_Save"];
    const double load = recorder.millis["BM_Load"];
    // The time ratios are Mono's over ours, so 40 ms against 10 ms prints 4.0x and more is better
    // for us. The size ratio below is ours over .NET's, where less is better.
    std::printf(
        "store of %d mixed keys: save %.3f ms (.NET under Mono %.3f ms, %.1fx), load %.3f ms (%.3f ms, %.1fx)\n", kKeys,
        save, mono.save, mono.save / save, load, mono.load, mono.load / load);
    std::printf("file size: ours %zu bytes, .NET %zu bytes (%.3fx)\n", Bytes().size(), mono.bytes,
                static_cast<double>(Bytes().size()) / static_cast<double>(mono.bytes));
    return 0;
}
