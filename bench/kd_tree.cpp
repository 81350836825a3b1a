// Nearest-element queries of the k-d tree collection against nanoflann and a brute-force scan on the same points,
// and the cost of a full rebuild (every element re-inserted in order).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <nanoflann.hpp>

#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include "engine/math/Vector3.h"
#include "framework/collections/KdTreeCollection.h"

namespace {

using Engine::Vector3;

// The override returns `at` through the virtual interface, while the nanoflann accessor and the
// set-up code read the field directly. Because the struct is final, a call made through Point
// itself can be bound without virtual dispatch.
struct Point final : Kelvane::Collections::IPosition {
    Vector3 at;
    Vector3 Position() const override { return at; }
    void SetPosition(Vector3 p) override { at = p; }
};

using Tree = Kelvane::Collections::KdTreeCollection<Point>;

// Uniform points in a 100-unit cube, in random order, and as many queries from the same cube.
struct Cloud {
    // The count is also the seed, so equal counts give equal clouds: the tree, nanoflann and
    // brute-force runs at 1,000 points all answer the same queries. Points are drawn before
    // queries, and changing that order would change both sets.
    explicit Cloud(size_t count) {
        std::mt19937 random(static_cast<unsigned>(count));
        std::uniform_real_distribution<float> span(0, 100);
        points.resize(count);
        for (Point& p : points)
            p.at = {span(random), span(random), span(random)};
        // The size must stay a power of two, because the benchmarks wrap their index with a mask:
        // after query 4095, (4095 + 1) & 4095 is 0.
        queries.resize(4096);
        for (Vector3& q : queries)
            q = {span(random), span(random), span(random)};
    }

    // The nanoflann dataset interface, reading the same point objects.
    size_t kdtree_get_point_count() const { return points.size(); }
    // With the index fixed at three dimensions, `dim` is 0, 1 or 2, and the last case falls
    // through to z.
    float kdtree_get_pt(size_t index, size_t dim) const {
        const Vector3& p = points[index].at;
        return dim == 0 ? p.x : dim == 1 ? p.y : p.z;
    }
    // Returning false tells nanoflann to work out the bounding box from the points itself.
    template <class Box>
    bool kdtree_get_bbox(Box&) const {
        return false;
    }

    std::vector<Point> points;
    std::vector<Vector3> queries;
};

using Nanoflann = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, Cloud>, Cloud, 3, uint32_t>;

// The tree is given addresses inside `cloud.points`, so that vector must not be resized while the
// tree is in use. Callers declare the cloud first, which means the tree is destroyed before it.
void FillTree(Tree& tree, Cloud& cloud) {
    for (Point& p : cloud.points)
        tree.Add(&p);
}

// Each iteration is one query, so dividing by the iterations gives allocations per query.
void ReportQueries(benchmark::State& state, long allocated) {
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_query"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

void BM_KdTreeFindClosest(benchmark::State& state) {
    Cloud cloud(static_cast<size_t>(state.range(0)));
    Tree tree;
    FillTree(tree, cloud);
    tree.FindClosest(cloud.queries[0]);  // grows the search queue
    size_t next = 0;
    // Read after the warm-up query and once for the whole loop, so neither the first growth of the
    // queue nor the counter reads themselves end up in the per-query figures.
    const long before = Bench::Allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.FindClosest(cloud.queries[next]));
        next = (next + 1) & (cloud.queries.size() - 1);
    }
    ReportQueries(state, Bench::Allocations() - before);
    // Runs after the allocation difference has been reported, so these calls affect neither the
    // timing nor that counter. It averages the size of what FindClose returns over all 4,096
    // queries.
    size_t visited = 0;
    for (const Vector3& query : cloud.queries)
        visited += tree.FindClose(query).size();
    state.counters["visited_per_query"] = static_cast<double>(visited) / static_cast<double>(cloud.queries.size());
}
BENCHMARK(BM_KdTreeFindClosest)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_NanoflannFindClosest(benchmark::State& state) {
    Cloud cloud(static_cast<size_t>(state.range(0)));
    Nanoflann index(3, cloud);
    size_t next = 0;
    const long before = Bench::Allocations();
    for (auto _ : state) {
        uint32_t found = 0;
        float distance = 0;
        // Passes the address of x as an array of three floats, which relies on x, y and z lying
        // next to each other in Vector3. One neighbour is asked for, so `found` and `distance`
        // each need room for a single value.
        index.knnSearch(&cloud.queries[next].x, 1, &found, &distance);
        benchmark::DoNotOptimize(found);
        next = (next + 1) & (cloud.queries.size() - 1);
    }
    ReportQueries(state, Bench::Allocations() - before);
}
BENCHMARK(BM_NanoflannFindClosest)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_BruteForceFindClosest(benchmark::State& state) {
    Cloud cloud(static_cast<size_t>(state.range(0)));
    size_t next = 0;
    for (auto _ : state) {
        const Vector3 query = cloud.queries[next];
        const Point* best = nullptr;
        // Starting at the largest float lets the first point win. Squared distances order the same
        // way as real ones, so no square root is needed, and the strict comparison keeps the
        // earlier of two equally near points.
        float bestDistance = std::numeric_limits<float>::max();
        for (const Point& p : cloud.points) {
            const float distance = (p.Position() - query).sqrMagnitude();
            if (distance < bestDistance) {
                bestDistance = distance;
                best = &p;
            }
        }
        benchmark::DoNotOptimize(best);
        next = (next + 1) & (cloud.queries.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BruteForceFindClosest)->Arg(1000)->Arg(10000)->Arg(100000);

// UpdatePositions: the cost of a refresh, which removals pay too.
void BM_KdTreeRebuild(benchmark::State& state) {
    Cloud cloud(static_cast<size_t>(state.range(0)));
    Tree tree;
    FillTree(tree, cloud);
    for (auto _ : state)
        tree.UpdatePositions();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KdTreeRebuild)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_NanoflannBuild(benchmark::State& state) {
    Cloud cloud(static_cast<size_t>(state.range(0)));
    Nanoflann index(3, cloud);
    for (auto _ : state)
        index.buildIndex();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NanoflannBuild)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
