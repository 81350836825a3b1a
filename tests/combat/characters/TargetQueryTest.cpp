/*
 * Checks which enemy a fighter's target queries return, in two rooms joined by a doorway. One
 * shooter stands in the west room and each test places enemies so that distance, walls, exclusion
 * or invisibility decides the answer. The last test covers how a layer mask becomes a layer
 * number.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "combat/characters/Character.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {
namespace {

// As a radius this sets no limit, which leaves the choice to sight, exclusions and visibility.
constexpr float kAnywhere = INFINITY;

class TargetQueryTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        TwoRooms();
        // Room A spans x -10..0; the wall between the rooms stands at x = 0 except for the doorway at z -1..1.
        shooter = Fighter("Shooter", {-5, 0, 3});
        StepFrames(1);
    }
    TestFighter* Enemy(const char* name, const Engine::Vector3& at) { return Fighter(name, at, false); }
    // Asks from the shooter's own cast origin. Enemies listed in except are passed over.
    IDamageTaker* Nearest(float radius = kAnywhere, bool wallHack = false, std::vector<IDamageTaker*> except = {}) {
        return shooter->GetNearestEnemy(except, shooter->CastOrigin(), radius, wallHack);
    }

    TestFighter* shooter = nullptr;
};

// North and South are both 2 away, Nearer is 1 away. A radius of 0.5 reaches none of them.
TEST_F(TargetQueryTest, TheNearestInSightWinsAndTheEarlierOneWinsATie) {
    TestFighter* north = Enemy("North", {-5, 0, 5});
    TestFighter* south = Enemy("South", {-5, 0, 1});
    EXPECT_EQ(Nearest(), north);  // same distance: the one added to the set first
    TestFighter* nearer = Enemy("Nearer", {-6, 0, 3});
    EXPECT_EQ(Nearest(), nearer);
    EXPECT_EQ(Nearest(kAnywhere, false, {nearer, north}), south);
    EXPECT_EQ(Nearest(0.5f), nullptr);
}

TEST_F(TargetQueryTest, WallsHideTargetsUnlessTheQueryLooksThroughThem) {
    TestFighter* behindWall = Enemy("BehindWall", {2, 0, 3});
    EXPECT_EQ(Nearest(), nullptr);
    EXPECT_EQ(Nearest(kAnywhere, true), behindWall);
    TestFighter* throughDoor = Enemy("ThroughDoor", {5, 0, 0});  // farther, but seen through the doorway
    // From here BehindWall is nearer, about 7.6 against 10, but the line to it meets x = 0 at z of
    // about 2.1, outside the doorway.
    EXPECT_EQ(shooter->GetNearestEnemy({}, {-5, 1, 0}, kAnywhere, false), throughDoor);
    // From the shooter at z 3 the line to ThroughDoor crosses x = 0 at z = 1.5, half a unit beside
    // the opening.
    EXPECT_EQ(Nearest(), nullptr);
}

TEST_F(TargetQueryTest, ATargetAtTheQueryPointIsTakenAndAnInvisibleOneNever) {
    TestFighter* onTop = Enemy("OnTop", {-5, 0, 3});
    EXPECT_EQ(Nearest(0.0f), onTop);
    onTop->DoInvisible(1);
    EXPECT_EQ(Nearest(), nullptr);
    // Neither an unlimited range nor looking through walls brings an invisible target back.
    EXPECT_EQ(shooter->GetEnemyInRange(shooter->Position(), 0, kAnywhere, true), nullptr);
    StepFrames(61);
    EXPECT_EQ(Nearest(), onTop);
}

TEST_F(TargetQueryTest, InRangeMeasuresToThePositionBetweenTheTwoDistances) {
    TestFighter* near = Enemy("Near", {-5, 0, 2});
    TestFighter* mid = Enemy("Mid", {-8, 0, 3});
    Enemy("Far", {-9.5f, 0, -4});
    // Near is 1 away, Mid 3 and Far about 8.3, so Far lies outside each range below.
    const Engine::Vector3 from = shooter->Position();
    EXPECT_EQ(shooter->GetEnemyInRange(from, 0, 5, false), near);
    EXPECT_EQ(shooter->GetEnemyInRange(from, 2, 5, false), mid);
    EXPECT_EQ(shooter->GetEnemyInRange(from, 1.5f, 3, false), mid);  // exactly at 3 counts
    EXPECT_EQ(shooter->GetEnemyInRange(from, 3.1f, 5, false), nullptr);
}

TEST_F(TargetQueryTest, TheLayerOfAMask) {
    // The highest set bit counts, so 0b110 gives 2. INT_MIN has bit 31 alone, and a mask of 0 has
    // no layer and gives INT_MIN.
    const struct { int mask, layer; } cases[] = {{1 << 5, 5}, {0b110, 2}, {1, 0}, {INT_MIN, 31}, {0, INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(Character::LayerOf(c.mask), c.layer) << c.mask;
    EXPECT_EQ(shooter->EnemyLayer(), Layer("Enemy"));
    EXPECT_EQ(shooter->DamageLayer(), Layer("PlayerAttack"));
}

}  // namespace
}  // namespace Torvask::Testing
