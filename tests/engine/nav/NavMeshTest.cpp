/*
 * Exercises the navigation mesh from baked bytes to query answers. The query tests share the bytes
 * that TwoRooms bakes once and keeps, and each loads them into a fresh mesh. The loading tests
 * change those bytes, either in the wrapped data or in the tile inside it, and expect a refusal
 * with a telling error. The last test turns to the baker and feeds it input that it must reject.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavFormat.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/engine/nav/TwoRooms.h"

namespace Engine {
namespace {

using Testing::TwoRooms;

// Sums the distances between neighbouring corners. Starting at 1 makes a path of no corners or one
// corner come out as 0, with no size minus one to wrap around.
float PathLength(const NavPath& path) {
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    }
    return length;
}

class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed bake gives empty bytes, so this tells a baking failure from a loading one. A
        // fatal failure in SetUp also keeps the test body from running on an empty mesh.
        ASSERT_FALSE(TwoRooms::Bytes().empty());
        ASSERT_TRUE(mesh.LoadFromBytes(TwoRooms::Bytes()));
    }
    NavMesh mesh;
};

// The walkable area starts an agent radius of 0.4 away from walls: the wall's face is at 0.25, so
// the mesh begins near x 0.65 and a point at 0.5 is off it. Height has some tolerance: 0.3 above
// still counts, 3 above or 2 below does not.
TEST_F(NavMeshTest, OnMeshTable) {
    const struct {
        const char* name;
        Vector3 point;
        bool onMesh;
    } cases[] = {
        {"room A", {-5, 0, 0}, true},
        {"room B", {5, 0, 2}, true},
        {"doorway", {0, 0, 0}, true},
        {"slightly above the ground", {-5, 0.3f, 0}, true},
        {"inside the wall", {0, 0, 3}, false},
        {"within an agent radius of the wall", {0.5f, 0, 3}, false},
        {"beside the ground", {12, 0, 0}, false},
        {"high above the ground", {-5, 3, 0}, false},
        {"below the ground", {-5, -2, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mesh.IsOnMesh(c.point), c.onMesh);
    }
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePoint) {
    Vector3 nearest;
    // From the middle of the wall the mesh is about 0.65 away on either side, so a reach of 1
    // finds it and the reach of 0.3 further down does not.
    ASSERT_TRUE(mesh.SamplePosition({0, 0, 3}, 1.0f, nearest));
    // The wall's face plus the agent radius, on either side.
    EXPECT_NEAR(std::abs(nearest.x), TwoRooms::kWallHalfThickness + 0.4f, 0.15f);
    EXPECT_NEAR(nearest.z, 3.0f, 0.15f);
    EXPECT_TRUE(mesh.IsOnMesh(nearest));
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 3}, 0.3f, nearest));
    EXPECT_FALSE(mesh.SamplePosition({30, 0, 0}, 1.0f, nearest));
    // A search as wide as can be still looks at a handful of tile places, not at millions of them.
    ASSERT_TRUE(mesh.SamplePosition({30, 0, 0}, std::numeric_limits<float>::infinity(), nearest));
    // The ground ends at x 10 and the mesh an agent radius before it, at about 9.6, which the
    // tolerance allows for.
    EXPECT_NEAR(nearest.x, 10.0f, 0.5f);
    EXPECT_FALSE(mesh.SamplePosition({1e9f, 0, 0}, 1e6f, nearest));
}

// Linecast returns true when something stops the line. The expected x is where the mesh ends, not
// the wall's face: 0.25 + 0.4 = 0.65 at the wall and 10 - 0.4 = 9.6 at the ground's edge. Rows
// without a hit leave hitX unused.
TEST_F(NavMeshTest, LinecastTable) {
    const struct {
        const char* name;
        Vector3 from;
        Vector3 to;
        bool hit;
        float hitX;
    } cases[] = {
        {"through the doorway", {-5, 0, 0}, {5, 0, 0}, false, 0},
        {"inside one room", {-8, 0, -3}, {-2, 0, 4}, false, 0},
        {"into the wall", {-5, 0, 3}, {5, 0, 3}, true, -0.65f},
        {"from the other side", {5, 0, -3}, {-5, 0, -3}, true, 0.65f},
        {"off the ground's edge", {-5, 0, 0}, {-15, 0, 0}, true, -9.6f},
        {"from a raised start", {-5, 1.2f, 3}, {5, 1.2f, 3}, true, -0.65f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 hit;
        ASSERT_EQ(mesh.Linecast(c.from, c.to, &hit), c.hit);
        if (c.hit) {
            EXPECT_NEAR(hit.x, c.hitX, 0.15f);
            // Rows that hit run along x at a constant z, so the hit must keep the z of the start.
            EXPECT_NEAR(hit.z, c.from.z, 1e-3f);
        }
    }
    Vector3 hit;
    EXPECT_TRUE(mesh.Linecast({30, 0, 0}, {-5, 0, 0}, &hit));  // a start off the mesh goes nowhere
    // The reported hit is then the start itself.
    EXPECT_EQ(hit, Vector3(30, 0, 0));
}

TEST_F(NavMeshTest, PathGoesAroundTheWallAndTheDoorCutBlocksIt) {
    NavPath path;
    ASSERT_TRUE(mesh.CalculatePath({-5, 0, 3}, {5, 0, 3}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The wall forbids a straight line, so there must be at least one bend between start and end.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(Vector3::Distance(path.corners.back(), {5, 0, 3}), 0.0f, 0.1f);
    bool throughDoor = false;
    for (const Vector3& c : path.corners) {
        // The doorway is centred on the origin, so a corner less than 1 from it in both x and z
        // shows that the path bends there.
        throughDoor = throughDoor || (std::abs(c.x) < 1.0f && std::abs(c.z) < 1.0f);
    }
    EXPECT_TRUE(throughDoor);
    // Start and end are exactly 10 apart, so a detour has to be longer.
    EXPECT_GT(PathLength(path), 10.0f);

    const NavBox door = TwoRooms::Door();
    mesh.SetBlockedAreas(std::span<const NavBox>(&door, 1));
    // An unreachable goal still returns true with a path that leads part of the way. Callers have
    // to look at the status to tell the two apart.
    ASSERT_TRUE(mesh.CalculatePath({-5, 0, 3}, {5, 0, 3}, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    EXPECT_LT(path.corners.back().x, 0.0f);  // stops in room A
    EXPECT_TRUE(mesh.Linecast({-5, 0, 0}, {5, 0, 0}));
    EXPECT_FALSE(mesh.IsOnMesh({0, 0, 0}));

    // Each call replaces the whole set of blocked boxes, so an empty one opens the door again
    // without reloading the mesh.
    mesh.SetBlockedAreas({});
    ASSERT_TRUE(mesh.CalculatePath({-5, 0, 3}, {5, 0, 3}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_FALSE(mesh.Linecast({-5, 0, 0}, {5, 0, 0}));
}

TEST(NavMeshBytesTest, BadBytesLeaveNoMeshAndLogOneError) {
    const std::vector<uint8_t>& good = TwoRooms::Bytes();
    std::vector<uint8_t> corrupted = good;
    // The xor with a nonzero value is certain to change the byte, whatever it held, so the
    // checksum can no longer match.
    corrupted[corrupted.size() / 2] ^= 0x5a;
    std::vector<uint8_t> otherVersion = good;
    // The version is read from offset 4, and the error has to name the number found there.
    otherVersion[4] = 99;
    const std::string text = "this is not a navigation mesh at all";
    // A well-wrapped tile whose polygons name corners it does not have (the checksum matches: it is not a key).
    std::vector<uint8_t> badIndices(good.begin() + NavFormat::kHeaderSize, good.end());
    {
        dtMeshHeader header;
        // The tile is a plain byte buffer, so structs are copied out and back instead of being
        // reached through a cast pointer, which could break alignment and aliasing rules.
        std::memcpy(&header, badIndices.data(), sizeof(header));
        // Polygons follow the header and the vertices, three floats each, with both blocks rounded
        // up to 4 bytes.
        const size_t polys =
            ((sizeof(dtMeshHeader) + 3) & ~size_t(3)) + ((sizeof(float) * 3 * header.vertCount + 3) & ~size_t(3));
        dtPoly poly;
        std::memcpy(&poly, badIndices.data() + polys, sizeof(poly));
        // 60000 fits the unsigned short of a corner index but lies past the vertices of this tile.
        poly.verts[0] = 60000;
        std::memcpy(badIndices.data() + polys, &poly, sizeof(poly));
        // Wrapping again gives a matching checksum, so the load gets as far as checking the
        // indices.
        badIndices = NavFormat::Wrap(badIndices);
    }
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "empty"},
        {"header only", {good.begin(), good.begin() + 10}, "truncated"},
        {"truncated", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}, "truncated"},
        {"foreign", {text.begin(), text.end()}, "not navigation data"},
        {"corrupted", corrupted, "corrupted"},
        {"other version", otherVersion, "version 99"},
        {"indices out of range", badIndices, "polygon corner out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh mesh;
        // A good mesh is loaded first, so the refused load must also drop what was there before.
        // The log capture starts after it and counts only the refused load.
        ASSERT_TRUE(mesh.LoadFromBytes(good));
        LogCapture log;
        EXPECT_FALSE(mesh.LoadFromBytes(c.bytes));
        EXPECT_FALSE(mesh.loaded());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(c.reason, LogLevel::Error));
        // Queries on no mesh answer plainly.
        NavPath path;
        EXPECT_FALSE(mesh.IsOnMesh({-5, 0, 0}));
        EXPECT_FALSE(mesh.CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
        EXPECT_EQ(path.status, NavPathStatus::Invalid);
        // With no mesh a line counts as blocked, the same answer as for a start off the mesh.
        EXPECT_TRUE(mesh.Linecast({-5, 0, 0}, {5, 0, 0}));
    }
}

// The tile of the two rooms with one thing changed, wrapped with a matching checksum as a bake would be.
class DamagedTile {
public:
    // Leaves out the wrapper's header and keeps the bare tile. Bytes returns a reference to one
    // static vector, so both iterators belong to the same container.
    DamagedTile() : tile_(TwoRooms::Bytes().begin() + NavFormat::kHeaderSize, TwoRooms::Bytes().end()) {
        std::memcpy(&header, tile_.data(), sizeof(header));
    }
    // Offsets are not checked, here or in Write, so they must come from the array starts below and
    // stay inside the tile.
    template <class T>
    T Read(size_t offset) const {
        T value;
        std::memcpy(&value, tile_.data() + offset, sizeof(T));
        return value;
    }
    // The type of the value decides how many bytes are written: NAN writes a float and INT_MIN an
    // int, while a single byte needs the type spelled out.
    template <class T>
    void Write(size_t offset, const T& value) {
        std::memcpy(tile_.data() + offset, &value, sizeof(T));
    }
    // Where the arrays start, as the navigation library lays them out.
    size_t Verts() const { return Align(sizeof(dtMeshHeader)); }
    // The 12 is three floats per vertex. This and the later offsets are computed from the public
    // header, so changing a count there moves them.
    size_t Polys() const { return Verts() + Align(12 * header.vertCount); }
    // Links take their room by maxLinkCount, the number reserved, not the number in use.
    size_t DetailMeshes() const {
        return Polys() + Align(sizeof(dtPoly) * header.polyCount) + Align(sizeof(dtLink) * header.maxLinkCount);
    }
    size_t DetailTris() const {
        return DetailMeshes() + Align(sizeof(dtPolyDetail) * header.detailMeshCount) +
               Align(12 * header.detailVertCount);
    }
    // A detail triangle is 4 bytes, three corners and a flag byte. A tree node holds six unsigned
    // shorts of bounds before its int, which is why the cases write the skip at offset 12.
    size_t BvNodes() const { return DetailTris() + Align(4 * header.detailTriCount); }
    void Erase(size_t offset, size_t size) {
        tile_.erase(tile_.begin() + static_cast<long>(offset), tile_.begin() + static_cast<long>(offset + size));
    }
    // Edits to the public header reach the tile only here, before the wrapping computes the
    // checksum over it.
    std::vector<uint8_t> Bytes() {
        std::memcpy(tile_.data(), &header, sizeof(header));
        return NavFormat::Wrap(tile_);
    }
    // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
    static size_t Align(size_t size) { return (size + 3) & ~size_t(3); }

    dtMeshHeader header;

private:
    std::vector<uint8_t> tile_;
};

// Tiles with a valid checksum that the navigation library would crash on, read outside, or never finish with.
TEST(NavMeshBytesTest, DamagedTilesWithAValidChecksumAreRefused) {
    const struct {
        const char* name;
        void (*damage)(DamagedTile&);
        const char* reason;
    } cases[] = {
        {"no detail meshes",
         [](DamagedTile& t) {
             // Erase before setting the count to 0, since the size to remove is computed from it.
             // Without the erase the tile would be longer than its header says.
             t.Erase(t.DetailMeshes(), DamagedTile::Align(sizeof(dtPolyDetail) * t.header.detailMeshCount));
             t.header.detailMeshCount = 0;
         },
         "detail meshes do not match"},
        {"a detail mesh without triangles",
         [](DamagedTile& t) {
             auto detail = t.Read<dtPolyDetail>(t.DetailMeshes());
             detail.triCount = 0;
             t.Write(t.DetailMeshes(), detail);
         },
         "detail mesh without triangles"},
        {"a detail mesh without an outline",
         [](DamagedTile& t) {
             const auto detail = t.Read<dtPolyDetail>(t.DetailMeshes());
             // The fourth byte of a detail triangle flags which of its edges lie on the polygon's
             // outline. Zeroing it for each triangle of the first polygon leaves that polygon with
             // no outline.
             for (int i = 0; i < detail.triCount; ++i)
                 t.Write<uint8_t>(t.DetailTris() + 4 * (detail.triBase + i) + 3, 0);
         },
         "detail mesh without an outline"},
        {"bounds of no width", [](DamagedTile& t) { t.header.bmax[0] = t.header.bmin[0]; }, "bad bounds"},
        {"infinite bounds", [](DamagedTile& t) { t.header.bmax[2] = INFINITY; }, "bad bounds"},
        {"bounds out of reach", [](DamagedTile& t) { t.header.bmin[0] = -1e30f; }, "bad bounds"},
        {"a corner that is not a number", [](DamagedTile& t) { t.Write(t.Verts() + 4, NAN); }, "not a finite number"},
        {"a search tree skip of INT_MIN", [](DamagedTile& t) { t.Write(t.BvNodes() + 12, INT_MIN); },
         "search tree out of range"},
        {"a search tree skip past its end", [](DamagedTile& t) { t.Write(t.BvNodes() + 12, -1000); },
         "search tree out of range"},
        {"a polygon turned inside out",
         [](DamagedTile& t) {
             auto poly = t.Read<dtPoly>(t.Polys());
             // Reversing the corners flips the winding, so each turn goes the wrong way for the
             // convexity check.
             std::reverse(poly.verts, poly.verts + poly.vertCount);
             t.Write(t.Polys(), poly);
         },
         "not convex"},
        {"a neighbour that does not name its neighbour back",
         [](DamagedTile& t) {
             for (int p = 0; p < t.header.polyCount; ++p) {
                 auto poly = t.Read<dtPoly>(t.Polys() + p * sizeof(dtPoly));
                 for (int e = 0; e < poly.vertCount; ++e) {
                     // A nonzero entry is the neighbour's index plus one, and DT_EXT_LINK marks a
                     // tile border instead. The first inner edge found is changed and the search
                     // ends, so just one link is wrong.
                     if (poly.neis[e] != 0 && !(poly.neis[e] & DT_EXT_LINK)) {
                         poly.neis[e] = static_cast<unsigned short>(p + 1);  // itself
                         t.Write(t.Polys() + p * sizeof(dtPoly), poly);
                         return;
                     }
                 }
             }
         },
         "do not share their edge"},
        {"an off-mesh connection", [](DamagedTile& t) { t.header.offMeshBase = 0; }, "off-mesh connections"},
        {"a tile out of place", [](DamagedTile& t) { t.header.x = 7; }, "a tile out of place"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DamagedTile tile;
        c.damage(tile);
        NavMesh mesh;
        LogCapture log;
        EXPECT_FALSE(mesh.LoadFromBytes(tile.Bytes()));
        // Prints the first logged message on a mismatch, if there is one, to show which check
        // refused the tile.
        EXPECT_TRUE(log.Contains(c.reason, LogLevel::Error)) << (log.entries().empty() ? "" : log.entries()[0].text);
    }
    // Unpacking and wrapping an unchanged tile must still load. Otherwise the refusals above could
    // come from the helper and not from the damage.
    DamagedTile untouched;
    NavMesh mesh;
    EXPECT_TRUE(mesh.LoadFromBytes(untouched.Bytes()));
}

TEST(NavBakerTest, InputWithNothingWalkableIsLogged) {
    LogCapture log;
    NavBakeInput empty;
    EXPECT_TRUE(NavBaker::Bake(empty).empty());
    NavBakeInput covered = Testing::TwoRooms::Input();
    // This box spans -20..20 in x and z and 0..2 in height, so it covers the whole ground.
    covered.obstacles.push_back({{0, 1, 0}, {20, 1, 20}});
    EXPECT_TRUE(NavBaker::Bake(covered).empty());
    NavBakeInput badIndex = Testing::TwoRooms::Input();
    // Breaks two rules at once: seven indices are not whole triangles, and there is no vertex 17.
    // Collect drops such triangles, while Bake refuses the input.
    badIndex.triangles.push_back(17);
    EXPECT_TRUE(NavBaker::Bake(badIndex).empty());
    // One error for each of the three bakes.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace Engine
