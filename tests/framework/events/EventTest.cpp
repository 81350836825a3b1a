/*
 * Raises events on channels and records which listeners hear them, in what order and with what
 * values. Several tests register small code listeners that append to a list, and an action hook
 * lets a listener change the registrations or throw while the raise is still running. Others drive
 * component listeners and the dispatcher through object activation, check numeric conversion, or
 * step game time to see repeated audio clips dropped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/events/Channels.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/Listeners.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/events/ValueConversion.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Events {
namespace {

using Names = std::vector<std::string>;

// A code listener that notes its name and runs an optional action inside the raise.
class Probe : public IEventListener<int> {
public:
    // Keeps a reference to the list, so the list must outlive the probe.
    Probe(std::string name, Names& heard) : name_(std::move(name)), heard_(heard) {}
    void OnEventRaised(const int&) override {
        heard_.push_back(name_);
        if (action)
            action();
    }
    std::function<void()> action;

private:
    std::string name_;
    Names& heard_;
};

class EventTest : public Engine::Testing::EngineTest {
protected:
    IntegerEvent channel;
    Names heard;
};

TEST_F(EventTest, RaiseCallsTheLastRegisteredFirstAndIgnoresDuplicates) {
    Probe a("A", heard), b("B", heard), c("C", heard);
    channel.AddListener(a);
    channel.AddListener(b);
    channel.AddListener(c);
    // Adding A again neither moves it to the front of the calls nor makes it heard twice.
    channel.AddListener(a);
    channel.Raise(1);
    EXPECT_EQ(heard, (Names{"C", "B", "A"}));
    channel.RemoveListener(a);
    heard.clear();
    channel.Raise(1);
    EXPECT_EQ(heard, (Names{"C", "B"}));
}

TEST_F(EventTest, ListenersChangingTheListDuringARaise) {
    struct Case {
        const char* what;
        std::function<void(Probe& a, Probe& b, Probe& c, Probe& late)> inC;  // runs when C (called first) is raised
        // A removed listener that was not reached yet is skipped in the same raise, while an added
        // one waits for the next: Late is missing from the first list and leads the second.
        Names firstRaise;
        Names secondRaise;
    };
    const Case cases[] = {
        {"C removes itself",
         [this](Probe&, Probe&, Probe& c, Probe&) { channel.RemoveListener(c); },
         {"C", "B", "A"},
         {"B", "A"}},
        {"C removes A, not reached yet",
         [this](Probe& a, Probe&, Probe&, Probe&) { channel.RemoveListener(a); },
         {"C", "B"},
         {"C", "B"}},
        {"C removes B and A",
         [this](Probe& a, Probe& b, Probe&, Probe&) {
             channel.RemoveListener(b);
             channel.RemoveListener(a);
         },
         {"C"},
         {"C"}},
        {"C adds Late",
         [this](Probe&, Probe&, Probe&, Probe& late) { channel.AddListener(late); },
         {"C", "B", "A"},
         {"Late", "C", "B", "A"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Names log;
        Probe a("A", log), b("B", log), c("C", log), late("Late", log);
        // The channel is shared by all rounds while the probes are new in each, so it is emptied
        // first.
        channel.RemoveAll();
        channel.AddListener(a);
        channel.AddListener(b);
        channel.AddListener(c);
        bool done = false;
        c.action = [&] {
            // exchange returns the old flag, so the change is made in the first raise and the
            // second one just shows the resulting order.
            if (!std::exchange(done, true))
                test.inC(a, b, c, late);
        };
        channel.Raise(0);
        EXPECT_EQ(log, test.firstRaise);
        log.clear();
        channel.Raise(0);
        EXPECT_EQ(log, test.secondRaise);
    }
}

class NotingListener : public IntegerEventListener {
public:
    void OnEventRaised(const int& value) override { values.push_back(value); }
    std::vector<int> values;
};

TEST_F(EventTest, ListenerBehavioursHearOnlyWhileEnabled) {
    Engine::GameObject* object = Engine::GameObject::Create("L");
    // Inactive during setup, so that event is assigned before the enabling that registers the
    // listener.
    object->SetActive(false);
    auto* listener = object->AddComponent<NotingListener>();
    listener->event = &channel;
    channel.Raise(1);
    object->SetActive(true);
    channel.Raise(2);
    object->SetActive(false);
    channel.Raise(3);
    EXPECT_EQ(listener->values, (std::vector<int>{2}));
    // Deactivation took the listener off the channel; it is not merely ignoring the value.
    EXPECT_EQ(channel.listenerCount(), 0u);
}

class CountingDispatchTarget : public IEventListener<> {
public:
    void OnEventRaised() override { ++raises; }
    int raises = 0;
};

TEST_F(EventTest, DispatcherRaisesOnceAtInitialisationNotOnEveryEnable) {
    Event event;
    CountingDispatchTarget target;
    event.AddListener(target);
    Engine::GameObject* object = Engine::GameObject::Create("D");
    auto* dispatcher = object->AddComponent<EventDispatcher>();
    dispatcher->event = &event;
    dispatcher->dispatchOnEnable = true;
    dispatcher->Initialize();
    // Turning the object off and on again adds no raise, so the count stays at one until Dispatch
    // is called by hand.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(target.raises, 1);
    dispatcher->Dispatch();
    EXPECT_EQ(target.raises, 2);
}

TEST_F(EventTest, ConvertibleValuesConvertNumerically) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
    EXPECT_EQ(ToInteger(2.5f), 2);
    EXPECT_EQ(ToInteger(3.5f), 4);
    EXPECT_EQ(ToInteger(DataType::ShortDouble(-1.5)), -2);
    EXPECT_TRUE(ToBoolean(0.25f));
    EXPECT_FALSE(ToBoolean(0));
    EXPECT_FLOAT_EQ(ToFloat(7), 7.0f);
    EXPECT_DOUBLE_EQ(ToShortDouble(3).value, 3.0);
    // 3e10 is beyond the largest 32-bit integer, 2147483647, and throws instead of wrapping.
    EXPECT_THROW(ToInteger(3e10f), std::overflow_error);
}

TEST_F(EventTest, ConvertibleListenerRejectsAnUnknownKind) {
    Engine::GameObject* object = Engine::GameObject::Create("C");
    object->SetActive(false);
    auto* listener = object->AddComponent<IntegerConvertibleEventListener>();
    listener->event = &channel;
    object->SetActive(true);
    // Set after activation, so the unknown kind is met during the raise and its exception reaches
    // the caller of Raise.
    listener->convertType = static_cast<ConvertType>(9);
    EXPECT_THROW(channel.Raise(250), std::out_of_range);
}

TEST_F(EventTest, AFailingListenerEndsItsRaiseAndTheNextRaiseReachesEveryone) {
    Probe a("A", heard), b("B", heard), c("C", heard);
    channel.AddListener(a);
    channel.AddListener(b);
    channel.AddListener(c);
    // C has already been called when B removes it and throws. A is not reached in this raise, yet
    // the removal holds and the channel stays usable.
    b.action = [&] {
        channel.RemoveListener(c);
        throw std::runtime_error("listener failed");
    };
    EXPECT_THROW(channel.Raise(1), std::runtime_error);
    EXPECT_EQ(heard, (Names{"C", "B"}));
    EXPECT_EQ(channel.listenerCount(), 2u);
    heard.clear();
    b.action = nullptr;
    channel.Raise(2);
    EXPECT_EQ(heard, (Names{"B", "A"}));
}

TEST_F(EventTest, AudioRepeatGuardPerClipOnGameTime) {
    PlayAudioEvent audio;
    Names log;
    struct ClipProbe : IEventListener<Engine::AudioClip*> {
        explicit ClipProbe(Names& heard) : heard(heard) {}
        // A null clip would be noted as "2", so one let through by the channel would show up in
        // the log.
        void OnEventRaised(Engine::AudioClip* const& clip) override { heard.push_back(clip == first ? "1" : "2"); }
        Names& heard;
        Engine::AudioClip* first = nullptr;
    } probe(log);
    // Made-up addresses serve as identities: they are compared, not read, so the raise must not
    // look inside a clip.
    auto* clip1 = reinterpret_cast<Engine::AudioClip*>(0x10);
    auto* clip2 = reinterpret_cast<Engine::AudioClip*>(0x20);
    probe.first = clip1;
    audio.AddListener(probe);

    audio.Raise(clip1);  // the first raise of a clip is heard even at game time 0
    audio.Raise(clip1);
    audio.Raise(clip2);
    StepFrames(3);  // 0.05 s
    audio.Raise(clip1);
    StepFrames(4);  // 0.117 s
    audio.Raise(clip1);
    Engine::Time::SetTimeScale(0);
    StepFrames(30);
    audio.Raise(clip1);
    audio.Raise(nullptr);
    audio.RaiseRandom({});
    // Clip 1 is dropped when repeated at 0 s and 0.05 s and heard at 0.117 s, while clip 2 is
    // guarded separately. The 30 frames at time scale 0 add no game time, so the next repeat is
    // dropped too. A null clip and an empty random choice raise nothing.
    EXPECT_EQ(log, (Names{"1", "2", "1"}));
}

}  // namespace
}  // namespace Kelvane::Events
