/*
 * Runs BaseLauncher on templates built in a separate scene and checks the order in which it sets
 * up the pool, copies the templates and initialises the copies. Part writes its steps to a shared
 * journal, which is how the tests follow copies they hold no pointer to. The journal outlives a
 * single test, so SetUp empties it first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/core/BaseLauncher.h"
#include "framework/pooling/Pools.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Core {
namespace {

using Engine::GameObject;
using Names = std::vector<std::string>;

Names& Journal() {
    static Names lines;
    return lines;
}

// Notes its enabling and its Initialize as "<label>.<step>"; with `fail` its Initialize throws.
class Part : public BaseMono {
public:
    void DoEnable() override {
        Journal().push_back(label + ".Enable");
        // Records whether the pool was ready at the moment of enabling; a part without a pool
        // keeps false.
        poolReadyAtEnable = pools && pools->isInitialized();
    }
    void Initialize() override {
        // Noted before the throw, so a failing Initialize still appears in the journal.
        Journal().push_back(label + ".Initialize");
        if (fail)
            throw std::runtime_error("set-up failed");
    }
    std::string label;
    // Set on the template; the copy carries the value along, and it is the copy that throws.
    bool fail = false;
    bool poolReadyAtEnable = false;
};

class BaseLauncherTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        // This scene is not activated, so parts added to the templates note no enabling of their
        // own.
        templates = &Engine::Scenes::Create("Templates");
        // Created in the active scene, which makes the launcher root 0 and puts the copies after
        // it.
        launcher = GameObject::Create("Launcher")->AddComponent<BaseLauncher>();
    }

    Part& AddPart(GameObject& object, const std::string& label) {
        Part* part = object.AddComponent<Part>();
        // Set only after the component exists, which is early enough because a template part is
        // not enabled when it is added.
        part->label = label;
        return *part;
    }

    Engine::Scene* templates = nullptr;
    BaseLauncher* launcher = nullptr;
};

TEST_F(BaseLauncherTest, CopiesEveryTemplateBeforeInitialisingAllTheirBehavioursInHierarchyOrder) {
    // Screen: own part, a disabled part, an inactive child with a part, a grandchild with a part.
    GameObject* screen = GameObject::Create("Screen", *templates);
    AddPart(*screen, "screen");
    AddPart(*screen, "screenOff").SetEnabled(false);
    GameObject* hidden = GameObject::Create("Hidden", &screen->transform());
    hidden->SetActive(false);
    AddPart(*hidden, "hidden");
    // Deep is active itself but sits under the inactive Hidden, so it is initialised without being
    // enabled.
    AddPart(*GameObject::Create("Deep", &hidden->transform()), "deep");
    GameObject* audio = GameObject::Create("Audio", *templates);
    AddPart(*audio, "audio");
    launcher->prefabs = {screen, audio};

    launcher->Initialize();

    // Both enablings come before the first Initialize, so a part can rely on the other templates'
    // copies being there. The disabled part and the two under Hidden are initialised although they
    // were not enabled.
    EXPECT_EQ(Journal(), (Names{"screen.Enable", "audio.Enable", "screen.Initialize", "screenOff.Initialize",
                                "hidden.Initialize", "deep.Initialize", "audio.Initialize"}));
    const auto& roots = Engine::Scenes::active().rootObjects();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[1]->name(), "Screen (Clone)");
    EXPECT_EQ(roots[2]->name(), "Audio (Clone)");
}

TEST_F(BaseLauncherTest, AnEmptyTemplateEntryIsLoggedAndSkipped) {
    GameObject* audio = GameObject::Create("Audio", *templates);
    AddPart(*audio, "audio");
    launcher->prefabs = {nullptr, audio};
    Engine::LogCapture log;
    launcher->Initialize();
    EXPECT_TRUE(log.Contains("Launcher, lists an empty template", Engine::LogLevel::Error));
    // The empty entry comes first in the list, so audio's lines show that the launcher carried on
    // past it.
    EXPECT_EQ(Journal(), (Names{"audio.Enable", "audio.Initialize"}));
}

TEST_F(BaseLauncherTest, SetsUpThePoolFirstAndStopsAtAFailingInitialize) {
    GameObject* bullet = GameObject::Create("Bullet", *templates);
    Pooling::Pools pools;
    pools.poolDatas = {{bullet, 2}};
    launcher->pools = &pools;
    GameObject* first = GameObject::Create("First", *templates);
    Part& failing = AddPart(*first, "first");
    failing.fail = true;
    failing.pools = &pools;
    GameObject* second = GameObject::Create("Second", *templates);
    AddPart(*second, "second");
    launcher->prefabs = {first, second};

    EXPECT_THROW(launcher->Initialize(), std::runtime_error);
    EXPECT_TRUE(pools.isInitialized());
    ASSERT_NE(pools.container(), nullptr);
    // The pool was asked for 2 bullets, and both already exist under its container.
    EXPECT_EQ(pools.container()->childCount(), 2);
    // Read from the copy of First at root 1, since the flag on the template itself is not touched
    // by the launch.
    EXPECT_TRUE(Engine::Scenes::active().rootObjects()[1]->GetComponent<Part>()->poolReadyAtEnable);
    // Second was copied and enabled before First threw, so it stays in the scene without having
    // been initialised.
    EXPECT_EQ(Journal(), (Names{"first.Enable", "second.Enable", "first.Initialize"}));
}

}  // namespace
}  // namespace Kelvane::Core
