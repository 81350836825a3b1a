/*
 * Loads authored test content, opens one of its scenes and checks that events and variables reach
 * the methods the content names. The chain ends in a Sink, which turns each call into a line of
 * text, so comparing its list checks which response ran, with what value and in what order. The
 * types have to be registered before the content is loaded, and a scene built before its objects
 * are looked up by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseMono.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/Listeners.h"
#include "framework/variables/Variables.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Testing {

// The end of authored wiring: notes every text it is handed.
class Sink : public Core::BaseMono {
public:
    void SetText(std::string text) { texts.push_back(std::move(text)); }
    // The setters label their lines differently, so a value sent to the wrong method shows up as a
    // mismatch.
    void SetFlag(bool flag) { texts.push_back(flag ? "on" : "off"); }
    void SetInteger(int value) { texts.push_back("int " + std::to_string(value)); }
    // Format gives "3.5" where std::to_string would give "3.500000".
    void SetFloat(float value) { texts.push_back("float " + Engine::Strings::Format("{0}", value)); }
    void SetAmount(DataType::ShortDouble value) {
        texts.push_back("amount " + Engine::Strings::Format("{0}", value.value));
    }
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
            .Method("SetFlag", &Sink::SetFlag)
            .Method("SetInteger", &Sink::SetInteger)
            .Method("SetFloat", &Sink::SetFloat)
            .Method("SetAmount", &Sink::SetAmount);
        // Load returns its errors, so an empty list means success. A fatal failure in SetUp keeps
        // the test body from running on half-loaded content.
        ASSERT_TRUE(Engine::Content::Load(std::string(TORVASK_SOURCE_DIR) + "/tests/content/framework").empty());
    }

    Engine::Scene& Open(const char* name) {
        Engine::Scene& scene = Engine::Scenes::Create(name);
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void and this one
        // returns the scene.
        EXPECT_TRUE(Engine::Content::BuildScene(name, scene).empty());
        Engine::Scenes::SetActive(scene);
        Engine::Scenes::Activate(scene);
        return scene;
    }

    // Looks at top-level objects only, not their children, and gives null for an unknown name. The
    // tests use the result unchecked, so the name has to be a root of the scene.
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
    // No frame is stepped afterwards, so both lines have to arrive before Dispatch returns.
    Root(scene, "Button")->GetComponent<Events::EventDispatcher>()->Dispatch();
    // The click response sets a constant text, then raises the score, which the convertible listener formats.
    EXPECT_EQ(sink->texts, (std::vector<std::string>{"clicked", "score 250 pts"}));
}

TEST_F(AuthoredWiringTest, AConvertibleListenerAnswersThroughTheOneResponseItsKindSelects) {
    using Events::ConvertType;
    Engine::Scene& scene = Open("ConvertibleRoutes");
    auto* sink = Root(scene, "Label")->GetComponent<Sink>();
    auto* listener = Root(scene, "Amount")->GetComponent<Events::FloatConvertibleEventListener>();
    auto* amount = Engine::Content::Find<Events::FloatEvent>("amountEvent");
    // Except for None, the kinds hear 3.5 and then 0.25. Both are non-zero, hence "on" twice, and
    // the text response keeps one decimal, which makes 0.25 "0.3 gold".
    const std::pair<ConvertType, std::vector<std::string>> routes[] = {
        {ConvertType::None, {"none"}},
        {ConvertType::Integer, {"int 4", "int 0"}},  // 3.5 halves to even; 0.25 rounds to 0
        {ConvertType::Float, {"float 3.5", "float 0.25"}},
        {ConvertType::Boolean, {"on", "on"}},
        {ConvertType::String, {"3.5 gold", "0.3 gold"}},
        {ConvertType::ShortDouble, {"amount 3.5", "amount 0.25"}},
    };
    for (const auto& [kind, heard] : routes) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The routes share one sink, so lines left from the previous kind would spoil the
        // comparison.
        sink->texts.clear();
        // Changed on the live listener without re-enabling it, so the kind has to be read at each
        // raise.
        listener->convertType = kind;
        amount->Raise(3.5f);
        if (kind != ConvertType::None)
            amount->Raise(0.25f);
        EXPECT_EQ(sink->texts, heard);
    }
}

TEST_F(AuthoredWiringTest, ReversedBooleanListenerPushesOnEnableAndOnEveryRaise) {
    Engine::Scene& scene = Open("VariableListeners");
    auto* sink = Root(scene, "Label")->GetComponent<Sink>();
    auto* soundOn = Engine::Content::Find<Variables::BooleanVariable>("soundOn");
    soundOn->SetValue(false);
    Root(scene, "Muted")->SetActive(false);
    soundOn->SetValue(true);
    // The push on enabling gives "off", the reverse of a variable that starts true, and setting it
    // to false gives "on". The last change adds no third line because Muted is inactive by then.
    EXPECT_EQ(sink->texts, (std::vector<std::string>{"off", "on"}));
}

}  // namespace
}  // namespace Kelvane::Testing
