// Drop items: a record's tick (reach, push, flight, arrival), the manager collecting items through its job, items
// standing still while the hero is dead, items placed in a scene, loot tables, the landing jump, the hero's pickups
// and magnet, and the magnet skill.
#include <gtest/gtest.h>

#include <stdexcept>

#include "combat/drops/Magnet.h"
#include "combat/skills/MagnetMaxSkill.h"
#include "combat/skills/SkillCollections.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"
#include "tests/combat/drops/DropTest.h"

namespace Torvask::Testing {
namespace {

using Engine::Vector3;

// The hero's position is left at the record's default, the origin. One tick does one phase at
// most. A lying item that gets picked up stays where it is, and an item that ends its push doesn't
// start flying in until the next tick. With 0.02 s per tick the push covers 20 * 0.02 = 0.4 units
// (1 to 1.4) and the flight 80 * 0.02 = 1.6 (5 to 3.4).
TEST(DropItemDataTest, OneTickOfARecordWithTheHeroAtTheOrigin) {
    const struct {
        const char* what;
        bool pickedUp, movedOut;
        Vector3 position, posOut;
        bool expectPickedUp, expectMovedOut, expectReached;
        // The rows bracket each limit from both sides. Reach is measured on the ground plane:
        // (1.06, 1.06) is 1.499 away and counts, 1.51 doesn't, and height plays no part. Arrival
        // lies between 0.09 and 0.11 from the hero: 1.69 - 1.6 = 0.09 has arrived, 1.71 - 1.6 =
        // 0.11 hasn't.
        Vector3 expectPosition;
    } cases[] = {
        {"lying 1.5 away on the ground plane, 3 above",
         false,
         false,
         {1.5f, 3, 0},
         {},
         true,
         false,
         false,
         {1.5f, 3, 0}},
        {"lying 1.51 away", false, false, {0, 0, 1.51f}, {}, false, false, false, {0, 0, 1.51f}},
        {"lying on the diagonal just within reach",
         false,
         false,
         {1.06f, -2, 1.06f},
         {},
         true,
         false,
         false,
         {1.06f, -2, 1.06f}},
        {"pushed out at 20 units a second", true, false, {1, 0, 0}, {3, 0, 0}, true, false, false, {1.4f, 0, 0}},
        {"the push snaps onto its end and is done",
         true,
         false,
         {2.95f, 0, 0},
         {3, 0, 0},
         true,
         true,
         false,
         {3, 0, 0}},
        {"flying in at 80 units a second", true, true, {5, 0, 0}, {}, true, true, false, {3.4f, 0, 0}},
        {"arriving 0.09 from the hero", true, true, {1.69f, 0, 0}, {}, true, true, true, {0.09f, 0, 0}},
        {"stopping 0.11 short", true, true, {1.71f, 0, 0}, {}, true, true, false, {0.11f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DropItem::Data record;
        record.pickedUp = c.pickedUp;
        record.movedOut = c.movedOut;
        record.position = c.position;
        record.posOut = c.posOut;
        record.deltaTime = 0.02f;
        record.magnetRange = DropItem::kMagnetRange;
        record.Tick();
        EXPECT_EQ(record.pickedUp, c.expectPickedUp);
        EXPECT_EQ(record.movedOut, c.expectMovedOut);
        EXPECT_EQ(record.reachPlayerPosition, c.expectReached);
        EXPECT_NEAR(Vector3::Distance(record.position, c.expectPosition), 0.0f, 1e-4f);
    }
}

// Each flight tick covers 1.6 units, so the distance runs 8, 6.4, 4.8, 3.2, 1.6, 0.
TEST(DropItemDataTest, FromEightUnitsAwayTheFifthStepArrives) {
    DropItem::Data record;
    // Both flags are set to skip the reach check and the push, so the count holds flight ticks
    // alone and the magnet range needn't be filled in.
    record.pickedUp = record.movedOut = true;
    record.position = {0, 0, -8};
    record.deltaTime = 0.02f;
    int steps = 0;
    // The limit of 10 turns a record that never arrives into a failed count instead of an endless
    // loop.
    while (!record.reachPlayerPosition && steps < 10) {
        record.Tick();
        ++steps;
    }
    EXPECT_EQ(steps, 5);
}

// From here on the tests need the scene, pools and content that DropTest sets up; the record tests
// above run on plain data.
class DropItemTest : public DropTest {};

TEST_F(DropItemTest, TheManagerCollectsWhatLiesWithinOneAndAHalfUnitsAtAnyHeight) {
    // The magnet is switched off because its larger radius would also start the collection of the
    // item at 1.51.
    Player* hero = HeroAtOrigin(false);
    Manager();
    Heard<Engine::AudioClip*> sounds(*audio);
    DropItem* near = Item("Gold", {1.5f, 4, 0});
    DropItem* far = Item("Gold", {0, 0, 1.51f});
    // Spawned items enter the collection by themselves; the manager only walks what it finds
    // there.
    ASSERT_EQ(items->Count(), 2);

    StepFrames(1, kStep);
    EXPECT_TRUE(near->PickedUp);
    EXPECT_FALSE(near->MovedOut);
    EXPECT_FALSE(far->PickedUp);
    // Pushed 2 units straight away from the hero, height included.
    EXPECT_NEAR(Vector3::Distance(near->posOut, Vector3(1.5f, 4, 0) + Vector3(1.5f, 4, 0).normalized() * 2), 0, 1e-4f);

    // The push takes 5 ticks (2 units at 0.4) and the flight back over some 6.3 units about 4
    // more, so 40 steps leave ample room for the arrival.
    StepFrames(40, kStep);
    EXPECT_TRUE(Collected(*near));
    // A collected item has to leave the collection as well as go back to its pool, or the manager
    // would go on ticking an object that is waiting to be reused.
    EXPECT_FALSE(items->Contains(Engine::Handle<DropItem>(near)));
    EXPECT_TRUE(pools->Contains(near->gameObject()));
    EXPECT_FALSE(far->PickedUp);
    EXPECT_EQ(items->Count(), 1);
    // Comparing the whole lists shows that one collection gives exactly one sound and one haptic,
    // and that the item left lying gives none.
    EXPECT_EQ(sounds.values, std::vector<Engine::AudioClip*>{hero->lootItemAudio});
    EXPECT_EQ(haptics->played, std::vector<Engine::HapticPreset>{Engine::HapticPreset::Selection});
}

TEST_F(DropItemTest, ItemsStandStillWhileTheHeroIsDeadButFlyInAfterAWin) {
    Player* hero = HeroAtOrigin(false);
    Manager();
    DropItem* item = Item("Exp", {1, 0, 0});
    // The first step picks the item up and the next two push it, out of the 5 that the push needs.
    // The item is therefore caught in motion when the hero dies.
    StepFrames(3, kStep);
    ASSERT_TRUE(item->PickedUp);
    hero->OnLose();
    const Vector3 before = item->transform().position();
    StepFrames(40, kStep);
    // The positions are compared exactly, since a dead hero has to stop the item outright and not
    // just slow it down.
    EXPECT_EQ(item->transform().position(), before);
    EXPECT_FALSE(Collected(*item));

    hero->OnWin();  // no longer alive, but it won
    StepFrames(40, kStep);
    EXPECT_TRUE(Collected(*item));
}

TEST_F(DropItemTest, AnItemPlacedInTheSceneInitialisesItselfAndNeverOutlivesItsObjectInTheCollection) {
    HeroAtOrigin(false);
    Manager();
    // Builds an item the way a scene would, without the pool. The inactive parent keeps the new
    // object asleep while the flag is set, because the item reads the flag when it wakes.
    // Detaching it from the shelf is what wakes it, so the flag has to come before SetParent. The
    // result is a handle because the object may be destroyed during the test, and a handle then
    // reads as empty where a raw pointer would dangle.
    const auto placed = [&](const Vector3& at) {
        Engine::GameObject* shelf = Engine::GameObject::Create("Shelf");
        shelf->SetActive(false);
        Engine::GameObject* object =
            Engine::Instantiate(*Engine::Content::FindPrefab("drops/Gold"), &shelf->transform());
        auto* item = object->GetComponent<DropItem>();
        item->seflInitialize = true;
        object->transform().SetParent(nullptr, false);  // wakes up now
        object->transform().SetPosition(at);
        return Engine::Handle<DropItem>(item);
    };
    // One item lies within the manager's reach of 1.5 and the other far outside it, so only the
    // first is collected in the 40 steps.
    const Engine::Handle<DropItem> collected = placed({1, 0, 0});
    const Engine::Handle<DropItem> forgotten = placed({0, 0, 9});
    EXPECT_EQ(items->Count(), 2);

    StepFrames(40, kStep);
    EXPECT_FALSE(collected);  // destroyed, not despawned
    EXPECT_EQ(items->Count(), 1);

    // The second item goes without being collected, so its removal from the collection can't come
    // from the pickup path.
    Engine::Destroy(&forgotten->gameObject());  // as a scene change would
    StepFrames(1, kStep);
    EXPECT_EQ(items->Count(), 0);

    items->Add(Engine::Handle<DropItem>());  // an entry whose item is gone is dropped by the next tick
    StepFrames(1, kStep);
    EXPECT_EQ(items->Count(), 0);
}

TEST_F(DropItemTest, LootTablesDropAllTheirEntriesOrOneDrawnByWeight) {
    // FindPrefab gives a const template while a table entry holds a mutable pointer, hence the
    // cast; the test changes nothing through it.
    auto* gold = const_cast<DropItem*>(Engine::Content::FindPrefab("drops/Gold")->GetComponent<DropItem>());
    auto* exp = const_cast<DropItem*>(Engine::Content::FindPrefab("drops/Exp")->GetComponent<DropItem>());
    // The weights 0 and 5 make the draw certain without a seed: gold can't be drawn, so the row
    // always yields the 3 exps. A drawn entry drops its full count. A random table without entries
    // drops nothing and doesn't throw.
    const struct {
        const char* what;
        DropType type;
        std::vector<EnemyDropConfig> drops;
        int golds, exps;
    } cases[] = {
        {"Random without entries", DropType::Random, {}, 0, 0},
        {"All", DropType::All, {{.prefab = gold, .count = 2}, {.prefab = exp, .count = 3}}, 2, 3},
        {"Random",
         DropType::Random,
         {{.prefab = gold, .count = 2, .weight = 0}, {.prefab = exp, .count = 3, .weight = 5}},
         0,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* table = Keep<EnemyDrop>(std::string("table ") + c.what);
        table->pools = pools;
        table->dropType = c.type;
        table->drops = c.drops;
        table->Spawn({10, 0, 10});
        int golds = 0, exps = 0;
        for (const DropItem* item : Out<DropItem>()) {
            (item->type == DropItemType::Gold ? golds : exps) += 1;
            EXPECT_EQ(item->transform().position(), Vector3(10, 0, 10));  // jumps from the drop point
        }
        EXPECT_EQ(golds, c.golds);
        EXPECT_EQ(exps, c.exps);
        // 61 frames of 1/60 s are just over a second, enough for the jumps to have landed.
        StepFrames(61, 1.0f / 60.0f);
        for (const DropItem* item : Out<DropItem>()) {
            const Vector3 at = item->transform().position();
            EXPECT_FLOAT_EQ(at.y, DropItem::kLandingHeight);
            // Height is zeroed on both sides so that only the horizontal spread around the drop
            // point is measured; the landing height has its own check.
            EXPECT_LE(Vector3::Distance({at.x, 0, at.z}, {10, 0, 10}), DropItem::kLandingSpread + 1e-4f);
        }
        // Out lists what is in play, so items left from this row would be counted again in the
        // next.
        pools->DespawnAll();
    }
    auto* broken = Keep<EnemyDrop>("broken table");
    // A type outside the enum throws even though the table has no entries, so a bad value in
    // content shows up instead of silently dropping nothing.
    broken->dropType = static_cast<DropType>(7);
    EXPECT_THROW(broken->Spawn({}), std::out_of_range);
}

TEST_F(DropItemTest, TheLandingStopsTwoUnitsShortOfAWallButTriggersNeverStopIt) {
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->SetLayer(Layer("Wall"));
    wall->transform().SetPosition({0, 1, 4.5f});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({4, 2, 1});  // its face at z = 4
    Engine::GameObject* doorway = Engine::GameObject::Create("Door trigger");
    doorway->transform().SetPosition({3, 1, 2});
    auto* trigger = doorway->AddComponent<Engine::BoxCollider>();
    trigger->SetSize({2, 2, 2});
    trigger->SetTrigger(true);
    // The wall's face at z = 4 less 2 units gives a landing at z = 2, although the target is z =
    // 6. The trigger spans z = 1 to 3 and lies right across the second path, yet that item lands
    // on its target. Jump adds no spread of its own: an unhindered item lands exactly where it was
    // sent.
    const struct {
        const char* what;
        Vector3 from, target, landing;
    } cases[] = {
        {"behind the wall", {0, 0, 0}, {0, 0, 6}, {0, DropItem::kLandingHeight, 2}},
        {"through a door's trigger", {3, 0, 0}, {3, 0, 3.5f}, {3, DropItem::kLandingHeight, 3.5f}},
        {"in the open", {-3, 0, 0}, {-5, 0, 1}, {-5, DropItem::kLandingHeight, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DropItem* item = Item("Gold", c.from);
        item->Jump(c.target);
        // The jump is stopped at half its second to see the arc; the end position alone would also
        // pass for an item that slid along the ground.
        StepFrames(30, 1.0f / 60.0f);
        EXPECT_GT(item->transform().position().y, 2.0f);  // in the air halfway
        StepFrames(31, 1.0f / 60.0f);
        EXPECT_NEAR(Vector3::Distance(item->transform().position(), c.landing), 0, 1e-3f);
    }
}

TEST_F(DropItemTest, EachKindDoesItsOwnThingWhenPickedUpAndAllPlayTheLootSound) {
    Player* hero = HeroAtOrigin(false);
    auto* newSkills = Asset<Kelvane::Variables::IntegerVariable>("newSkillCount");
    auto* blueprints = Asset<Kelvane::Variables::IntegerVariable>("newWeaponBlueprintCount");
    auto* types = Asset<SkillTypeCollection>("selectedSkillType");
    auto* fixed = Asset<SkillCollection>("selectedSkill");
    Heard<Engine::AudioClip*> sounds(*audio);
    Counted skillPopup(*Asset<Kelvane::Events::Event>("showNewSkillPopup"));
    Counted blueprintPopup(*Asset<Kelvane::Events::Event>("showWeaponBlueprintPopup"));
    Counted choice(*Asset<Kelvane::Events::Event>("showSelectSkillPopup"));
    Counted mapPopup(*Asset<Kelvane::Events::Event>("showMiniMapPopup"));
    Level* current = Asset<Levels>("levels")->CurrentLevel();
    auto* heal = Asset<Skill>("heal");

    // Each row starts from the types {Stat} and one fixed skill, so those values in a row mean
    // that the pickup left the lists alone. A chest replaces the types and keeps the fixed skill.
    // A capsule empties the types and puts its own 3 skills in place of the fixed one. An empty
    // capsule opens no choice and touches neither list, but still plays the sound and the haptic.
    const struct {
        const char* kind;
        bool emptyCapsule;
        int skillPopups, blueprintPopups, choices, mapPopups, newSkills, blueprints;
        std::vector<SkillType> types;
        size_t fixedSkills;
        bool mapFound;
    } cases[] = {
        {"Gold", false, 0, 0, 0, 0, 0, 0, {SkillType::Stat}, 1, false},
        {"Skill", false, 1, 0, 0, 0, 1, 0, {SkillType::Stat}, 1, false},
        {"WeaponBlueprint", false, 0, 1, 0, 0, 0, 1, {SkillType::Stat}, 1, false},
        {"WeaponChest", false, 0, 0, 1, 0, 0, 0, {SkillType::Weapon, SkillType::WeaponResource}, 1, false},
        {"Map", false, 0, 0, 0, 1, 0, 0, {SkillType::Stat}, 1, true},
        {"Capsule", false, 0, 0, 1, 0, 0, 0, {}, 3, false},
        {"Capsule", true, 0, 0, 0, 0, 0, 0, {SkillType::Stat}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.emptyCapsule ? " without skills" : ""));
        newSkills->SetValue(0);
        blueprints->SetValue(0);
        types->ClearAndAddRange(std::vector{SkillType::Stat});
        fixed->ClearAndAddRange(std::vector<Skill*>{heal});
        current->SetMapUnlocked(false);
        skillPopup.count = blueprintPopup.count = choice.count = mapPopup.count = 0;
        sounds.values.clear();
        haptics->played.clear();
        // No time passes between rows and they share one clip, so the remembered play times are
        // emptied to keep the row before from holding back this row's sound.
        audio->lastTimePlayDict.clear();

        DropItem* item = Item(c.kind, {5, 0, 5});
        if (c.emptyCapsule)
            dynamic_cast<CapsuleDropItem&>(*item).skills.clear();
        // Pickup is called directly, so the item's distance from the hero doesn't matter and no
        // manager is needed.
        hero->Pickup(*item);

        EXPECT_EQ(skillPopup.count, c.skillPopups);
        EXPECT_EQ(blueprintPopup.count, c.blueprintPopups);
        EXPECT_EQ(choice.count, c.choices);
        EXPECT_EQ(mapPopup.count, c.mapPopups);
        EXPECT_EQ(newSkills->Value(), c.newSkills);
        EXPECT_EQ(blueprints->Value(), c.blueprints);
        EXPECT_EQ(types->ToArray(), c.types);
        EXPECT_EQ(fixed->Count(), static_cast<int>(c.fixedSkills));
        EXPECT_EQ(current->MapUnlocked(), c.mapFound);
        EXPECT_EQ(sounds.values, std::vector<Engine::AudioClip*>{hero->lootItemAudio});
        EXPECT_EQ(haptics->played, std::vector<Engine::HapticPreset>{Engine::HapticPreset::Selection});
    }
}

TEST_F(DropItemTest, TheHerosMagnetStartsTheCollectionOfWhatItTouchesAndFollowsItsStat) {
    // There is no manager here, so a pickup can only come from the magnet's own collider, and
    // nothing moves the items once they are marked.
    Player* hero = HeroAtOrigin(true);
    auto* magnet = hero->GetComponentInChildren<Magnet>();
    auto* sphere = magnet->collider.Get();
    DropItem* touched = Item("Gold", {0, 0, 2.4f});
    DropItem* beyond = Item("Gold", {0, 0, 3.2f});
    StepFrames(2, kStep);
    EXPECT_TRUE(touched->PickedUp);
    // The push end is 2 units beyond the item on the line from the magnet: 2.4 + 2 = 4.4.
    EXPECT_NEAR(Vector3::Distance(touched->posOut, {0, 0, 4.4f}), 0, 1e-4f);  // away from the magnet
    EXPECT_FALSE(beyond->PickedUp);

    // The radius starts at 2.5, which leaves the item at 3.2 untouched. Adding 1.5 makes it 4, and
    // the collider has to grow during play for the item to be touched.
    Raise(magnet->magnet, 1.5f);
    StepFrames(2, kStep);
    EXPECT_FLOAT_EQ(sphere->radius(), 4.0f);
    EXPECT_TRUE(beyond->PickedUp);
}

TEST_F(DropItemTest, TheMagnetSkillPullsEverythingStraightInEvenMidJumpAndHoldsItsRadiusWhileActive) {
    Player* hero = HeroAtOrigin(false);
    Manager();
    auto* skill = Asset<MagnetMaxSkill>("magnetMax");
    Stat* radius = Asset<Stat>("playerMagnet");
    skill->Initialize();
    skill->Activate(hero);
    EXPECT_FLOAT_EQ(radius->CombatValue, 4.0f);

    // With nothing on the ground a use ends at once and the cooldown starts again.
    StepFrames(10, kStep);
    EXPECT_FALSE(skill->Using);
    // The 10 steps last 0.2 s, so a cooldown that started again at once can't have lost more than
    // that.
    EXPECT_GT(skill->RemainTime(), skill->Cooldown() - 0.2f);

    // Both items lie beyond the manager's reach and the hero's magnet is off, so only the skill
    // can take them. The 10 steps take 0.2 s of the jump, which leaves the first item in the air.
    DropItem* jumping = Item("Gold", {6, 0, 0});
    jumping->Jump({8, 0, 0});
    DropItem* lying = Item("Exp", {0, 0, -7});
    StepFrames(10, kStep);
    skill->DoUse();
    // The skill sets both flags at once, which skips the push: the items head straight for the
    // hero.
    EXPECT_TRUE(jumping->PickedUp && jumping->MovedOut);
    EXPECT_TRUE(lying->PickedUp && lying->MovedOut);
    // Kill returns how many tweens it ended, so 0 means that none was left to pull the item back
    // onto its arc during the flight.
    EXPECT_EQ(Engine::Tweens::Kill(jumping), 0);  // the jump stopped where it was
    // The lying item needs 5 flight ticks (7 / 1.6). With a push it would need 5 ticks out and 6
    // back, so arriving within 8 steps also shows that there was none.
    StepFrames(8, kStep);
    EXPECT_TRUE(Collected(*jumping));
    EXPECT_TRUE(Collected(*lying));

    skill->Deactivate();
    EXPECT_FLOAT_EQ(radius->CombatValue, 2.5f);
}

}  // namespace
}  // namespace Torvask::Testing
