/*
 * Follows asynchronous scene loads frame by frame. SetUp loads the "valid" content and insists
 * that it has no errors; a test then requests a scene and calls StepFrames, which is what moves
 * the load on. The journal shared by the test types shows in which order objects of the old and
 * new scenes were destroyed, woken and started.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

namespace Test {
namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::SceneManager;
using Engine::Scenes;

class SceneLoadTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Load("valid");
        ASSERT_TRUE(errors.empty());
    }

    // Searches the scene active at the time of the call, so the same name can give another object
    // after a load. Null when no root has that name.
    GameObject* Root(const char* name) {
        for (GameObject* root : Scenes::active().rootObjects()) {
            if (root->name() == name)
                return root;
        }
        return nullptr;
    }
};

TEST_F(SceneLoadTest, HeldActivationStopsAtNinetyPercentThenReplacesTheSceneExceptSurvivors) {
    auto first = SceneManager::LoadSceneAsync("First");
    StepFrames(2);
    ASSERT_TRUE(first->isDone());
    EXPECT_EQ(Scenes::active().name(), "First");
    // Handles rather than plain pointers, since the load may free these objects and a handle can
    // still be asked afterwards.
    Handle<GameObject> keeper(Root("Keeper"));
    Handle<GameObject> old(Root("Old"));
    ASSERT_TRUE(keeper && old);
    Engine::DontDestroyOnLoad(keeper.Get());

    Journal().clear();
    auto second = SceneManager::LoadSceneAsync("Second");
    // Must come before the next frame: a load that is not held is done within a few frames, as the
    // first one was.
    second->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(second->progress(), 0.0f);
    StepFrames(5);
    EXPECT_FLOAT_EQ(second->progress(), 0.9f);
    EXPECT_FALSE(second->isDone());
    EXPECT_TRUE(old) << "the old scene lives on while activation is held";
    EXPECT_EQ(Scenes::active().name(), "First");
    EXPECT_TRUE(Journal().empty()) << "the new scene's objects stay dormant";

    second->SetAllowSceneActivation(true);
    StepFrames(1);
    EXPECT_TRUE(second->isDone());
    EXPECT_FLOAT_EQ(second->progress(), 1.0f);
    EXPECT_EQ(Scenes::active().name(), "Second");
    EXPECT_FALSE(old);
    EXPECT_TRUE(keeper) << "marked to survive";

    // The old scene goes first; then every new object wakes, parent first, before any Start runs.
    const std::vector<std::string> expected = {"OnDestroy Old", "Awake A",  "Awake A1",   "Awake Label",
                                               "Start A",       "Start A1", "Start Label"};
    EXPECT_EQ(Journal(), expected);
    GameObject* b = Root("B");
    ASSERT_NE(b, nullptr);
    // B's reference has to lead to the very child built under A in this scene, not to some copy of
    // it.
    EXPECT_EQ(b->GetComponent<Relay>()->target.Get(), &Root("A")->transform().GetChild(0)->gameObject());
    EXPECT_TRUE(b->GetComponent<Relay>()->isActiveAndEnabled());
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndNeverCompletes) {
    auto load = SceneManager::LoadSceneAsync("Nowhere");
    StepFrames(3);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(log.Contains("no scene \"Nowhere\"", Engine::LogLevel::Error));
    EXPECT_FALSE(Engine::Content::HasScene("../valid/scenes/First"));
}

}  // namespace
}  // namespace Test
