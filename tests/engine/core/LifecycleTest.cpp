/*
 * Pins down the order of component callbacks and the moment at which objects wake, start, update
 * and disappear. Recorder components note each callback under their object's name, and
 * Recorder::Take hands over the lines noted since it was last called, so each test takes them
 * after a step and compares the whole list. Enabling and disabling act at once; the freeing of
 * destroyed objects and, for objects added during play, Start wait for StepFrames. Further tests
 * cover exceptions in updates and hooks, the number of fixed steps, and component look-up.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineTest.h"

namespace Engine::Testing {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The recorded lines outlive a single test, so whatever an earlier one left is thrown away
        // here.
        Recorder::Take();
    }

    // A template "T" with children "A" and "B" (B switched off), stored in a scene that is never activated.
    GameObject& MakeTemplate(bool rootActive) {
        // Being created in a scene that is not activated is what keeps the templates from waking,
        // even when the root is switched on.
        Scene& storage = Scenes::Create("templates");
        GameObject* root = GameObject::Create("T", storage);
        root->AddComponent<Recorder>();
        GameObject::Create("A", &root->transform())->AddComponent<Recorder>();
        GameObject* b = GameObject::Create("B", &root->transform());
        b->AddComponent<Recorder>();
        b->SetActive(false);
        root->SetActive(rootActive);
        return *root;
    }
};

TEST_F(LifecycleTest, InstantiateEnablesTheActiveSubtreeParentFirstBeforeReturning) {
    struct Case {
        bool templateActive;
        Lines onInstantiate;
        Lines afterActivate;
    };
    // An active template wakes its copy inside Instantiate, so switching the copy on afterwards
    // adds nothing. A copy of an inactive template is silent until that call, then gives the same
    // four lines. B is missing from both since it is switched off itself.
    const Case cases[] = {
        {true, {"T (Clone).Awake", "T (Clone).OnEnable", "A.Awake", "A.OnEnable"}, {}},
        {false, {}, {"T (Clone).Awake", "T (Clone).OnEnable", "A.Awake", "A.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateActive);
        Runtime::Reset();
        GameObject& original = MakeTemplate(c.templateActive);
        EXPECT_TRUE(Recorder::Take().empty()) << "templates in dormant storage receive no callbacks";

        GameObject* copy = Instantiate(original);
        EXPECT_EQ(Recorder::Take(), c.onInstantiate);
        copy->SetActive(true);
        EXPECT_EQ(Recorder::Take(), c.afterActivate);

        StepFrames(1);
        EXPECT_EQ(Recorder::Take(), (Lines{"T (Clone).Start", "A.Start"}));
        copy->transform().Find("B")->gameObject().SetActive(true);
        EXPECT_EQ(Recorder::Take(), (Lines{"B.Awake", "B.OnEnable"}));
    }
}

TEST_F(LifecycleTest, SetActiveOnParentAndChild) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>();
    Recorder::Take();

    parent->SetActive(false);
    // Switching the parent off reaches the child's component too, but leaves the child's own
    // switch on. That is why it comes back with the parent below.
    EXPECT_EQ(Recorder::Take(), (Lines{"P.OnDisable", "C.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    child->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(Recorder::Take().empty()) << "a child under an inactive parent stays disabled";

    GameObject* late = GameObject::Create("L", &parent->transform());
    late->AddComponent<Recorder>();
    EXPECT_TRUE(Recorder::Take().empty()) << "created under an inactive parent: no Awake yet";

    parent->SetActive(true);
    // P and C have been awake before and get only OnEnable, whereas for L this is the first time
    // it is active, so Awake comes first.
    EXPECT_EQ(Recorder::Take(), (Lines{"P.OnEnable", "C.OnEnable", "L.Awake", "L.OnEnable"}));

    child->SetActive(false);
    EXPECT_EQ(Recorder::Take(), (Lines{"C.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyRunsTheDisableSequenceAtOnceAndFreesAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("C", &parent->transform());
    auto* recorder = child->AddComponent<Recorder>();
    StepFrames(1);
    Recorder::Take();

    Handle<GameObject> parentHandle(parent);
    Handle<Recorder> childHandle(recorder);
    Destroy(parent);
    // The whole tree is disabled before the first OnDestroy, parent first in both rounds. The
    // handles turn false now, although the memory is kept until the end of the frame.
    EXPECT_EQ(Recorder::Take(), (Lines{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    // Still safe to touch within the frame.
    EXPECT_EQ(child->name(), "C");
    EXPECT_EQ(recorder->gameObject().transform().parent(), &parent->transform());
    Destroy(parent);
    EXPECT_TRUE(Recorder::Take().empty()) << "a second Destroy does nothing";

    // From here on parent, child and recorder point to freed memory, so only the handles may still
    // be asked.
    StepFrames(1);
    EXPECT_TRUE(Scenes::active().rootObjects().empty());
    EXPECT_FALSE(parentHandle);
}

TEST_F(LifecycleTest, DestroyOfOneComponentKeepsTheObject) {
    GameObject* object = GameObject::Create("O");
    auto* first = object->AddComponent<Recorder>();
    object->AddComponent<Recorder>();
    Recorder::Take();
    Destroy(first);
    EXPECT_EQ(Recorder::Take(), (Lines{"O.OnDisable", "O.OnDestroy"}));
    // The destroyed component is left out of look-ups at once; the full component list is checked
    // only after the frame that frees it.
    EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
    StepFrames(1);
    EXPECT_EQ(object->components().size(), 2u);  // transform and the remaining recorder
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    GameObject* object = GameObject::Create("O");
    Handle<GameObject> handle(object);
    Destroy(object, 0.5f);
    StepFrames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(handle);
    // 26 frames of 0.02 seconds make 0.52, just past the delay of 0.5.
    StepFrames(6, 0.02f);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateAfterTheSceneIsEnabled) {
    Scene& level = Scenes::Create("Level");
    GameObject* first = GameObject::Create("First", level);
    first->AddComponent<Recorder>()->recordUpdates = true;
    GameObject* second = GameObject::Create("Second", level);
    second->AddComponent<Recorder>()->recordUpdates = true;
    EXPECT_TRUE(Recorder::Take().empty());

    Scenes::SetActive(level);
    Scenes::Activate(level);
    // Activate runs Awake and OnEnable object by object, and Start only after all of them, so a
    // Start can count on every object of the scene being awake.
    EXPECT_EQ(Recorder::Take(), (Lines{"First.Awake", "First.OnEnable", "Second.Awake", "Second.OnEnable",
                                       "First.Start", "Second.Start"}));
    StepFrames(2);
    EXPECT_EQ(Recorder::Take(), (Lines{"First.Update", "Second.Update", "First.Update", "Second.Update"}));

    // Added during play: Start on the next frame, before its first Update; disabling first defers it.
    auto* late = GameObject::Create("Late")->AddComponent<Recorder>();
    late->recordUpdates = true;
    // Disabled after it woke but before its first frame, so Start is still owed. The Take below
    // drops the lines written up to here.
    late->SetEnabled(false);
    Recorder::Take();
    StepFrames(1);
    EXPECT_EQ(Recorder::Take(), (Lines{"First.Update", "Second.Update"}));
    late->SetEnabled(true);
    StepFrames(1);
    // Start comes before the first Update of the frame, even though Late was added last and its
    // own Update runs last.
    EXPECT_EQ(Recorder::Take(), (Lines{"Late.OnEnable", "Late.Start", "First.Update", "Second.Update", "Late.Update"}));
}

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class Counter : public Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

TEST_F(LifecycleTest, AThrowingUpdateIsLoggedAndTheOthersStillRun) {
    GameObject::Create("Before")->AddComponent<Counter>();
    GameObject::Create("Bad")->AddComponent<Thrower>();
    // Created after the throwing object, so its count would stay at 0 if the exception ended the
    // round of updates. Three frames give three updates and three logged errors.
    auto* after = GameObject::Create("After")->AddComponent<Counter>();
    LogCapture log;
    StepFrames(3);
    EXPECT_EQ(after->updates, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("Exception in Update of 'Bad': boom", LogLevel::Error));
}

TEST_F(LifecycleTest, AFailingFrameHookIsLoggedAndTheFrameGoesOn) {
    // Hooks stay installed for the process; this one only fails while the test asks it to.
    static bool fail = false;
    static bool installed = false;
    // The hook cannot be taken out again here, so a repeated run of this test in one process must
    // not add a second one. Both flags are static because the hook outlives the test.
    if (!installed) {
        installed = true;
        Runtime::AddHook(FramePhase::AfterUpdate, [] {
            if (fail)
                throw std::runtime_error("hook broke");
        });
    }
    fail = true;
    LogCapture log;
    GameObject* doomed = GameObject::Create("Doomed");
    Destroy(doomed);
    StepFrames(1);
    // Switched off before anything else is checked, so that frames of later tests do not fail.
    fail = false;
    EXPECT_TRUE(log.Contains("Exception in a frame hook: hook broke", LogLevel::Error));
    EXPECT_TRUE(Scenes::active().rootObjects().empty()) << "the end of the frame still frees destroyed objects";
}

class FixedCounter : public Behaviour {
public:
    void FixedUpdate() override {
        ++steps;
        // Read inside the step, where deltaTime is the length of a fixed step (0.02) and not that
        // of the frame.
        lastDelta = Time::deltaTime();
    }
    int steps = 0;
    float lastDelta = 0;
};

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeUpToTheDeltaCap) {
    struct Case {
        float timeScale;
        float frameDelta;
        int frames;
        int expectedSteps;
    };
    // A fixed step is 0.02 seconds, so one second gives 50 and double speed 100. A capped frame of
    // 1/3 second holds 16.67 steps, of which 16 run; the rest is carried over, so three such
    // frames give 50 and not 48. In the last case 10 * 0.02 * 0.5 = 0.1 seconds gives 5.
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 60, 50},  // one second
        {2.0f, 1.0f / 60.0f, 60, 100}, {0.0f, 1.0f / 60.0f, 60, 0},
        {1.0f, 1.0f, 1, 16},  // a long frame counts as maximumDeltaTime (1/3 s)
        {1.0f, 1.0f, 3, 50},  // three capped frames: one second of game time
        {0.5f, 0.02f, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " delta " << c.frameDelta);
        // Also clears the time left over from the previous case, which could otherwise add a step.
        Runtime::Reset();
        auto* counter = GameObject::Create("F")->AddComponent<FixedCounter>();
        Time::SetTimeScale(c.timeScale);
        StepFrames(c.frames, c.frameDelta);
        EXPECT_EQ(counter->steps, c.expectedSteps);
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter->lastDelta, 0.02f);
        }
    }
}

TEST_F(LifecycleTest, GetComponentsInChildrenListsOwnComponentsFirstThenChildrenDepthFirst) {
    GameObject* root = GameObject::Create("R");
    root->AddComponent<Recorder>();
    GameObject* a = GameObject::Create("A", &root->transform());
    a->AddComponent<Recorder>();
    GameObject::Create("A1", &a->transform())->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("B", &root->transform());
    b->AddComponent<Recorder>();
    b->SetActive(false);
    // Added after the children exist, yet listed before them: a node's own components come first
    // whatever the order of creation.
    root->AddComponent<Recorder>();

    auto names = [](const std::vector<Recorder*>& found) {
        Lines lines;
        for (auto* r : found)
            lines.push_back(r->name());
        return lines;
    };
    EXPECT_EQ(names(root->GetComponentsInChildren<Recorder>()), (Lines{"R", "R", "A", "A1"}));
    // B is switched off, so it is listed only when inactive objects are asked for.
    EXPECT_EQ(names(root->GetComponentsInChildren<Recorder>(true)), (Lines{"R", "R", "A", "A1", "B"}));
    // The search upwards starts at the object itself, so A finds its own recorder and not the one
    // on R.
    EXPECT_EQ(a->GetComponentInParent<Recorder>(), a->GetComponent<Recorder>());
}

// A component whose interface sits behind a base with data of its own, so the interface lies at an offset.
struct Counted {
    virtual ~Counted() = default;
    int count = 0;
};
struct Sized {
    virtual ~Sized() = default;
    virtual int Size() const = 0;
};
// As the third base, Sized does not begin where the Crate begins. A look-up by interface must
// therefore adjust the address and not merely reinterpret it.
class Crate : public Behaviour, public Counted, public Sized {
public:
    int Size() const override { return 3; }
};

TEST_F(LifecycleTest, LookUpsByBaseAndInterfaceAnswerTheSameAsACastForEveryObjectOfAClass) {
    std::vector<Crate*> crates;
    for (const char* name : {"C1", "C2", "C3"}) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Recorder>();
        crates.push_back(object->AddComponent<Crate>());
    }
    // Asks everything twice and for three objects of the same class, so that an answer worked out
    // for one object or one call must also hold for the next.
    for (int pass = 0; pass < 2; ++pass) {
        for (Crate* crate : crates) {
            const GameObject& object = crate->gameObject();
            // The cast applies the offset of the base, so a look-up that returned the unadjusted
            // address would not compare equal.
            EXPECT_EQ(object.GetComponent<Sized>(), static_cast<Sized*>(crate));
            EXPECT_EQ(object.GetComponent<Counted>(), static_cast<Counted*>(crate));
            // Both components are Behaviours; the one added first is returned, which is the
            // Recorder.
            EXPECT_EQ(object.GetComponent<Behaviour>(), object.GetComponent<Recorder>());
            EXPECT_EQ(object.GetComponents<Sized>().size(), 1u);
            EXPECT_EQ(object.GetComponent<Crate>(), crate);
        }
    }
    EXPECT_EQ(crates[0]->GetComponent<Sized>()->Size(), 3);
    // An object with no component of that interface gives null, even after the look-ups on crates
    // have succeeded.
    EXPECT_EQ(GameObject::Create("Empty")->AddComponent<Recorder>()->GetComponent<Sized>(), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
