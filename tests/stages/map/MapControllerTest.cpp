// The stage map of the first stage stepped with its own enemies: preparation (covers, sleeping enemies, the entry
// room), clears and the skill offer, door passages, the final room's entrance, the win and the losses, and the camera
// fits; a one-room test map for the win on the first tick.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Haptics.h"
#include "framework/storage/GameData.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/stages/support/MapTest.h"

namespace Torvask::Testing {
namespace {

using Engine::Vector3;

class MapControllerTest : public MapTest {
protected:
    std::vector<std::string> Listed() const {
        std::vector<std::string> lines;
        for (const RewardData& reward : rewards->List())
            lines.push_back(Engine::Strings::Format("{0} {1}", static_cast<int>(reward.Type), reward.Value.Value()));
        return lines;
    }
    static bool SaveFileWritten() {
        return std::filesystem::exists(std::filesystem::path(Engine::Application::persistentDataPath()) / "data.dat");
    }
};

TEST_F(MapControllerTest, PreparesCoveredRoomsWithSleepingEnemiesAndClearsTheEmptyEntryOnTheFirstTick) {
    auto* selected = Asset<SkillTypeCollection>("selectedSkillType");
    selected->Add(SkillType::Weapon);
    Spawn();

    struct Cover {
        float room;
        Vector3 position, scale;
        bool shown;
    };
    for (const Cover& c : {Cover{1, {0, 2.3f, 5}, {11, 11, 1}, false}, Cover{2, {0, 2.3f, 18}, {13, 15, 1}, true},
                           Cover{3, {0, 2.3f, 34}, {15, 17, 1}, true}}) {
        SCOPED_TRACE(c.room);
        Engine::GameObject* cover = Room(c.room).coverObject.Get();
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->name(), "RoomCover");
        EXPECT_EQ(cover->layer(), Engine::Layers::NameToLayer("Cover"));
        EXPECT_EQ(cover->activeSelf(), c.shown);
        EXPECT_LT((cover->transform().position() - c.position).magnitude(), 1e-4f);
        EXPECT_EQ(cover->transform().localScale(), c.scale);
        EXPECT_LT((cover->transform().forward() - Vector3(0, -1, 0)).magnitude(), 1e-4f);  // lies flat, facing up
        EXPECT_EQ(cover->GetComponent<Engine::MeshRenderer>()->sharedMaterial(),
                  Asset<Engine::Material>("roomCoverMaterial"));
    }
    ASSERT_EQ(fighters.size(), 5u);
    for (Enemy* enemy : fighters) {
        EXPECT_FALSE(enemy->gameObject().activeSelf());
        EXPECT_TRUE(enemy->Alive());
    }
    EXPECT_EQ(map->maxRoomId, 3);
    EXPECT_EQ(map->EntryPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(selected->Count(), 0);
    EXPECT_TRUE(map->popupInRoomClosed);

    // Nothing happens without a hero.
    StepFrames(3);
    EXPECT_FALSE(Room(1).cleared);

    SpawnHero();
    EXPECT_EQ(map->player.Get(), hero);  // through the map's listener on the player variable
    Door* first = DoorNamed("Door_1_2");
    Door* second = DoorNamed("Door_2_3");
    StepFrames(1);
    EXPECT_TRUE(Room(1).cleared);
    EXPECT_TRUE(Open(*first));
    EXPECT_FALSE(Blocked(*first));
    EXPECT_TRUE(TriggersShown(*first));
    EXPECT_TRUE(first->circleFx->gameObject().activeSelf());
    EXPECT_FALSE(Open(*second));
    EXPECT_TRUE(Blocked(*second));
    EXPECT_FALSE(TriggersShown(*second));
    EXPECT_EQ(runGold->Value(), 10);  // the hero's gold for a cleared room
}

TEST_F(MapControllerTest, APassageWakesTheNextRoomAndClosesEveryDoorBehindTheHero) {
    Spawn();
    SpawnHero();
    Door* first = DoorNamed("Door_1_2");
    Door* second = DoorNamed("Door_2_3");
    ASSERT_TRUE(WalkThroughDoorUp());
    EXPECT_EQ(map->currentRoom, &Room(2));
    EXPECT_EQ(map->prevDoor.Get(), first);
    EXPECT_EQ(first->OppositeTrigger(), &first->doorPassTriggerB->transform());
    EXPECT_FALSE(TriggersShown(*first));
    EXPECT_FALSE(Room(2).coverObject->activeSelf());
    // The room's two zombies (45 health, 8 damage) wake with the stage's multipliers; the next room sleeps on.
    for (Enemy* zombie : {fighters[0], fighters[1]}) {
        EXPECT_TRUE(zombie->gameObject().activeSelf());
        EXPECT_EQ(zombie->MaxHp(), 90);
        EXPECT_EQ(zombie->Hp(), 90);
        EXPECT_EQ(zombie->Damage(), 12);
        EXPECT_TRUE(enemies->Contains(zombie));
    }
    EXPECT_FALSE(fighters[2]->gameObject().activeSelf());
    // The camera follows into the room at once: a deep room (12 x 14) that the screen sees whole stays centred.
    EXPECT_EQ(camera->min, Engine::Vector2(0, 18));
    EXPECT_EQ(camera->max, Engine::Vector2(0, 18));

    // The hero walks in by itself; 0.2 s after it stands inside, the room is entered.
    ASSERT_TRUE(StepUntil([this] { return map->PlayerInCurrentRoom(); }));
    const float inside = Engine::Time::time();
    ASSERT_TRUE(StepUntil([this] { return !map->isTransitioning; }));
    EXPECT_NEAR(Engine::Time::time() - inside, 0.2f, 0.02f);
    EXPECT_FALSE(map->popupInRoomClosed);
    EXPECT_EQ(Asset<SkillTypeCollection>("selectedSkillType")->List(),
              (std::vector<SkillType>{SkillType::Stat, SkillType::Weapon}));
    EXPECT_FALSE(first->Activated());
    EXPECT_FALSE(Open(*first));
    EXPECT_TRUE(Blocked(*first));
    EXPECT_TRUE(second->Activated());
    EXPECT_FALSE(Open(*second));

    // The closed look follows 0.3 s of game time later; a deactivated door never opens again.
    EXPECT_TRUE(first->doorObject[0]->activeSelf());
    StepFrames(19);
    EXPECT_FALSE(first->doorObject[0]->activeSelf());
    EXPECT_TRUE(first->deactivateDoor->activeSelf());
    first->OpenDoor();
    EXPECT_FALSE(Open(*first));
}

TEST_F(MapControllerTest, TheLastEnemyDiesSlowlyAndTheSkillOfferFollowsOneRealSecondAfterTheClear) {
    Spawn();
    SpawnHero();
    EnterNextRoom();
    Counted offers(*Asset<Kelvane::Events::Event>("showSelectSkillPopup"));
    StepFrames(2);
    EXPECT_FALSE(fighters[0]->DieSlowMotion);
    Kill(*fighters[0]);
    StepFrames(1);
    EXPECT_TRUE(fighters[1]->DieSlowMotion);
    EXPECT_FALSE(Room(2).cleared);

    Kill(*fighters[1]);
    StepFrames(1);
    EXPECT_TRUE(Room(2).cleared);
    EXPECT_EQ(runGold->Value(), 20);
    // The game stands still (a popup's pause): the offer waits on real time.
    Engine::Time::SetTimeScale(0);
    StepFrames(58);
    EXPECT_EQ(offers.count, 0);
    StepFrames(3);
    EXPECT_EQ(offers.count, 1);
    StepFrames(120);
    EXPECT_EQ(offers.count, 1);
    Door* second = DoorNamed("Door_2_3");
    EXPECT_FALSE(Open(*second));

    Asset<Kelvane::Events::Event>("popupInRoomClosed")->Raise();
    StepFrames(1);
    EXPECT_TRUE(Open(*second));
    EXPECT_FALSE(DoorNamed("Door_1_2")->Activated());
}

TEST_F(MapControllerTest, AClearThatOpensNoPopupOpensTheDoorsAtOnce) {
    level->levelConfigs.clear();
    Spawn();
    SpawnHero();
    EnterNextRoom();
    Counted offers(*Asset<Kelvane::Events::Event>("showSelectSkillPopup"));
    Kill(*fighters[0]);
    Kill(*fighters[1]);
    StepFrames(2);
    EXPECT_TRUE(Open(*DoorNamed("Door_2_3")));
    StepFrames(120);
    EXPECT_EQ(offers.count, 0);
}

TEST_F(MapControllerTest, TheFinalRoomsEntranceTakes2Point7SecondsWithTheJoystickHidden) {
    level->levelConfigs.clear();
    Spawn();
    SpawnHero();
    EnterNextRoom();
    Kill(*fighters[0]);
    Kill(*fighters[1]);
    StepFrames(2);  // room 2 offers nothing: cleared, its doors open
    Counted banners(*Asset<Kelvane::Events::Event>("showEnterRoomUI"));
    Heard<bool> joystick(*Asset<Kelvane::Events::BooleanEvent>("toggleJoystickEvent"));
    ASSERT_TRUE(WalkThroughDoorUp());
    EXPECT_EQ(map->currentRoom, &Room(3));
    EXPECT_EQ(banners.count, 0);
    ASSERT_TRUE(StepUntil([this] { return map->PlayerInCurrentRoom(); }));
    StepFrames(1);
    const float inside = Engine::Time::time();
    EXPECT_EQ(banners.count, 1);
    EXPECT_EQ(joystick.values, std::vector<bool>{false});
    for (Enemy* enemy : {fighters[2], fighters[3], fighters[4]})
        EXPECT_FALSE(enemy->CanBeTargeted());
    EXPECT_FALSE(hero->CanBeTargeted());
    ASSERT_TRUE(StepUntil([this] { return !map->isTransitioning; }));
    EXPECT_NEAR(Engine::Time::time() - inside, 2.7f, 0.03f);
    EXPECT_EQ(joystick.values, (std::vector<bool>{false, true}));
    EXPECT_TRUE(fighters[2]->CanBeTargeted());
    EXPECT_FALSE(map->popupInRoomClosed);
}

TEST_F(MapControllerTest, TheWinIsProcessedOnceWithTheRewardsTheBonusTheNextStageAndTheHaptic) {
    level->levelConfigs.clear();
    Spawn();
    SpawnHero();
    Counted wins(*Asset<Kelvane::Events::Event>("showWinPopupEvent"));
    EnterNextRoom();
    Kill(*fighters[0]);
    Kill(*fighters[1]);
    StepFrames(2);
    EnterNextRoom();
    EXPECT_EQ(wins.count, 0);
    runGold->SetValue(runGold->Value() + 5);  // kills' gold
    Kill(*fighters[2]);
    Kill(*fighters[3]);
    StepFrames(1);
    EXPECT_EQ(wins.count, 0);

    Kill(*fighters[4]);
    StepFrames(1);
    EXPECT_EQ(wins.count, 1);
    StepFrames(60);
    EXPECT_EQ(wins.count, 1);
    EXPECT_TRUE(hero->Win);
    EXPECT_TRUE(level->Won());
    EXPECT_EQ(currentId->Value(), "Stage_2");
    // The win's gold, diamonds and account experience; rooms 1, 2 and 3 cleared at 10 gold each, and the kills' 5.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"6 100", "5 5", "7 50", "6 35"}));
    EXPECT_EQ(gold->Value(), 135);  // the hero lives when the gold is granted: its bonus (0) applies
    EXPECT_EQ(diamond->Value(), 5);
    EXPECT_EQ(haptics->played, std::vector<Engine::HapticPreset>{Engine::HapticPreset::Success});
    EXPECT_FALSE(SaveFileWritten());
}

TEST_F(MapControllerTest, TheLastStageKeepsItsIdAndAOneRoomMapIsWonOnTheFirstTick) {
    Asset<Kelvane::Variables::BooleanVariable>("vibrate")->SetValue(false);
    currentId->SetValue("Stage_T");
    SpawnTestMap("OneRoom");
    Counted wins(*Asset<Kelvane::Events::Event>("showWinPopupEvent"));
    SpawnHero();
    StepFrames(1);
    EXPECT_EQ(wins.count, 1);
    EXPECT_EQ(currentId->Value(), "Stage_T");
    EXPECT_TRUE(haptics->played.empty());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"6 100", "5 5", "7 50", "6 10"}));
}

TEST_F(MapControllerTest, EachLossPaysTheLoseRewardAndOnlyTheBonusEarnedSinceTheLastRunEnd) {
    Spawn();
    Counted losses(*Asset<Kelvane::Events::Event>("showLosePopupEvent"));
    auto* loseEvent = Asset<Kelvane::Events::Event>("loseEvent");

    // Nothing earned: no bonus entry.
    loseEvent->Raise();
    EXPECT_EQ(Listed(), std::vector<std::string>{"6 20"});

    runGold->SetValue(30);
    loseEvent->Raise();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"6 20", "6 30"}));
    // After a revive the run goes on and earns 12 more.
    runGold->SetValue(42);
    loseEvent->Raise();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"6 20", "6 12"}));
    loseEvent->Raise();
    EXPECT_EQ(Listed(), std::vector<std::string>{"6 20"});

    EXPECT_EQ(losses.count, 4);
    EXPECT_EQ(gold->Value(), 4 * 20 + 42);
    EXPECT_FALSE(level->Won());
    EXPECT_EQ(currentId->Value(), "Stage_1");
    EXPECT_TRUE(haptics->played.empty());
}

TEST_F(MapControllerTest, AFarTriggerInNoRoomLeavesTheMapWithoutACurrentRoom) {
    Spawn();
    Room(2).minZ = 13;  // the far trigger of the first door stands at z 12
    SpawnHero();
    ASSERT_TRUE(WalkThroughDoorUp());
    EXPECT_EQ(map->currentRoom, nullptr);
    EXPECT_FALSE(map->isTransitioning);
    Counted wins(*Asset<Kelvane::Events::Event>("showWinPopupEvent"));
    StepFrames(120);
    EXPECT_EQ(wins.count, 0);
    EXPECT_FALSE(fighters[0]->gameObject().activeSelf());
}

TEST_F(MapControllerTest, RoomsAreFoundByTheirBoundsIncludingTheEdges) {
    Spawn();
    struct Case {
        Vector3 at;
        float room;  // 0: none
    };
    const Case cases[] = {
        // A room reaches to the middle of its walls, so neighbours share an edge: the first room listed wins it.
        {{0, 0, 5}, 1},      {{5.5f, 5, 10}, 1}, {{-5.5f, 0, -0.5f}, 1}, {{5.51f, 0, 5}, 0},  {{0, 0, 10.5f}, 1},
        {{0, 0, 10.51f}, 2}, {{6.5f, 0, 25}, 2}, {{7.5f, 0, 42.5f}, 3},  {{0, 0, 42.51f}, 0}, {{0, 0, -0.51f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
        RoomConfig* found = map->GetRoomAtPosition(c.at);
        EXPECT_EQ(found ? found->id : 0.0f, c.room);
    }
    // Overlapping bounds: the first room listed wins.
    Room(2).minZ = 9;
    EXPECT_EQ(map->GetRoomAtPosition({0, 0, 9.5f})->id, 1);
}

TEST_F(MapControllerTest, TheCameraIsFittedToAWideOrADeepRoomAndTheMinimapCameraToAllRooms) {
    Spawn();
    // Screen 1080 x 1920 (aspect 0.5625), field of view 60 (tan 30 = 0.57735).
    struct Case {
        const char* name;
        float minX, maxX, minZ, maxZ, offsetCamY;
        float height;
        Engine::Vector2 min, max;
    };
    const Case cases[] = {
        // Wide 16 x 8 at (0, 24): height 5 + 8 / 1.1547; pans along x by 8 - 0.5625 * height * 0.57735.
        {"wide", -8, 8, 20, 28, 5, 11.9282f, {-4.1262f, 24}, {4.1262f, 24}},
        // Wide but the screen sees all of it: the camera stays at the centre.
        {"short and wide", -2, 2, 0, 1, 40, 40.866f, {0, 0.5f}, {0, 0.5f}},
        // Deep 4 x 30 at (1, 15): height 3 + (4 / 0.5625) / 1.1547; pans along z by 15 - height * 0.57735.
        {"deep", -1, 3, 0, 30, 3, 9.1584f, {1, 5.2876f}, {1, 24.7124f}},
        // Square rooms count as deep.
        {"square", -5, 5, 9, 19, 5, 20.3964f, {0, 14}, {0, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomConfig room;
        room.minX = c.minX;
        room.maxX = c.maxX;
        room.minZ = c.minZ;
        room.maxZ = c.maxZ;
        room.offsetCamY = c.offsetCamY;
        room.center = {(c.minX + c.maxX) / 2, 0, (c.minZ + c.maxZ) / 2};
        map->currentRoom = &room;
        map->SetCamera();
        EXPECT_NEAR(camera->height, c.height, 1e-3f);
        EXPECT_NEAR(camera->min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(camera->min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(camera->max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(camera->max.y, c.max.y, 1e-3f);
    }
    map->currentRoom = nullptr;

    // Rooms from x -7.5 to 7.5 and z -0.5 to 42.5.
    EXPECT_EQ(camera->mapCamPos, Vector3(0, 40, 21));
    EXPECT_EQ(camera->mapCamSize, 23.5f);
}

}  // namespace
}  // namespace Torvask::Testing
