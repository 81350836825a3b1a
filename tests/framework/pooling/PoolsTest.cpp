/*
 * Spawns, returns and destroys clones of templates, then checks which object came back, where it
 * sits in the hierarchy and which calls it received. Probe components on the templates write those
 * calls to one journal shared by the whole process, so the fixture empties it before a test
 * starts. Tests take the journal between steps, so that a comparison covers just the calls made
 * since the last take. Queue order is checked through object addresses, and misuse through the
 * captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/BaseMono.h"
#include "framework/pooling/PooledObjectId.h"
#include "framework/pooling/PooledParticleCallback.h"
#include "framework/pooling/Pools.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Pooling {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Names = std::vector<std::string>;

// Built at the first call and shared by all probes, so a cloned probe can write to it without
// being given a pointer. It outlives a single test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

Names TakeJournal() {
    // A moved-from vector is valid but its contents are unspecified, so the clear that follows is
    // what guarantees an empty journal.
    Names lines = std::move(Journal());
    Journal().clear();
    return lines;
}

// Notes Initialize and CleanUp as "<object>.<operation>", and whether its object was active at CleanUp.
class Probe : public Core::BaseMono {
public:
    void Initialize() override { Journal().push_back(name() + ".Initialize"); }
    void CleanUp() override {
        Journal().push_back(name() + ".CleanUp");
        // Recorded during the call, because the object is inactive by the time Despawn returns.
        // The probe stays readable on the waiting instance, so a test can look at the flag
        // afterwards.
        activeAtCleanUp = gameObject().activeInHierarchy();
    }
    bool activeAtCleanUp = false;
};

// Gives back what it holds when it is returned itself, as a character returns its weapons.
class Holder : public Core::BaseMono {
public:
    void CleanUp() override {
        // A clone made on demand is cleaned up once before its first use, while both pointers are
        // still null; this check keeps that call from going through pools. Later the call reenters
        // Despawn from inside another return.
        if (held)
            pools->Despawn(*held);
    }
    Pools* pools = nullptr;
    GameObject* held = nullptr;
};

class PoolsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Lines left by an earlier test would otherwise appear in this test's first comparison.
        TakeJournal();
        templates = &Engine::Scenes::Create("Templates");
    }

    // A dormant template with a Probe on itself and on an inactive child.
    GameObject& Template(const std::string& name) {
        GameObject* root = GameObject::Create(name, *templates);
        root->AddComponent<Probe>();
        GameObject* child = GameObject::Create(name + "Child", &root->transform());
        child->AddComponent<Probe>();
        // An inactive child shows whether Initialize and CleanUp reach inactive parts. A search
        // that skipped them would write one line per call instead of two.
        child->SetActive(false);
        return *root;
    }

    // Counts the clones that name this prefab, compared by address. Waiting clones sit in the
    // persistent scene and loose spawned ones in the active scene, so both are scanned, inactive
    // objects included.
    static int Instances(const GameObject& prefab) {
        int count = 0;
        for (Engine::Scene* scene : {&Engine::Scenes::active(), &Engine::Scenes::persistent()}) {
            // Collects over the roots of one scene and starts empty for the next, so an id is not
            // counted twice.
            std::vector<PooledObjectId*> ids;
            for (GameObject* root : scene->rootObjects())
                root->GetComponentsInChildren(ids, true);
            for (PooledObjectId* id : ids)
                count += id->prefab == &prefab;
        }
        return count;
    }

    Engine::Scene* templates = nullptr;
    Pools pools;
};

TEST_F(PoolsTest, PreSpawnedInstancesWaitUnderThePoolAndAreReusedOldestFirst) {
    GameObject& bullet = Template("Bullet");
    // A pair of prefab and count: three instances are to be made in advance.
    pools.poolDatas = {{&bullet, 3}};
    pools.Initialize();
    ASSERT_NE(pools.container(), nullptr);
    EXPECT_EQ(pools.container()->name(), "Pool");
    EXPECT_EQ(&pools.container()->gameObject().scene(), &Engine::Scenes::persistent());
    ASSERT_EQ(pools.container()->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        GameObject& waiting = pools.container()->GetChild(i)->gameObject();
        EXPECT_FALSE(waiting.activeSelf());
        EXPECT_TRUE(pools.Contains(waiting));
    }
    // Three instances with two probes each give six lines, the parent before its child. There is
    // no Initialize among them, since nothing has been spawned yet.
    Names cleanUps;
    for (int i = 0; i < 3; ++i)
        cleanUps.insert(cleanUps.end(), {"Bullet (Clone).CleanUp", "BulletChild.CleanUp"});
    EXPECT_EQ(TakeJournal(), cleanUps) << "each instance made in advance is cleaned up once, its inactive child too";

    // The pool data still asks for three, so a repeat that created instances again would raise the
    // count to six.
    pools.Initialize();
    EXPECT_EQ(Instances(bullet), 3) << "later initialisations create nothing";

    // Read before spawning, because taking an instance out of the container shifts the child
    // indexes.
    GameObject* oldest = &pools.container()->GetChild(0)->gameObject();
    std::vector<GameObject*> spawned;
    for (int i = 0; i < 3; ++i)
        spawned.push_back(pools.Spawn(bullet));
    EXPECT_EQ(spawned[0], oldest);
    EXPECT_EQ(Instances(bullet), 3) << "three spawns take the three waiting instances";
    // The queue is empty now, so this one is made on demand.
    GameObject* fourth = pools.Spawn(bullet);
    EXPECT_EQ(Instances(bullet), 4);

    // The queue now holds spawned[2] and then fourth; a stack would hand out fourth first.
    pools.Despawn(*spawned[2]);
    pools.Despawn(*fourth);
    EXPECT_EQ(pools.Spawn(bullet), spawned[2]) << "first in, first out";
    EXPECT_EQ(pools.Spawn(bullet), fourth);
}

TEST_F(PoolsTest, SpawnActivatesInitialisesAndPlacesUnderTheParentOrInTheActiveScene) {
    GameObject& bullet = Template("Bullet");
    GameObject* holder = GameObject::Create("Holder");
    // Away from the origin, so that keeping the world position (0, 0, 0) can be told from keeping
    // the local one, which would put the instance at (5, 0, 0).
    holder->transform().SetPosition(Vector3(5, 0, 0));

    GameObject* loose = pools.Spawn(bullet);
    EXPECT_TRUE(loose->activeInHierarchy());
    EXPECT_EQ(loose->transform().parent(), nullptr);
    EXPECT_EQ(&loose->scene(), &Engine::Scenes::active());
    EXPECT_EQ(TakeJournal(), (Names{"Bullet (Clone).CleanUp", "BulletChild.CleanUp", "Bullet (Clone).Initialize",
                                    "BulletChild.Initialize"}))
        << "made on demand, queued, then taken; the inactive child is reached too";

    pools.Despawn(*loose);
    // Drops the CleanUp lines of the return, so the empty journal checked below speaks for the
    // Spawn alone.
    TakeJournal();
    GameObject* held = pools.Spawn(bullet, &holder->transform(), false);
    EXPECT_EQ(held, loose);
    EXPECT_EQ(held->transform().parent(), &holder->transform());
    EXPECT_EQ(held->transform().position(), Vector3::zero()) << "the world position is kept";
    EXPECT_TRUE(held->activeInHierarchy());
    EXPECT_TRUE(TakeJournal().empty()) << "no Initialize when not asked";

    // Spawning through a component clones its whole object and gives back the matching component
    // of the clone. The earlier instance is still out, so this has to be another object.
    Probe* probe = pools.Spawn(*bullet.GetComponent<Probe>());
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(&probe->gameObject(), held);
    EXPECT_EQ(probe->gameObject().GetComponent<PooledObjectId>()->prefab, &bullet);
}

TEST_F(PoolsTest, DespawnCleansUpWhileActiveThenQueuesOrDestroys) {
    GameObject& bullet = Template("Bullet");
    GameObject* kept = pools.Spawn(bullet);
    GameObject* doomed = pools.Spawn(bullet);
    TakeJournal();

    pools.Despawn(*kept);
    EXPECT_TRUE(kept->GetComponent<Probe>()->activeAtCleanUp);
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_EQ(kept->transform().parent(), pools.container());
    EXPECT_TRUE(pools.Contains(*kept));

    // The flag asks for destruction instead of queueing. CleanUp still runs first, which is why
    // the journal holds four lines for the two returns.
    pools.Despawn(*doomed, true);
    EXPECT_EQ(TakeJournal(), (Names{"Bullet (Clone).CleanUp", "BulletChild.CleanUp", "Bullet (Clone).CleanUp",
                                    "BulletChild.CleanUp"}));
    EXPECT_FALSE(doomed->IsAlive());
    EXPECT_EQ(pools.waitPool(bullet)->size(), 1u) << "a destroyed instance is never queued";
    EXPECT_TRUE(pools.activePool().empty());
}

TEST_F(PoolsTest, MisusedDespawnIsLoggedAndChangesNothing) {
    GameObject& bullet = Template("Bullet");
    GameObject* stranger = GameObject::Create("Stranger");
    GameObject* twice = pools.Spawn(bullet);
    // A name of its own lets the log check tell which object the second message is about.
    twice->SetName("Twice");
    pools.Despawn(*twice);
    TakeJournal();

    Engine::LogCapture log;
    // The two calls fail for different reasons: this object was not made by a pool, while the next
    // one was but is already waiting.
    pools.Despawn(*stranger);
    pools.Despawn(*twice);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].text, "Stranger is not a pooled object!");
    EXPECT_EQ(log.entries()[1].text, "Twice is not in active pool!");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(pools.waitPool(bullet)->size(), 1u);
    EXPECT_TRUE(TakeJournal().empty()) << "no clean-up on misuse";
}

TEST_F(PoolsTest, SceneChangeReturnsEverythingThenDestroysTheWaitingOnes) {
    GameObject& bullet = Template("Bullet");
    pools.poolDatas = {{&bullet, 2}};
    GameObject* a = pools.Spawn(bullet);
    GameObject* gone = pools.Spawn(bullet);
    GameObject* c = pools.Spawn(bullet);
    Engine::Destroy(gone);  // destroyed elsewhere while out of the pool
    TakeJournal();

    Engine::LogCapture log;
    // Of the three instances out, the destroyed one is passed over: two instances with two probes
    // each give four journal lines, not six, and no error is logged.
    pools.DespawnAll();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_TRUE(pools.activePool().empty());
    EXPECT_TRUE(pools.Contains(*a) && pools.Contains(*c));
    EXPECT_EQ(TakeJournal().size(), 4u) << "a and c cleaned up, each with its child";

    pools.DestroyAll();
    EXPECT_FALSE(a->IsAlive() || c->IsAlive());
    // Null means that the prefab has no queue at all, which differs from an empty queue.
    EXPECT_EQ(pools.waitPool(bullet), nullptr);
    // The children are counted after a frame has run, when the destroyed objects have left the
    // container.
    StepFrames(1);
    ASSERT_NE(pools.container(), nullptr);
    EXPECT_EQ(pools.container()->childCount(), 0) << "the container stays, empty";

    GameObject* fresh = pools.Spawn(bullet);
    EXPECT_EQ(Instances(bullet), 1) << "nothing is made in advance again";
    pools.Despawn(*fresh);
    EXPECT_TRUE(pools.Contains(*fresh));
}

TEST_F(PoolsTest, ReturningEverythingSkipsWhatAnEarlierCleanUpReturned) {
    GameObject& gunner = *GameObject::Create("Gunner", *templates);
    gunner.AddComponent<Holder>();
    GameObject& pistol = Template("Pistol");
    // Its CleanUp returns the pistol in the middle of DespawnAll, so the pistol can already be
    // waiting when its own turn comes. Returning it a second time would log an error.
    GameObject* holder = pools.Spawn(gunner);
    GameObject* held = pools.Spawn(pistol);
    holder->GetComponent<Holder>()->pools = &pools;
    holder->GetComponent<Holder>()->held = held;

    Engine::LogCapture log;
    pools.DespawnAll();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_TRUE(pools.activePool().empty());
    EXPECT_TRUE(pools.Contains(*holder) && pools.Contains(*held));
}

TEST_F(PoolsTest, AnInstanceActiveDuringDestroyAllIsStillReturnedLater) {
    GameObject& bullet = Template("Bullet");
    GameObject* out = pools.Spawn(bullet);
    // Affects waiting instances; this one is out, so it stays alive although the queue it belongs
    // to is dropped.
    pools.DestroyAll();
    EXPECT_TRUE(out->IsAlive());
    pools.Despawn(*out);
    EXPECT_TRUE(pools.Contains(*out)) << "its queue is made again";
    EXPECT_EQ(pools.Spawn(bullet), out);
}

TEST_F(PoolsTest, AWaitingInstanceDestroyedElsewhereIsSkipped) {
    GameObject& bullet = Template("Bullet");
    pools.poolDatas = {{&bullet, 2}};
    pools.Initialize();
    GameObject& first = pools.container()->GetChild(0)->gameObject();
    GameObject& second = pools.container()->GetChild(1)->gameObject();
    // The dead object is at the front of the queue, so Spawn has to go past it to reach the second
    // one.
    Engine::Destroy(&first);
    EXPECT_EQ(pools.Spawn(bullet), &second);
}

class SelfDestroying : public Engine::Behaviour {
public:
    // The object is destroyed during its own start-up, so a clone is no longer alive when Spawn
    // would hand it out.
    void Awake() override { Engine::Destroy(&gameObject()); }
};

TEST_F(PoolsTest, SpawnFromALiveInstanceOrOfAnInstanceThatCannotLive) {
    GameObject& bullet = Template("Bullet");
    GameObject* first = pools.Spawn(bullet);
    GameObject* copy = pools.Spawn(*first);  // the live instance is itself the template
    ASSERT_NE(copy, nullptr);
    // The source already carries an id, and cloning copies it. A second id on the copy would leave
    // two answers to which prefab it belongs to.
    EXPECT_EQ(copy->GetComponents<PooledObjectId>().size(), 1u);
    pools.Despawn(*copy);
    EXPECT_EQ(pools.Spawn(*first), copy) << "the copy waits under the instance it was made from";

    GameObject& doomed = *GameObject::Create("Doomed", *templates);
    const SelfDestroying& doomedPart = *doomed.AddComponent<SelfDestroying>();
    Engine::LogCapture log;
    EXPECT_EQ(pools.Spawn(doomed), nullptr);
    EXPECT_TRUE(log.Contains("Cannot spawn Doomed", Engine::LogLevel::Error));
    EXPECT_EQ(pools.Spawn(doomedPart), nullptr) << "nor through a component of it";
}

TEST_F(PoolsTest, AFreshLoadInitialisesAgain) {
    GameObject& bullet = Template("Bullet");
    pools.poolDatas = {{&bullet, 1}};
    pools.Initialize();
    // Resets the initialised state but keeps the instance made before, so the next Initialize
    // brings the count to 1 + 1 = 2.
    pools.OnAfterLoad();
    EXPECT_FALSE(pools.isInitialized());
    pools.Initialize();
    EXPECT_EQ(Instances(bullet), 2);
}

TEST_F(PoolsTest, AParticleEffectReturnsItselfOneFrameAfterItsSystemStops) {
    GameObject* effect = GameObject::Create("Sparks", *templates);
    auto* particles = effect->AddComponent<Engine::ParticleSystem>();
    particles->looping = false;
    // Emission ends at 0.1 s and a particle lives 0.05 s, so the system stops soon after 0.15 s at
    // the latest.
    particles->duration = 0.1f;
    particles->startLifetime = 0.05f;
    particles->stopAction = Engine::ParticleStopAction::Callback;
    effect->AddComponent<PooledParticleCallback>()->pools = &pools;
    GameObject::Create("Level");

    GameObject* instance = pools.Spawn(*effect);
    auto* system = instance->GetComponent<Engine::ParticleSystem>();
    // The limit ends the loop if the system keeps running, and the assertion after it then reports
    // the failure.
    int frames = 0;
    while (!system->isStopped() && frames < 60) {
        StepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(system->isStopped());
    EXPECT_TRUE(instance->activeSelf()) << "it waits one frame";
    StepFrames(1);
    EXPECT_TRUE(pools.Contains(*instance));

    // Spawned again, it listens again; the listener of its first life is gone.
    Engine::LogCapture log;
    EXPECT_EQ(pools.Spawn(*effect), instance);
    // Enough frames to play, stop and wait one more. A listener left from the first life would
    // return the instance twice and log an error.
    StepFrames(20);
    EXPECT_TRUE(pools.Contains(*instance));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Kelvane::Pooling
