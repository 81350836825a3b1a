#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedDictionary.h"
#include "tests/support/EngineTest.h"

namespace Engine::Testing {
namespace {

class Listener : public Behaviour {
public:
    void Heard(int value) { values.push_back(value); }
    void Twice(int value) { values.push_back(value * 2); }
    std::vector<int> values;
};

class ActionTest : public EngineTest {};

TEST_F(ActionTest, DuplicatesRemovalOfTheLastEqualEntryAndSnapshots) {
    Action<int> action;
    Listener& listener = *GameObject::Create("L")->AddComponent<Listener>();
    action.Add(&listener, &Listener::Heard);
    action.Add(&listener, &Listener::Twice);
    action.Add(&listener, &Listener::Heard);
    action.Remove(&listener, &Listener::Heard);
    action.Invoke(1);
    EXPECT_EQ(listener.values, (std::vector<int>{1, 2}));

    // A handler that removes the others still lets this invocation reach them.
    listener.values.clear();
    std::vector<int> order;
    action.Add([&](int) {
        order.push_back(0);
        action.Clear();
    });
    action.Invoke(3);
    EXPECT_EQ(listener.values, (std::vector<int>{3, 6}));
    EXPECT_EQ(order.size(), 1u);
    EXPECT_TRUE(action.empty());
}

TEST_F(ActionTest, HandlersOfDestroyedObjectsAreSkipped) {
    Action<int> action;
    Listener& listener = *GameObject::Create("L")->AddComponent<Listener>();
    int plain = 0;
    action.Add(&listener, &Listener::Heard);
    const auto token = action.Add([&](int value) { plain += value; }, &listener);
    action.Add([&](int value) { plain += 10 * value; });
    Destroy(&listener.gameObject());
    action.Invoke(1);
    EXPECT_TRUE(listener.values.empty());
    EXPECT_EQ(plain, 10);
    action.Remove(token);
    EXPECT_EQ(action.size(), 2u);
}

TEST(OrderedDictionaryTest, KeepsInsertionOrderAndRefusesPresentKeys) {
    OrderedDictionary dictionary;
    EXPECT_TRUE(dictionary.Add("level", 3));
    EXPECT_TRUE(dictionary.Add("won", true));
    EXPECT_FALSE(dictionary.Add("level", 4));
    dictionary.Set("time", 1.5f);
    EXPECT_EQ(dictionary.ToString(), "[level, 3], [won, True], [time, 1.5]");
}

}  // namespace
}  // namespace Engine::Testing
