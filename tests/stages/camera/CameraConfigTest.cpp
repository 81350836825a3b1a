// The camera bounds: the follow clamp (z widened by offsetZ, height always the configured one), the spawn clamp that
// keeps the height, and the boss clamp.
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "stages/camera/CameraConfig.h"

namespace Torvask {
namespace {

using Engine::Vector3;

void Configure(CameraConfig& config, bool horizontal, bool vertical) {
    config.horizontal = horizontal;
    config.vertical = vertical;
    config.min = {-2, 10};
    config.max = {4, 30};
    config.minSpawn = {-1, 15};
    config.maxSpawn = {1, 20};
    config.height = 25;
}

TEST(CameraConfigTest, ClampsEachAxisOnlyWhenAsked) {
    struct Case {
        bool horizontal, vertical;
        Vector3 in, follow, spawn, boss;
    };
    const Case cases[] = {
        // Free: only the height is set.
        {false, false, {-9, 3, 50}, {-9, 25, 50}, {-9, 3, 50}, {-9, 3, 50}},
        // x kept in [-2, 4]; z in [10 - 12, 30 + 12].
        {true, true, {-9, 3, 50}, {-2, 25, 42}, {-1, 3, 20}, {0, 3, 0}},
        {true, true, {9, 0, -5}, {4, 25, -2}, {1, 0, 15}, {0, 0, 0}},
        {true, true, {1, 7, 20}, {1, 25, 20}, {1, 7, 20}, {0, 7, 0}},
        {true, false, {-9, 3, -5}, {-9, 25, -2}, {-9, 3, 15}, {-9, 3, 0}},
        {false, true, {-9, 3, -5}, {-2, 25, -5}, {-1, 3, -5}, {0, 3, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical << " " << c.in.x << "," << c.in.z);
        CameraConfig config;
        Configure(config, c.horizontal, c.vertical);
        EXPECT_EQ(config.ClampPosition(c.in), c.follow);
        EXPECT_EQ(config.ClampSpawnPosition(c.in), c.spawn);
        EXPECT_EQ(config.ClampPositionBoss(c.in), c.boss);
    }
}

TEST(CameraConfigTest, AFixedAxisKeepsTheCameraOnTheRoomCentre) {
    CameraConfig config;
    Configure(config, true, true);
    config.min = {3, 0};
    config.max = {3, 8};
    config.offsetZ = 12;
    for (float x : {-50.0f, 3.0f, 50.0f})
        EXPECT_EQ(config.ClampPosition({x, 0, 4}).x, 3);
    EXPECT_EQ(config.ClampPosition({0, 0, -30}).z, -12);
    EXPECT_EQ(config.ClampPosition({0, 0, 30}).z, 20);
}

}  // namespace
}  // namespace Torvask
