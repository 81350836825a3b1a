#include <gtest/gtest.h>

#include "tests/engine/content/ContentFixture.h"

namespace Test {
namespace {

using Engine::Content;
using Engine::GameObject;

class CallbackListTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Load("valid");
        ASSERT_TRUE(errors.empty());
        button = Engine::Instantiate(*Content::FindPrefab("Button"));
        relay = button->GetComponent<Relay>();
        label = &button->transform().GetChild(0)->gameObject();
        Journal().clear();
    }

    GameObject* button = nullptr;
    Relay* relay = nullptr;
    GameObject* label = nullptr;
};

TEST_F(CallbackListTest, BindingsRunInListOrderWithTheirConstantOrTheRaisedValue) {
    relay->onPing.Invoke();
    EXPECT_FALSE(label->activeSelf()) << "SetActive(false) on the object itself";
    relay->onValue.Invoke(12);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Ping Button (Clone)", "channel.SetText pinged",
                                                   "Take Button (Clone) 12", "Take Label 40", "channel.RaiseInt 12"}));

    // An asset's list: constant, raised value, and an operation without argument that ignores the raised value.
    Journal().clear();
    Content::Find<Settings>("first")->onChanged.Invoke(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"channel.RaiseInt 7", "channel.RaiseInt 3", "channel.Raise"}));
}

TEST_F(CallbackListTest, BindingWhoseTargetIsDestroyedIsSkipped) {
    Engine::Destroy(label);
    StepFrames(1);
    Journal().clear();
    relay->onPing.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Ping Button (Clone)", "channel.SetText pinged"}));

    // Destroyed in this frame: the memory is still there, the binding is skipped all the same.
    Journal().clear();
    Engine::Destroy(relay);
    relay->onValue.Invoke(5);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"channel.RaiseInt 5"}));
}

}  // namespace
}  // namespace Test
