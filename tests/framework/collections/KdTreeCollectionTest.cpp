#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/collections/KdTreeCollection.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Collections {
namespace {

using Engine::Vector3;

struct Spot final : IPosition {
    explicit Spot(Vector3 p) : at(p) {}
    Vector3 Position() const override {
        ++reads;
        return at;
    }
    void SetPosition(Vector3 p) override { at = p; }
    Vector3 at;
    mutable int reads = 0;
};

using Tree = KdTreeCollection<Spot>;

// Spots at fixed addresses, added to a tree in order.
struct Fixture {
    explicit Fixture(const std::vector<Vector3>& points, bool just2D = false) {
        spots.reserve(points.size());
        tree.just2D = just2D;
        for (const Vector3& p : points) {
            spots.emplace_back(p);
            tree.Add(&spots.back());
        }
    }
    int IndexOf(const Spot* spot) const { return spot ? static_cast<int>(spot - spots.data()) : -1; }
    std::vector<int> Indices(const std::vector<Spot*>& items) const {
        std::vector<int> indices;
        for (const Spot* spot : items)
            indices.push_back(IndexOf(spot));
        return indices;
    }
    int Closest(Vector3 query) { return IndexOf(tree.FindClosest(query)); }
    std::vector<int> Visited(Vector3 query) { return Indices(tree.FindClose(query)); }
    // Position reads since the last call: non-zero after a rebuild.
    int Rebuilds() {
        int total = 0;
        for (Spot& spot : spots)
            total += std::exchange(spot.reads, 0);
        return total;
    }

    std::vector<Spot> spots;
    Tree tree;
};

TEST(KdTreeCollectionTest, EmptyCollectionFindsNothing) {
    Fixture empty({});
    EXPECT_EQ(empty.tree.Count(), 0);
    EXPECT_EQ(empty.tree.FindClosest(Vector3(1, 2, 3)), nullptr);
    EXPECT_TRUE(empty.tree.FindClose(Vector3(1, 2, 3)).empty());
    EXPECT_EQ(empty.tree.Find([](Spot*) { return true; }), nullptr);
    EXPECT_TRUE(empty.tree.ToList().empty());
    EXPECT_EQ(empty.tree.begin(), empty.tree.end());
    EXPECT_THROW(empty.tree[0], std::out_of_range);
    EXPECT_EQ(empty.tree.AverageSearchLength(), 0.0f);
}

// The visiting order shows the tree's shape: breadth-first, near child queued before far child, far child only while
// the squared gap to the split is below the best squared distance, ties to the first visited.
TEST(KdTreeCollectionTest, SearchVisitsBreadthFirstAndKeepsTheFirstOfEqualDistances) {
    struct Case {
        const char* what;
        bool just2D;
        std::vector<Vector3> points;
        Vector3 query;
        std::vector<int> visited;
        int closest;
    };
    const std::vector<Case> cases = {
        // 1 is equal to 0 on x and goes right; 2 goes left. A query on 0's split goes right too; the far side is
        // pruned once the distance is 0.
        {"equal split value goes right", false, {{0, 0, 0}, {0, 5, 0}, {-1, 0, 0}}, {0, 0, 0}, {0, 1}, 0},
        // 1 and 2 are both 1 away; 1 is nearer the root.
        {"tie to the shallower node", false, {{10, 0, 0}, {-1, 0, 0}, {1, 0, 0}}, {0, 0, 0}, {0, 1, 2}, 1},
        // 2 (right, near side) and 1 (left, far side) are both 1 away on one level; the near one is queued first.
        {"tie to the near side", false, {{0, 10, 0}, {-1, 0, 0}, {1, 0, 0}}, {0, 0, 0}, {0, 2, 1}, 2},
        // 0 at distance 25 and a gap of 5 on x: the far child is not queued (strictly below).
        {"gap equal to best is pruned", false, {{0, 0, 0}, {5, 0, 0}}, {-5, 0, 0}, {0}, 0},
        // Breadth order over two levels: 0; 1 (near), 2 (far); 1's near child 3; 2's far child 4 lies 6 away on y,
        // past the best distance 2, and is not queued.
        {"two levels", false, {{0, 0, 0}, {-4, 0, 0}, {4, 5, 0}, {-4, -3, 0}, {4, 6, 0}}, {-1, -1, 0}, {0, 1, 2, 3}, 0},
        // Plane mode splits on z at level 1: 2 goes left of 1 although it is higher.
        {"plane splits on z", true, {{0, 0, 0}, {-4, 0, 5}, {-5, 9, 1}}, {-5, 0, 0}, {0, 1, 2}, 2},
        // Plane mode ignores height: 1 is at distance 0 like 0 and loses the tie.
        {"plane ignores height", true, {{1, 0, 1}, {1, 50, 1}}, {1, 100, 1}, {0, 1}, 0},
        {"space counts height", false, {{1, 0, 1}, {1, 50, 1}}, {1, 100, 1}, {0, 1}, 1},
    };
    for (const Case& c : cases) {
        Fixture f(c.points, c.just2D);
        EXPECT_EQ(f.Visited(c.query), c.visited) << c.what;
        EXPECT_EQ(f.Closest(c.query), c.closest) << c.what;
    }
}

// Small integer coordinates give many equal split values and equal distances; a side rule that differed between
// insertion and search, or a wrong axis, would lose the nearest element.
TEST(KdTreeCollectionTest, FindsANearestElementLikeAFullScan) {
    std::mt19937 random(7);
    for (bool just2D : {false, true}) {
        for (bool grid : {true, false}) {
            std::uniform_int_distribution<int> cell(-6, 6);
            std::uniform_real_distribution<float> span(-100, 100);
            auto coordinate = [&] { return grid ? static_cast<float>(cell(random)) : span(random); };
            std::vector<Vector3> points;
            for (int i = 0; i < 400; ++i)
                points.push_back({coordinate(), coordinate(), coordinate()});
            Fixture f(points, just2D);
            auto distance = [&](Vector3 a, Vector3 b) {
                const Vector3 d = a - b;
                return just2D ? d.x * d.x + d.z * d.z : d.sqrMagnitude();
            };
            for (int q = 0; q < 300; ++q) {
                const Vector3 query{coordinate(), coordinate(), coordinate()};
                float nearest = std::numeric_limits<float>::max();
                for (const Vector3& p : points)
                    nearest = std::min(nearest, distance(p, query));
                Spot* found = f.tree.FindClosest(query);
                ASSERT_NE(found, nullptr);
                ASSERT_EQ(distance(found->at, query), nearest) << "just2D " << just2D << " grid " << grid;
                const std::vector<Spot*> visited = f.tree.FindClose(query);
                ASSERT_NE(std::find(visited.begin(), visited.end(), found), visited.end());
                ASSERT_LT(visited.size(), points.size() / 2) << "the search should not scan everything";
            }
        }
    }
}

TEST(KdTreeCollectionTest, NonFiniteDistancesFindNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        Vector3 query;
        size_t visited;
    };
    // Not comparable with the split, the query goes right; the far side is never queued.
    const std::vector<Case> cases = {
        {"NaN query", {{0, 0, 0}, {1, 1, 1}, {-1, 0, 0}}, {nan, 0, 0}, 2},
        {"overflowing query", {{0, 0, 0}, {1, 1, 1}, {-1, 0, 0}}, {1e30f, 0, 0}, 2},
        {"NaN element", {{nan, 0, 0}}, {0, 0, 0}, 1},
        {"overflowing element", {{-3e38f, 0, 0}}, {3e38f, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        Fixture f(c.points);
        EXPECT_EQ(f.tree.FindClosest(c.query), nullptr) << c.what;
        EXPECT_EQ(f.tree.FindClose(c.query).size(), c.visited) << c.what;
        EXPECT_EQ(f.tree.AverageSearchDeep(), 0.0f) << c.what << ": no node was found";
    }
}

TEST(KdTreeCollectionTest, AveragesFollowEachSearch) {
    // Visiting 0, 1, 2 and finding 2 at level 2.
    Fixture f({{10, 0, 0}, {-1, 0, 0}, {1, 5, 0}});
    f.tree.FindClosest(Vector3(1, 5, 0));
    EXPECT_FLOAT_EQ(f.tree.AverageSearchLength(), 3.0f / 100);
    EXPECT_FLOAT_EQ(f.tree.AverageSearchDeep(), 2.0f / 100);
    f.tree.FindClose(Vector3(10, 0, 0));  // visits 0 only, found at level 0
    EXPECT_FLOAT_EQ(f.tree.AverageSearchLength(), (3.0f / 100 * 99 + 1) / 100);
    EXPECT_FLOAT_EQ(f.tree.AverageSearchDeep(), (2.0f / 100 * 99) / 100);
}

TEST(KdTreeCollectionTest, RemovalKeepsInsertionOrderAndRebuildsTheTree) {
    Fixture f({{0, 0, 0}, {5, 0, 0}, {-5, 0, 0}, {6, 0, 0}, {7, 0, 0}});
    Spot* s = f.spots.data();
    EXPECT_THROW(f.tree.RemoveAt(5), std::out_of_range);
    EXPECT_THROW(f.tree.RemoveAt(-1), std::out_of_range);
    EXPECT_EQ(f.tree.Count(), 5);

    f.tree.RemoveAt(0);  // the root goes: 1 becomes the root
    EXPECT_EQ(f.Indices(f.tree.ToList()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(f.tree[0], &s[1]);
    EXPECT_EQ(f.tree[3], &s[4]);
    EXPECT_THROW(f.tree[4], std::out_of_range);
    EXPECT_EQ(f.Closest({-1, 0, 0}), 2);
    EXPECT_EQ(f.Visited({5, 0, 0}), (std::vector<int>{1, 3, 4})) << "3 and 4 now hang right of 1";

    f.tree.RemoveAll([](Spot* spot) { return spot->at.x > 5.5f; });
    std::vector<int> walked;
    for (Spot* spot : f.tree)
        walked.push_back(f.IndexOf(spot));
    EXPECT_EQ(walked, (std::vector<int>{1, 2}));
    EXPECT_EQ(f.Closest({7, 0, 0}), 1);
    EXPECT_EQ(f.tree.CountAll([](Spot* spot) { return spot->at.x < 0; }), 1);
    EXPECT_EQ(f.tree.Find([](Spot* spot) { return spot->at.x < 0; }), &s[2]);

    f.tree.Clear();
    EXPECT_EQ(f.tree.Count(), 0);
    EXPECT_EQ(f.tree.FindClosest({0, 0, 0}), nullptr);
}

TEST(KdTreeCollectionTest, MovedElementsArePlacedAnewOnlyByARefresh) {
    Fixture f({{0, 0, 0}, {5, 0, 0}});
    f.spots[1].SetPosition({-5, 0, 0});
    // Still hung on the right of the root, and the gap of 5 to the split is not below the best distance 25.
    EXPECT_EQ(f.Closest({-5, 0, 0}), 0);
    f.tree.UpdatePositions();
    EXPECT_EQ(f.Closest({-5, 0, 0}), 1);
    EXPECT_EQ(f.Indices(f.tree.ToList()), (std::vector<int>{0, 1}));
}

TEST(KdTreeCollectionTest, ClearOnPlayEmptiesTheTreeWhenLoaded) {
    for (bool clearOnPlay : {true, false}) {
        Fixture f({{0, 0, 0}, {1, 0, 0}});
        f.tree.clearOnPlay = clearOnPlay;
        f.tree.OnAfterLoad();
        EXPECT_EQ(f.tree.Count(), clearOnPlay ? 0 : 2);
    }
}

class KdTreeRefreshTest : public Engine::Testing::EngineTest {};

TEST_F(KdTreeRefreshTest, RateLimitedRefreshRunsAtMostRateTimesPerSecond) {
    Fixture f({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    f.Rebuilds();
    int refreshes = 0;
    for (int frame = 0; frame < 180; ++frame) {
        f.tree.UpdatePositions(2);
        refreshes += f.Rebuilds() > 0 ? 1 : 0;
        StepFrames(1);
    }
    EXPECT_EQ(refreshes, 6);
}

TEST_F(KdTreeRefreshTest, RefreshTimeLivesAcrossSceneChangesAndTimeScale) {
    Fixture f({{0, 0, 0}, {1, 0, 0}});
    StepFrames(600);
    f.tree.UpdatePositions(2);
    f.Rebuilds();
    Engine::Scenes::Activate(Engine::Scenes::Create("Next"));
    Engine::Time::SetTimeScale(0);
    StepFrames(36);
    f.tree.UpdatePositions(2);
    EXPECT_GT(f.Rebuilds(), 0);
}

}  // namespace
}  // namespace Kelvane::Collections
