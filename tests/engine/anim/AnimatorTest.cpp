/*
 * Tests an animator that runs a small state machine and poses objects from the current state's
 * curves. A controller holds the parameters, states and transitions; the fixture builds one in
 * code and attaches it to a door with a child leaf. Most tests set parameters and then step the
 * animator by hand, because a parameter alone does not change the state until the next advance.
 * The last two go through the surrounding engine: one lets the frame loop do the stepping, the
 * other loads a controller from a JSON asset.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace Test {
namespace {

using namespace Engine;

// A door: "closed" until the bool "open" is set, "open" slides the leaf two units over half a second; the trigger
// "warn" leads from any state to "alert", which returns to "closed" after one pass.
void BuildDoor(AnimatorController& controller) {
    // The number after the type is the float default and the one after that the int default, so
    // "hits" starts at 2 and "speed" at 1.5.
    controller.parameters = {{"open", AnimatorParameterType::Bool},
                             {"hits", AnimatorParameterType::Int, 0, 2},
                             {"speed", AnimatorParameterType::Float, 1.5f},
                             {"warn", AnimatorParameterType::Trigger}};
    // A single key holds the leaf at its origin, so entering "closed" puts it back at once instead
    // of sliding it.
    const AnimatorCurve shut{"Leaf", AnimatorProperty::LocalPosition, {{0, Vector3(0, 0, 0)}}};
    const AnimatorCurve slide{
        "Leaf", AnimatorProperty::LocalPosition, {{0, Vector3(0, 0, 0)}, {0.5f, Vector3(2, 0, 0)}}};
    // An empty path addresses the animator's own object, here the door, where "Leaf" names its
    // child.
    const AnimatorCurve pulse{"",
                              AnimatorProperty::LocalScale,
                              {{0, Vector3(1, 1, 1), true}, {0.5f, Vector3(2, 2, 2)}, {1, Vector3(1, 1, 1)}}};
    controller.states = {
        {"closed", 1, true, 1, {shut}}, {"open", 0.5f, false, 1, {slide}}, {"alert", 1, false, 1, {pulse}}};
    // An empty source state means any state. "alert" leaves with no condition, only by its exit
    // time, given as a fraction of the state's length. The threshold of 2 equals the default of
    // "hits", so the last transition stays quiet until a test raises the value.
    controller.transitions = {
        {"closed", "open", {{"open", AnimatorConditionMode::If}}},
        {"open", "closed", {{"open", AnimatorConditionMode::IfNot}}},
        {"", "alert", {{"warn", AnimatorConditionMode::If}}},
        {"alert", "closed", {}, true, 1.0f},
        {"closed", "alert", {{"hits", AnimatorConditionMode::Greater, 2}}},
    };
}

class AnimatorTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BuildDoor(controller);
        door = GameObject::Create("Door");
        // The name has to match the path in the curves, or they would not find the leaf.
        leaf = &GameObject::Create("Leaf", &door->transform())->transform();
        animator = door->AddComponent<Animator>();
        // The animator is given the address of the fixture's own controller, so changes to that
        // controller are not made on a copy.
        animator->controller = &controller;
    }
    std::string State() const { return animator->GetCurrentStateInfo().name; }

    AnimatorController controller;
    GameObject* door = nullptr;
    Transform* leaf = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndRefuseWrongNamesAndTypes) {
    // No advance has run yet: the first state in the controller's list is already current.
    EXPECT_EQ(State(), "closed");
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_EQ(animator->GetInteger("hits"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.5f);
    animator->SetFloat("speed", 3);
    animator->SetInteger("hits", -4);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 3.0f);
    EXPECT_EQ(animator->GetInteger("hits"), -4);

    LogCapture log;
    // Three refusals: a bool written to a float, a name that does not exist, and a trigger call on
    // a bool. Each logs one warning and leaves the stored values alone.
    animator->SetBool("speed", true);
    animator->SetBool("shut", true);
    animator->SetTrigger("open");
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 3.0f);
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains("parameter \"shut\" does not exist"));
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndStatesPoseTheirCurves) {
    animator->SetBool("open", true);
    // A step of no time is enough to take a transition, and it leaves the new state at its start,
    // so the next step measures from zero.
    animator->Advance(0.0f);
    EXPECT_EQ(State(), "open");
    // 0.25 of 0.5 seconds is half the slide: x = 1 of 2, normalized time 0.5.
    animator->Advance(0.25f);
    EXPECT_EQ(leaf->localPosition(), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().length, 0.5f);
    animator->Advance(1.0f);
    EXPECT_EQ(leaf->localPosition(), Vector3(2, 0, 0)) << "a state that does not loop holds its end";
    // Normalized time keeps counting past the end: (0.25 + 1.0) / 0.5 = 2.5, though the pose stays
    // at the last key.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 2.5f);

    animator->SetBool("open", false);
    // The change of state and the pose of the new state both happen within this one step.
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "closed");
    EXPECT_EQ(leaf->localPosition(), Vector3(0, 0, 0));

    // Greater than the threshold, not equal to it.
    animator->SetInteger("hits", 2);
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "closed");
    animator->SetInteger("hits", 3);
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "alert");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByItsTransitionAndExitTimesWaitForTheEnd) {
    animator->SetTrigger("warn");
    // A pending trigger can be read as a bool until a transition takes it.
    EXPECT_TRUE(animator->GetBool("warn"));
    animator->Advance(0.0f);
    EXPECT_EQ(State(), "alert");
    // This matters because "warn" leads from any state: left set, it could start "alert" again
    // later.
    EXPECT_FALSE(animator->GetBool("warn")) << "taken transitions consume their triggers";
    EXPECT_EQ(door->transform().localScale(), Vector3(1, 1, 1));
    // At 0.6 the scale is a fifth of the way from 2 at 0.5 to 1 at 1.0, which gives 1.8.
    animator->Advance(0.6f);
    EXPECT_EQ(door->transform().localScale(), Vector3(1.8f, 1.8f, 1.8f));
    // Time 0.9 is still short of the exit time; the next 0.1 reaches the full second.
    animator->Advance(0.3f);
    EXPECT_EQ(State(), "alert") << "the exit time is the state's end";
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "closed");

    animator->SetTrigger("warn");
    // Resetting before the next advance withdraws the trigger, so no transition sees it.
    animator->ResetTrigger("warn");
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "closed");
}

TEST_F(AnimatorTest, PlayEntersAStateByNameAtOnce) {
    // The third argument is a normalized start time: 0.5 of a half-second state is 0.25 seconds
    // in. The leaf is posed by the call itself, without an advance.
    animator->Play("open", 0, 0.5f);
    EXPECT_EQ(State(), "open");
    EXPECT_EQ(leaf->localPosition(), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("open"));
    EXPECT_TRUE(animator->HasState("alert"));

    LogCapture log;
    // An unknown state and a layer other than 0 are both refused with a warning, and the current
    // state goes on.
    animator->Play("ajar");
    animator->Play("closed", 1);
    EXPECT_EQ(State(), "open");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(AnimatorTest, TheFrameLoopAdvancesOnGameTimeOrOnRealTime) {
    // The copy refers to the same controller but keeps its own state and clock, so the two can run
    // at different speeds.
    GameObject* other = Instantiate(*door);
    auto* unscaled = other->GetComponent<Animator>();
    unscaled->unscaledTime = true;
    EXPECT_EQ(unscaled->controller, &controller);
    animator->Play("alert");
    unscaled->Play("alert");
    Time::SetTimeScale(0);
    // Thirty frames make half a second of real time. "alert" lasts one second, so the unscaled
    // copy reaches 0.5 while the original, with game time stopped, stays at 0.
    StepFrames(30);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_NEAR(unscaled->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ControllersAreAuthoredAsDataAssets) {
    const std::filesystem::path root = Engine::Testing::FreshTempFolder("animator_content");
    std::filesystem::create_directories(root / "assets");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded. The second transition is broken on purpose: it names a state and a
    // parameter that do not exist.
    std::ofstream(root / "assets" / "doors.json") << R"({ "assets": [ {
        "$type": "Engine::AnimatorController", "$name": "DoorController",
        "parameters": [ { "name": "open", "type": "Bool" }, { "name": "level", "type": "Int", "defaultInt": 4 } ],
        "states": [
            { "name": "closed", "length": 1, "loop": true },
            { "name": "open", "length": 0.5,
              "curves": [ { "path": "Leaf", "property": "LocalEulerAngles",
                            "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 90, 0] } ] } ] }
        ],
        "transitions": [ { "from": "closed", "to": "open", "conditions": [ { "parameter": "open", "mode": "If" } ] },
                         { "to": "gone", "conditions": [ { "parameter": "missing", "mode": "IfNot" } ] } ]
    } ] })";
    // Types are registered before loading so that the "$type" in the file can be resolved.
    RegisterTypes(Registry::Instance());
    LogCapture log;
    const auto errors = Content::Load(root);
    // The broken transition does not count as a load error. It is only logged, and the controller
    // stays usable.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    EXPECT_TRUE(log.Contains("transition to unknown state \"gone\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains("unknown parameter \"missing\"", LogLevel::Error));

    auto* loaded = Content::Find<AnimatorController>("DoorController");
    ASSERT_NE(loaded, nullptr);
    // Replacing the controller gives the animator the new one's parameters and defaults, as
    // "level" shows.
    animator->controller = loaded;
    EXPECT_EQ(animator->GetInteger("level"), 4);
    animator->SetBool("open", true);
    // The first step enters "open" and the second plays half of it, turning the leaf 45 of 90
    // degrees.
    animator->Advance(0.0f);
    animator->Advance(0.25f);
    EXPECT_NEAR(leaf->localEulerAngles().y, 45.0f, 1e-3f);
    // Released last, because the checks above still read through the loaded controller.
    Content::Release();
}

}  // namespace
}  // namespace Test
