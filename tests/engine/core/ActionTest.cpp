/*
 * Checks the handler lists Action and ConcurrentAction, and the insertion-ordered dictionary.
 * Handlers are either methods of a component or plain functions, which may be tied to a component
 * so that they fall silent when its object is destroyed. An Action calls its handlers at once; a
 * ConcurrentAction does so only on the main thread, and keeps calls from other threads until the
 * next StepFrames. The tests therefore depend on what is done between a worker's call and that
 * step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedDictionary.h"
#include "tests/support/EngineTest.h"

namespace Engine::Testing {
namespace {

// The two methods record different values for one call, so the list shows which handler ran and in
// what order.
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
    // The entries are Heard, Twice, Heard. Dropping the last equal one leaves Heard, Twice, so
    // calling with 1 records 1 and 2; dropping the first would record 2 and 1.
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
    // The second argument ties this function to the listener, while the next one is tied to
    // nothing. After the destruction only the untied one adds 10 * 1, so plain is 10 and not 11.
    const auto token = action.Add([&](int value) { plain += value; }, &listener);
    action.Add([&](int value) { plain += 10 * value; });
    Destroy(&listener.gameObject());
    action.Invoke(1);
    EXPECT_TRUE(listener.values.empty());
    EXPECT_EQ(plain, 10);
    action.Remove(token);
    // Being skipped is not being removed: of three entries only the one with the token is gone,
    // and the dead listener's method still counts.
    EXPECT_EQ(action.size(), 2u);
}

// Writes what it hears, with its object's name, to a record outside itself (destroyed listeners are freed).
class ThreadListener : public Behaviour {
public:
    void Heard(const std::string& text) {
        record->push_back(gameObject().name() + ": " + text);
        if (std::this_thread::get_id() != mainThread)
            record->push_back("off the main thread");
    }
    std::vector<std::string>* record = nullptr;
    // Set while the component is being built, which these tests do on the main thread.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(ActionTest, ConcurrentCallsFromOtherThreadsRunOnTheMainThreadAtTheNextFrame) {
    ConcurrentAction<const std::string&> action;
    std::vector<std::string> record;
    ThreadListener* listeners[3];
    const char* const names[] = {"Kept", "Gone", "Removed"};
    for (int i = 0; i < 3; ++i) {
        listeners[i] = GameObject::Create(names[i])->AddComponent<ThreadListener>();
        listeners[i]->record = &record;
        action.Add(listeners[i], &ThreadListener::Heard);
    }

    // The text is changed after the call and gone once the thread ends, so the queued call needs a
    // copy of its own even though the handlers take a reference. Joining here also lets the main
    // thread read the record without a race.
    std::thread([&] {
        std::string text = "from a worker";
        action.Invoke(text);
        text = "changed after the call";
    }).join();
    EXPECT_TRUE(record.empty());

    // What happens before the frame decides who hears the queued call.
    Destroy(&listeners[1]->gameObject());
    action.Remove(listeners[2], &ThreadListener::Heard);
    StepFrames(1);
    EXPECT_EQ(record, (std::vector<std::string>{"Kept: from a worker"}));

    // On the main thread a call runs at once; a queued call of a list destroyed before the frame runs nothing.
    action.Invoke("direct");
    EXPECT_EQ(record.back(), "Kept: direct");
    auto shortLived = std::make_unique<ConcurrentAction<const std::string&>>();
    shortLived->Add(listeners[0], &ThreadListener::Heard);
    std::thread([&] { shortLived->Invoke("late"); }).join();
    shortLived.reset();
    StepFrames(1);
    // Still the two lines from before, "from a worker" and "direct": the late call added none.
    EXPECT_EQ(record.size(), 2u);
}

// Workers call and change the list while the main thread changes it, destroys handlers' objects and steps frames
// (run under the thread sanitizer too).
TEST_F(ActionTest, ConcurrentListSurvivesWorkersDuringFrames) {
    ConcurrentAction<int> action;
    int calls = 0;  // only ever counted on the main thread
    action.Add([&](int) { ++calls; });
    constexpr int kWorkers = 3, kWorkerCalls = 500;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < kWorkerCalls; ++i) {
                const auto token = action.Add([](int) {});
                action.Invoke(i);
                action.Remove(token);
            }
        });
    }
    int tiedCalls = 0;
    for (int frame = 0; frame < 200; ++frame) {
        auto& listener = *GameObject::Create("L")->AddComponent<Listener>();
        action.Add(&listener, &Listener::Heard);
        // Each of these hears exactly one call, the direct one in its own frame. Its listener is
        // destroyed before StepFrames runs what the workers have queued, hence 200 in the end and
        // no more.
        action.Add([&](int) { ++tiedCalls; }, &listener);
        action.Invoke(frame);
        Destroy(&listener.gameObject());
        StepFrames(1);
    }
    for (auto& worker : workers)
        worker.join();
    // Runs the calls that were queued after the last frame of the loop. Without it the total of
    // 200 + 3 * 500 = 1700 could fall short.
    StepFrames(1);
    EXPECT_EQ(tiedCalls, 200);
    EXPECT_EQ(calls, 200 + kWorkers * kWorkerCalls);
}

TEST(OrderedDictionaryTest, KeepsInsertionOrderAndRefusesPresentKeys) {
    OrderedDictionary dictionary;
    EXPECT_TRUE(dictionary.Add("level", 3));
    EXPECT_TRUE(dictionary.Add("won", true));
    EXPECT_FALSE(dictionary.Add("level", 4));
    // Set takes a key that is not there yet and puts it at the end. The refused Add above has left
    // "level" at 3.
    dictionary.Set("time", 1.5f);
    EXPECT_EQ(dictionary.ToString(), "[level, 3], [won, True], [time, 1.5]");
}

}  // namespace
}  // namespace Engine::Testing
