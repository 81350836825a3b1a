/*
 * Checks where integer variables keep their value, when they notify listeners and how a listener
 * component picks up the current value. The fixture points the persistent data at a new temporary
 * folder and clears GameData before and after each test, since that store is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Application.h"

#include "engine/core/GameObject.h"
#include "framework/storage/GameData.h"
#include "framework/variables/VariableListeners.h"
#include "framework/variables/Variables.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace Kelvane::Variables {
namespace {

class Heard : public Events::IEventListener<int> {
public:
    void OnEventRaised(const int& value) override { values.push_back(value); }
    std::vector<int> values;
};

class VariableTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto directory = Engine::Testing::FreshTempFolder("variables");
        // The path is set before the store is first touched, so the test works in its own folder.
        Engine::Application::SetPersistentDataPath(directory.string());
        DataStorage::GameData::Clear();
    }
    void TearDown() override {
        DataStorage::GameData::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(VariableTest, SavableVariablesLiveInTheStoreAndUnsavedOnesResetOnLoad) {
    IntegerVariable coins;
    coins.id = "coins";
    coins.isSavable = true;
    coins.initializeValue = 7;
    EXPECT_EQ(coins.Value(), 7);
    // The fallback -1 differs from the initial 7, so getting it back proves that the key is
    // absent.
    EXPECT_EQ(DataStorage::GameData::Get<int>("coins", -1), -1) << "reading the default stores nothing";
    coins.SetValue(9);
    EXPECT_EQ(DataStorage::GameData::Get<int>("coins", 0), 9);

    IntegerVariable level;
    level.initializeValue = 1;
    // Loading copies initializeValue into the current value; the second load below discards the 3
    // in the same way.
    level.OnAfterLoad();
    level.SetValue(3);
    EXPECT_EQ(level.Value(), 3);
    level.OnAfterLoad();
    EXPECT_EQ(level.Value(), 1);
}

TEST_F(VariableTest, EverySetRaisesWhenAskedEvenWithTheSameValue) {
    for (bool isRaiseEvent : {true, false}) {
        IntegerVariable variable;
        variable.isRaiseEvent = isRaiseEvent;
        Heard heard;
        variable.AddListener(heard);
        variable.SetValue(4);
        // The same value again: setting does not compare old and new, so with raising on the
        // listener hears 4 twice.
        variable.SetValue(4);
        EXPECT_EQ(heard.values, isRaiseEvent ? (std::vector<int>{4, 4}) : (std::vector<int>{}));
    }
}

// Overrides the listener's reaction to record each value it is handed.
class IntegerProbe : public IntegerVariableListener {
public:
    void OnEventRaised(const int& value) override { seen.push_back(value); }
    std::vector<int> seen;
};

TEST_F(VariableTest, SetOnEnablePushesTheCurrentValueOnEnableAndOnInitialize) {
    IntegerVariable variable;
    variable.initializeValue = 5;
    variable.OnAfterLoad();
    Engine::GameObject* object = Engine::GameObject::Create("Label");
    // Kept inactive while the event and the flag are assigned, so that the listener is first
    // enabled with both in place.
    object->SetActive(false);
    auto* listener = object->AddComponent<IntegerProbe>();
    listener->event = &variable;
    listener->setOnEnable = true;
    object->SetActive(true);
    // Activation has already pushed 5 once; this call pushes it again, which accounts for the two
    // entries.
    listener->Initialize();
    variable.SetValue(6);  // isRaiseEvent off: not heard
    EXPECT_EQ(listener->seen, (std::vector<int>{5, 5}));
}

}  // namespace
}  // namespace Kelvane::Variables
