// A room's drop on the first stage: given to the last living enemy and claimed at the clear with no skill offer, lying
// at the room's centre when the last enemies die together, not given again once claimed unless it repeats, and
// doors that open at once when the drop opens no popup.
#include <gtest/gtest.h>

#include "combat/drops/DropItem.h"
#include "combat/drops/EnemyDrop.h"
#include "engine/core/Time.h"
#include "stages/levels/Level.h"
#include "tests/stages/support/MapTest.h"

namespace Torvask::Testing {
namespace {

using Engine::Vector3;

class RoomDropTest : public MapTest {
protected:
    // Room 2 of the first stage holds the drop (and still names skill types).
    void DropInRoom2(const char* drop, bool canRepeat = false) {
        level->levelConfigs = {LevelConfig{
            .roomId = 2, .dropItem = Asset<EnemyDrop>(drop), .canRepeat = canRepeat, .skillTypes = {SkillType::Stat}}};
        items = Asset<DropItemCollection>("dropItemCollection");
    }

    // The lying items' distance on the ground from a point.
    float FarthestFrom(const Vector3& point) const {
        float farthest = 0;
        for (int i = 0; i < items->Count(); ++i) {
            Vector3 to = (*items)[i]->transform().position() - point;
            to.y = 0;
            farthest = std::max(farthest, to.magnitude());
        }
        return farthest;
    }

    DropItemCollection* items = nullptr;
};

TEST_F(RoomDropTest, TheLastEnemyCarriesTheDropWhichIsClaimedAtTheClearWithoutASkillOffer) {
    DropInRoom2("newSkillDrop");
    Spawn();
    SpawnHero();
    EnterNextRoom();
    Counted offers(*Asset<Kelvane::Events::Event>("showSelectSkillPopup"));
    Kill(*fighters[0]);
    StepFrames(1);
    EXPECT_EQ(fighters[1]->Drop, Asset<EnemyDrop>("newSkillDrop"));
    const Vector3 diedAt = fighters[1]->transform().position();
    Kill(*fighters[1]);
    StepFrames(1);
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ((*items)[0]->type, DropItemType::Skill);
    EXPECT_LE(FarthestFrom(diedAt), 3.01f);
    EXPECT_TRUE(Room(2).cleared);
    EXPECT_EQ(level->GetDropItem(2), nullptr);  // claimed, picked up or not
    Engine::Time::SetTimeScale(1);
    StepFrames(120);
    EXPECT_EQ(offers.count, 0);
    EXPECT_FALSE(Open(*DoorNamed("Door_2_3")));  // the item's popup opens them

    // The next run: the claimed drop is not given again and the room offers its skills.
    EXPECT_EQ(level->GetDropItem(2), nullptr);
    level->levelConfigs[0].canRepeat = true;
    EXPECT_EQ(level->GetDropItem(2), Asset<EnemyDrop>("newSkillDrop"));
}

TEST_F(RoomDropTest, WhenTheLastEnemiesDieTogetherTheDropLiesAtTheRoomsCentre) {
    DropInRoom2("newSkillDrop");
    Spawn();
    SpawnHero();
    EnterNextRoom();
    Kill(*fighters[0]);
    Kill(*fighters[1]);
    EXPECT_EQ(fighters[1]->Drop, nullptr);
    StepFrames(1);
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ((*items)[0]->type, DropItemType::Skill);
    EXPECT_LE(FarthestFrom(Room(2).center), 3.01f);
    EXPECT_EQ(level->GetDropItem(2), nullptr);
}

TEST_F(RoomDropTest, ADropThatOpensNoPopupLetsTheDoorsOpenAtOnce) {
    DropInRoom2("enemyLoot", true);
    Spawn();
    SpawnHero();
    EnterNextRoom();
    Kill(*fighters[0]);
    StepFrames(1);
    Kill(*fighters[1]);
    StepFrames(2);
    EXPECT_GT(items->Count(), 0);
    EXPECT_TRUE(Open(*DoorNamed("Door_2_3")));
    EXPECT_EQ(level->GetDropItem(2), Asset<EnemyDrop>("enemyLoot"));  // repeats
}

}  // namespace
}  // namespace Torvask::Testing
