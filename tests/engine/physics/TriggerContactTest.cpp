/*
 * Checks which trigger callbacks behaviours receive as two colliders begin, keep and stop
 * overlapping. A scene holds a trigger sphere and a box, each with a recorder that appends a line
 * to one shared list. A test changes the scene, runs fixed steps and compares the list, so both
 * the calls and their order are covered. The list is global and has to be cleared before each
 * stretch that is compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace Engine {
namespace {

// One list for both recorders keeps the order between the two objects, which separate lists would
// lose.
std::vector<std::string> events;

// Writes "<own object> <callback> <other object>" for every trigger callback it gets.
class Recorder : public Behaviour {
public:
    bool throwOnEnter = false;

protected:
    void OnTriggerEnter(Collider& other) override {
        // Recorded before the throw, so a failing callback still leaves its line.
        Record("enter", other);
        if (throwOnEnter) {
            throw std::runtime_error("boom");
        }
    }
    void OnTriggerStay(Collider& other) override { Record("stay", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }

private:
    void Record(const char* what, Collider& other) { events.push_back(name() + " " + what + " " + other.name()); }
};

// Plain pointers that this struct does not own. They are good only until their objects are
// destroyed or the runtime is reset, so each case builds a new scene.
struct Scene {
    SphereCollider* zone;
    BoxCollider* mover;
    Recorder* zoneRecorder;
    Recorder* moverRecorder;
};

struct SequenceCase {
    const char* name;
    // Run before each of three fixed steps (index 0, 1, 2), after the scene is built with the mover outside.
    std::function<void(Scene&, int step)> act;
    // Indexed by step, so a case needs three entries; an empty one demands silence.
    std::vector<std::vector<std::string>> expected;  // events of each step
};

constexpr Vector3 kInside{0, 0, 0};
constexpr Vector3 kOutside{10, 0, 0};

class TriggerContactTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
    }
    static Scene Build() {
        Scene s;
        GameObject* zone = GameObject::Create("Zone");
        // The mover stays on layer 0, which makes (0, 3) the pair that the layer case switches.
        zone->SetLayer(3);
        s.zone = zone->AddComponent<SphereCollider>();
        s.zone->SetRadius(2);
        // Only this side is a trigger, yet both objects receive the callbacks.
        s.zone->SetTrigger(true);
        s.zoneRecorder = zone->AddComponent<Recorder>();
        GameObject* mover = GameObject::Create("Mover");
        // Moved away before its collider is added, so the two do not start out overlapping at the
        // origin.
        mover->transform().SetPosition(kOutside);
        s.mover = mover->AddComponent<BoxCollider>();
        s.moverRecorder = mover->AddComponent<Recorder>();
        return s;
    }
    // One frame of exactly one fixed step.
    static void FixedStep() { StepFrames(1, Time::fixedDeltaTime()); }
};

TEST_F(TriggerContactTest, SequencesTable) {
    auto moveTo = [](Scene& s, const Vector3& p) { s.mover->transform().SetPosition(p); };
    const std::vector<std::string> bothEnter{"Zone enter Mover", "Mover enter Zone"};
    const std::vector<std::string> bothStay{"Zone stay Mover", "Mover stay Zone"};
    const std::vector<std::string> bothExit{"Zone exit Mover", "Mover exit Zone"};
    // The ways an overlap can end differ in who hears of it. Disabling the collider or switching
    // the trigger off sends an exit to both sides, deactivating the object silences its own
    // recorder, and destroying it sends no exit even to the zone.
    const SequenceCase cases[] = {
        {"walk in, stay, walk out",
         [&](Scene& s, int step) { moveTo(s, step < 2 ? kInside : kOutside); },
         {bothEnter, bothStay, bothExit}},
        {"enabled while inside",
         [&](Scene& s, int step) {
             if (step == 0) {
                 // Disabled before it moves in, so the overlap goes unseen until step 1, which
                 // then brings an enter and not a stay.
                 s.mover->SetEnabled(false);
                 moveTo(s, kInside);
             } else if (step == 1) {
                 s.mover->SetEnabled(true);
             }
         },
         {{}, bothEnter, bothStay}},
        {"object activated while inside",
         [&](Scene& s, int step) {
             if (step == 0) {
                 s.mover->gameObject().SetActive(false);
                 moveTo(s, kInside);
             } else if (step == 2) {
                 s.mover->gameObject().SetActive(true);
             }
         },
         {{}, {}, bothEnter}},
        {"collider disabled while inside",
         [&](Scene& s, int step) {
             // Repeated on each step, so the switch in step 1 is the only thing that changes after
             // the entry.
             moveTo(s, kInside);
             if (step == 1) {
                 s.mover->SetEnabled(false);
             }
         },
         {bothEnter, bothExit, {}}},
        {"object deactivated while inside: only the zone hears",
         [&](Scene& s, int step) {
             moveTo(s, kInside);
             if (step == 1) {
                 s.mover->gameObject().SetActive(false);
             }
         },
         {bothEnter, {"Zone exit Mover"}, {}}},
        {"trigger switched off while inside",
         [&](Scene& s, int step) {
             moveTo(s, kInside);
             if (step == 1) {
                 s.zone->SetTrigger(false);
             }
         },
         {bothEnter, bothExit, {}}},
        {"destroyed while inside: the pair ends quietly",
         [&](Scene& s, int step) {
             if (step == 0) {
                 moveTo(s, kInside);
             } else if (step == 1) {
                 // The scene's mover pointer must not be used from here on, which is why step 2
                 // does nothing.
                 Destroy(&s.mover->gameObject());
             }
         },
         {bothEnter, {}, {}}},
        {"disabled behaviour hears nothing",
         [&](Scene& s, int step) {
             moveTo(s, kInside);
             // Off for steps 0 and 1, on for step 2. The contact began in step 0 all the same, so
             // the recorder's first event is a stay; the missed enter is not made up for.
             s.moverRecorder->SetEnabled(step == 2);
         },
         {{"Zone enter Mover"}, {"Zone stay Mover"}, bothStay}},
        {"layers that ignore each other",
         [&](Scene& s, int step) {
             moveTo(s, kInside);
             // Ignored for steps 0 and 1, allowed in step 2: an overlap that was there all along
             // then starts with an enter.
             Physics::IgnoreLayerCollision(0, 3, step < 2);
         },
         {{}, {}, bothEnter}},
        {"two plain colliders",
         [&](Scene& s, int) {
             s.zone->SetTrigger(false);
             moveTo(s, kInside);
         },
         {{}, {}, {}}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a clean runtime, so objects from the case before cannot add events.
        Runtime::Reset();
        Scene scene = Build();
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            // Cleared before the action, so callbacks fired by the change itself would be counted
            // too.
            events.clear();
            c.act(scene, step);
            FixedStep();
            EXPECT_EQ(events, c.expected[static_cast<size_t>(step)]);
        }
    }
}

TEST_F(TriggerContactTest, FailingCallbackIsLoggedAndOthersStillRun) {
    Scene s = Build();
    s.zoneRecorder->throwOnEnter = true;
    s.mover->transform().SetPosition(kInside);
    LogCapture log;
    FixedStep();
    // The zone's callback throws first, and the mover still gets its own.
    EXPECT_EQ(events, (std::vector<std::string>{"Zone enter Mover", "Mover enter Zone"}));
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
}

TEST_F(TriggerContactTest, ContactsRunOncePerFixedStep) {
    Scene s = Build();
    s.mover->transform().SetPosition(kInside);
    StepFrames(1, Time::fixedDeltaTime() * 3);  // three fixed steps in one frame
    // The first fixed step enters and the next two stay, with two lines per step.
    EXPECT_EQ(events, (std::vector<std::string>{"Zone enter Mover", "Mover enter Zone", "Zone stay Mover",
                                                "Mover stay Zone", "Zone stay Mover", "Mover stay Zone"}));
    events.clear();
    // At time scale 0 frames go by without fixed steps, so the lasting overlap sends no stay.
    Time::SetTimeScale(0);
    StepFrames(5);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace Engine
