// The minimap's painters: wall segments between the door gaps and the door's wall, the room icons of the stages
// (boss, last room, drop kinds, none once a drop is claimed for good), the hero's marker and the path's shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/render/LineRenderer.h"
#include "framework/storage/GameData.h"
#include "stages/levels/Level.h"
#include "stages/minimap/DrawMapPath.h"
#include "stages/minimap/DrawMiniMapItem.h"
#include "stages/minimap/DrawMinimapWall.h"
#include "tests/stages/support/MapTest.h"

namespace Torvask::Testing {
namespace {

using Engine::Vector3;

bool Near(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(a, b) < 1e-4f;
}

// A room 10 by 10 from the origin.
RoomConfig Square() {
    RoomConfig room;
    room.minX = -5;
    room.maxX = 5;
    room.minZ = 0;
    room.maxZ = 10;
    room.center = {0, 0, 5};
    return room;
}

class MinimapTest : public MapTest {
protected:
    DrawMinimapWall* Walls() {
        auto* walls = Engine::GameObject::Create("Walls")->AddComponent<DrawMinimapWall>();
        walls->pools = pools;
        walls->roomWallLine = Engine::Content::FindPrefab("minimap/WallLine");
        return walls;
    }

    // The end points of the painter's live segments, in drawing order.
    static std::vector<std::pair<Vector3, Vector3>> Segments(const Engine::Component& painter) {
        std::vector<std::pair<Vector3, Vector3>> segments;
        const Engine::Transform& parent = painter.transform();
        for (int i = 0; i < parent.childCount(); ++i) {
            const Engine::GameObject& child = parent.GetChild(i)->gameObject();
            if (!child.activeSelf())
                continue;
            const auto* line = child.GetComponent<Engine::LineRenderer>();
            EXPECT_TRUE(line && line->useWorldSpace && line->positionCount() == 2);
            if (line && line->positionCount() == 2)
                segments.emplace_back(line->GetPosition(0), line->GetPosition(1));
        }
        return segments;
    }

    // The names of the icons under the room painter with the room they stand over.
    static std::vector<std::string> Icons(const DrawMiniMapItem& items) {
        std::vector<std::string> icons;
        for (int i = 0; i < items.transform().childCount(); ++i) {
            const Engine::Transform* icon = items.transform().GetChild(i);
            const Vector3 at = icon->position();
            std::string name = icon->gameObject().name();
            name = name.substr(0, name.find(' '));  // without the copy's suffix
            icons.push_back(Engine::Strings::Format("{0} {1} {2} {3}", name, at.x, at.y, at.z));
        }
        return icons;
    }
};

TEST_F(MinimapTest, AWallIsBrokenByATwoUnitGapAtEachDoorClampedAndMerged) {
    // The top wall of the square room, from (-5, 4, 10) towards +x, drawn half a unit inwards at z 9.5.
    const struct {
        const char* what;
        std::vector<float> doors;
        std::vector<std::pair<float, float>> segments;  // along the wall
    } cases[] = {
        {"no door: the whole wall", {}, {{0, 10}}},
        {"a door at the wall's start", {0}, {{1, 10}}},
        {"a door in the middle", {5}, {{0, 4}, {6, 10}}},
        {"doors 1.5 apart share one gap", {5.5f, 4}, {{0, 3}, {6.5f, 10}}},
        {"a door at the far end", {10}, {{0, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawMinimapWall* walls = Walls();
        walls->DrawWall(WallSide::Top, {-5, 4, 10}, {1, 0, 0}, 10, {{WallSide::Top, c.doors}});
        const auto drawn = Segments(*walls);
        ASSERT_EQ(drawn.size(), c.segments.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_TRUE(Near(drawn[i].first, {-5 + c.segments[i].first, 4, 9.5f}));
            EXPECT_TRUE(Near(drawn[i].second, {-5 + c.segments[i].second, 4, 9.5f}));
        }
    }
    EXPECT_EQ(DrawMinimapWall::GetInwardOffset(WallSide::Right, 0.5f), Vector3(-0.5f, 0, 0));
    EXPECT_EQ(DrawMinimapWall::GetInwardOffset(WallSide::Bottom, 0.5f), Vector3(0, 0, 0.5f));
    EXPECT_EQ(DrawMinimapWall::GetInwardOffset(WallSide::Left, 0.5f), Vector3(0.5f, 0, 0));
}

TEST_F(MinimapTest, ADoorBelongsToTheFirstBoundItLiesOnMeasuredAlongThatWall) {
    const RoomConfig room = Square();
    const struct {
        Vector3 door;
        bool found;
        WallSide side;
        float along;
    } cases[] = {
        {{1, 0, 10.05f}, true, WallSide::Top, 6}, {{1, 0, 0}, true, WallSide::Bottom, 4},
        {{5, 0, 7}, true, WallSide::Right, 3},    {{-5.09f, 0, 7}, true, WallSide::Left, 7},
        {{5, 0, 10}, true, WallSide::Top, 10},  // a corner: top comes first
        {{0, 0, 5}, false, WallSide::Top, 0},     {{-5.11f, 0, 7}, false, WallSide::Top, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.door.x << "," << c.door.z);
        const auto info = DrawMinimapWall::ClassifyDoor(c.door, room);
        ASSERT_EQ(info.has_value(), c.found);
        if (!info)
            continue;
        EXPECT_EQ(info->side, c.side);
        EXPECT_NEAR(info->positionAlongWall, c.along, 1e-4f);
    }
}

TEST_F(MinimapTest, TheFirstStagesWallsLeaveGapsAtItsTwoDoorsOnly) {
    MapController* stage = Spawn();
    const auto* walls = stage->drawMinimapWall.Get();
    ASSERT_NE(walls, nullptr);
    // Three rooms of four walls; the two doors (between rooms 1-2 and 2-3) split one wall of each room they join.
    EXPECT_EQ(Segments(*walls).size(), 12u + 4u);
    for (const auto& [from, to] : Segments(*walls)) {
        EXPECT_EQ(from.y, 4);
        EXPECT_EQ(to.y, 4);
    }
}

TEST_F(MinimapTest, RoomsShowTheBossTheLastRoomOrTheirDropsKindAndNothingOnceClaimedForGood) {
    MapController* third = Spawn(Asset<Level>("Stage_3"));
    const DrawMiniMapItem* items = third->drawMiniMapItem.Get();
    ASSERT_NE(items, nullptr);
    // Room 2 offers skills (no icon), room 3 holds a weapon chest, room 4 a blueprint first; the boss waits in
    // room 5; the entry room has its circle.
    EXPECT_EQ(Icons(*items), (std::vector<std::string>{"CircleIcon 0 10 5", "WeaponChestIcon -16.5 10 19",
                                                       "BlueprintIcon -17 10 33", "BossIcon -16 10 51"}));
    ASSERT_NE(items->PlayerMarker(), nullptr);
    EXPECT_EQ(items->PlayerMarker()->transform().position(), Vector3(0, 10, 5));
    EXPECT_EQ(items->PlayerMarker()->transform().parent(), nullptr);

    // The second stage's final room has no boss; its new skill is not given twice.
    Level* second = Asset<Level>("Stage_2");
    auto* painter = Engine::GameObject::Create("Items")->AddComponent<DrawMiniMapItem>();
    painter->newSkill = Engine::Content::FindPrefab("minimap/NewSkillIcon");
    painter->lastRoom = Engine::Content::FindPrefab("minimap/LastRoomIcon");
    std::vector<RoomConfig> rooms(4);
    for (int i = 0; i < 4; ++i) {
        rooms[i].id = static_cast<float>(i + 1);
        rooms[i].center = {0, 0, 10.0f * static_cast<float>(i)};
    }
    painter->Draw(rooms, *second);
    EXPECT_EQ(Icons(*painter), (std::vector<std::string>{"NewSkillIcon 0 10 20", "LastRoomIcon 0 10 30"}));
    second->ClaimReward(3);
    painter->Draw(rooms, *second);
    StepFrames(1);  // the earlier icons are gone at the frame's end
    EXPECT_EQ(Icons(*painter), (std::vector<std::string>{"LastRoomIcon 0 10 30"}));
}

TEST_F(MinimapTest, ThePathThroughARoomIsAUAnLAZOrARoundedS) {
    const RoomConfig room = Square();
    const struct {
        const char* what;
        Vector3 a, b;
        std::vector<Vector3> added;  // after a
    } cases[] = {
        {"U on the left", {-5, 0, 3}, {-5, 0, 7}, {{0, 0, 3}, {0, 0, 7}, {-5, 0, 7}}},
        {"U on the top", {-2, 0, 10}, {3, 0, 10}, {{-2, 0, 5}, {3, 0, 5}, {3, 0, 10}}},
        {"L from the left to the top", {-5, 0, 3}, {2, 0, 10}, {{2, 0, 3}, {2, 0, 10}}},
        {"L from the top to the right", {2, 0, 10}, {5, 0, 6}, {{2, 0, 6}, {5, 0, 6}}},
        {"Z from left to right", {-5, 0, 2}, {5, 0, 7}, {{0, 0, 2}, {0, 0, 7}, {5, 0, 7}}},
        {"Z from bottom to top", {-2, 0, 0}, {3, 0, 10}, {{-2, 0, 5}, {3, 0, 5}, {3, 0, 10}}},
        // The middle leg would be 0.5 long: a cubic curve sampled at t = 0, 0.2, ..., 1.
        {"S from left to right",
         {-5, 0, 5},
         {5, 0, 5.5f},
         {{-5, 0, 5}, {-2.52f, 0, 5.052f}, {-0.76f, 0, 5.176f}, {0.76f, 0, 5.324f}, {2.52f, 0, 5.448f}, {5, 0, 5.5f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* path = Engine::GameObject::Create("Path")->AddComponent<DrawMapPath>();
        path->path = Engine::Handle<Engine::LineRenderer>(path->gameObject().AddComponent<Engine::LineRenderer>());
        path->Initialize();
        const Vector3 before{0, 0, -5};
        for (const Vector3& p : {before, c.a, room.center})
            path->AddPoint(p);
        path->DrawSmartPath(room, c.a, c.b);
        ASSERT_EQ(path->pathPoints.size(), 2 + c.added.size());
        EXPECT_EQ(path->pathPoints[0], before);
        EXPECT_EQ(path->pathPoints[1], c.a);
        for (size_t i = 0; i < c.added.size(); ++i)
            EXPECT_TRUE(Near(path->pathPoints[2 + i], c.added[i])) << i;
        EXPECT_EQ(path->path->positions(), path->pathPoints);
    }
}

}  // namespace
}  // namespace Torvask::Testing
