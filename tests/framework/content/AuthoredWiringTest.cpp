#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseMono.h"
#include "framework/events/EventDispatcher.h"
#include "framework/variables/Variables.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Testing {

// The end of authored wiring: notes every text it is handed.
class Sink : public Core::BaseMono {
public:
    void SetText(std::string text) { texts.push_back(std::move(text)); }
    void SetFlag(bool flag) { texts.push_back(flag ? "on" : "off"); }
    std::vector<std::string> texts;
};

namespace {

class AuthoredWiringTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& registry = Engine::Registry::Instance();
        Engine::RegisterTypes(registry);
        Kelvane::RegisterTypes(registry);
        registry.Class<Sink, Core::BaseMono>("Kelvane::Testing::Sink")
            .Method("SetText", &Sink::SetText)
            .Method("SetFlag", &Sink::SetFlag);
        ASSERT_TRUE(Engine::Content::Load(std::string(TORVASK_SOURCE_DIR) + "/tests/content/framework").empty());
    }

    Engine::Scene& Open(const char* name) {
        Engine::Scene& scene = Engine::Scenes::Create(name);
        EXPECT_TRUE(Engine::Content::BuildScene(name, scene).empty());
        Engine::Scenes::SetActive(scene);
        Engine::Scenes::Activate(scene);
        return scene;
    }

    static Engine::GameObject* Root(Engine::Scene& scene, const std::string& name) {
        for (auto* root : scene.rootObjects()) {
            if (root->name() == name)
                return root;
        }
        return nullptr;
    }
};

TEST_F(AuthoredWiringTest, ResponsesReachAuthoredTargetsWithConstantsAndRaisedValues) {
    Engine::Scene& scene = Open("Listeners");
    auto* sink = Root(scene, "Label")->GetComponent<Sink>();
    Root(scene, "Button")->GetComponent<Events::EventDispatcher>()->Dispatch();
    // The click response sets a constant text, then raises the score, which the convertible listener formats.
    EXPECT_EQ(sink->texts, (std::vector<std::string>{"clicked", "score 250 pts"}));
}

TEST_F(AuthoredWiringTest, ReversedBooleanListenerPushesOnEnableAndOnEveryRaise) {
    Engine::Scene& scene = Open("VariableListeners");
    auto* sink = Root(scene, "Label")->GetComponent<Sink>();
    auto* soundOn = Engine::Content::Find<Variables::BooleanVariable>("soundOn");
    soundOn->SetValue(false);
    Root(scene, "Muted")->SetActive(false);
    soundOn->SetValue(true);
    EXPECT_EQ(sink->texts, (std::vector<std::string>{"off", "on"}));
}

}  // namespace
}  // namespace Kelvane::Testing
