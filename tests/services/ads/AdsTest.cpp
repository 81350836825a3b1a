/*
 * Tests the advertising front against a scripted mediation back-end, whose events the tests invoke
 * by hand. The front queues those events and handles them from its tick, so a test invokes one,
 * steps frames, and then reads the back-end's recorded calls and the counts of the raised
 * channels. The fixture puts the back-end in place before anything is initialised; a test sets the
 * formats it wants and then starts the front, which subscribes and loads once the back-end reports
 * ready.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/events/Channels.h"
#include "services/ads/Ads.h"
#include "tests/services/ServiceTest.h"
#include "tests/services/ads/ScriptedMediation.h"

namespace Torvask::Testing {
namespace {

using Kelvane::Events::AdsShowRewardedData;

// Counts the raises of one channel.
struct Raises : Kelvane::Events::IEventListener<> {
    void OnEventRaised() override { ++count; }
    int count = 0;
};
// Keeps the raised amounts, so that a test can tell how often a watched advertisement was
// reported.
struct Watched : Kelvane::Events::IEventListener<Kelvane::DataType::ShortDouble> {
    void OnEventRaised(const Kelvane::DataType::ShortDouble& value) override { values.push_back(value.value); }
    std::vector<double> values;
};

// Holds the front, its scripted back-end and a listener for each channel the tests look at.
// Initialising is left to the tests, since some change the front's settings first or report ready
// from another thread.
class AdsTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        LoadGameContent();
        ads = Engine::Instantiate(*Engine::Content::FindPrefab("launch/Ads"))->GetComponent<Ads>();
        // Must precede Initialize, which is what hands the back-end its completion callback.
        ads->deviceMediation = &backend;
        for (const char* name :
             {"rewardedShowedEvent", "rewardedClosedEvent", "rewardedChangedEvent", "interstitialShowedEvent",
              "interstitialClosedEvent", "adsInitializedEvent", "bannerShowedEvent", "bannerHidEvent"}) {
            // Creates the counter before it is registered. A std::map does not move its elements
            // when others are added, so the channel's reference stays valid.
            raises[name];
            Engine::Content::Find<Kelvane::Events::Event>(name)->AddListener(raises[name]);
        }
        Engine::Content::Find<Kelvane::Events::ShortDoubleEvent>("watchAdsEvent")->AddListener(watched);
    }
    // The listeners are members of this fixture, so the channels must drop them before it is
    // destroyed.
    void TearDown() override {
        for (auto& [name, counter] : raises)
            Engine::Content::Find<Kelvane::Events::Event>(name)->RemoveListener(counter);
        Engine::Content::Find<Kelvane::Events::ShortDoubleEvent>("watchAdsEvent")->RemoveListener(watched);
        ServiceTest::TearDown();
    }

    // Initialises the front and lets the back-end report ready on the main thread.
    void Start() {
        // The completion exists only after Initialize, so the two calls cannot change places.
        ads->Initialize();
        backend.completion();
    }
    // Steps `seconds` of game time at 4 frames a second.
    static void StepGameSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 4 + 0.5f), 0.25f); }
    // Keeps the texts of the Info lines alone, so that warnings or errors do not disturb a
    // comparison of handled callbacks.
    static std::vector<std::string> Infos(const Engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& entry : log.entries()) {
            if (entry.level == Engine::LogLevel::Info)
                lines.push_back(entry.text);
        }
        return lines;
    }

    ScriptedMediation backend;
    Ads* ads = nullptr;
    std::map<std::string, Raises> raises;
    Watched watched;
};

// With two levels before any interstitial, one level and 60 s of game time between two: the gate opens only when
// all hold; a rewarded advertisement restarts the time but not the level count.
TEST_F(AdsTest, InterstitialsArePacedByEndedLevelsAndGameTime) {
    Start();
    backend.interstitialReady = true;
    // The time condition is met from here on, so the next two refusals come from the level count
    // alone.
    StepGameSeconds(60);
    EXPECT_FALSE(ads->IsInterstitialAvailable());  // no level ended in this launch
    ads->OnLevelEnded();
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    ads->OnLevelEnded();
    ASSERT_TRUE(ads->IsInterstitialAvailable());
    ads->ShowInterstitial();
    EXPECT_EQ(raises["interstitialShowedEvent"].count, 1);
    backend.OnInterstitialClosed.Invoke();
    // Invoking the event merely queues it; the frame's tick raises the closed channel and asks for
    // the next load.
    StepFrames(1);
    EXPECT_EQ(raises["interstitialClosedEvent"].count, 1);
    EXPECT_EQ(backend.Names().back(), "LoadInterstitial");

    StepGameSeconds(61);
    EXPECT_FALSE(ads->IsInterstitialAvailable());  // no level since the last one
    ads->OnLevelEnded();
    EXPECT_TRUE(ads->IsInterstitialAvailable());

    // A rewarded close restarts the interval only.
    backend.OnRewardedClosed.Invoke();
    // The ended level still counts and the back-end is still ready, so the refusal below can only
    // come from the restarted interval.
    StepFrames(1);
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    Engine::Time::SetTimeScale(0);  // the game clock stands still
    // 600 frames are 10 s of real time. If they counted, the 59 s that follow would already open
    // the gate.
    StepFrames(600);
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    Engine::Time::SetTimeScale(1);
    StepGameSeconds(59);
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    // 59 + 1.5 = 60.5 s of game time, just past the interval.
    StepGameSeconds(1.5f);
    EXPECT_TRUE(ads->IsInterstitialAvailable());
    backend.interstitialReady = false;
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    // With the gate closed the call must raise nothing, so the count stays at the 1 from the first
    // show.
    ads->ShowInterstitial();
    EXPECT_EQ(raises["interstitialShowedEvent"].count, 1);
}

// Each failed load waits 5 s more of real time than the one before, up to the cap; a success starts again at 5.
TEST_F(AdsTest, FailedLoadsAreRetriedAfterAGrowingWaitOfRealTime) {
    // Each answer meets one load and each wait lies between two loads. In the second case two
    // failures wait 5 and 10, the good load resets the wait, its failed show waits 5 and the next
    // failure 10.
    struct Case {
        const char* name;
        std::vector<const char*> answers;  // what each load meets: "fail", or "show fails" after a good load
        std::vector<float> waits;
    };
    const Case cases[] = {
        {"three failures", {"fail", "fail", "fail", "stop"}, {5, 10, 15}},
        {"a success between", {"fail", "fail", "show fails", "fail", "stop"}, {5, 10, 5, 10}},
        {"up to the cap",
         {"fail", "fail", "fail", "fail", "fail", "fail", "fail", "stop"},
         {5, 10, 15, 20, 25, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one front, so the wait that the previous case built up is cleared by
        // hand.
        ads->rewardedDelayTime = 0;
        backend.calls.clear();
        size_t next = 0;
        // Answers from inside the load call. "stop" reports nothing back, so no retry is scheduled
        // and the chain of loads ends there.
        backend.onLoadRewarded = [&] {
            const std::string answer = next < c.answers.size() ? c.answers[next++] : "stop";
            if (answer == "fail") {
                backend.OnRewardedFailedToLoad.Invoke("no fill");
            } else if (answer == "show fails") {
                backend.OnRewardedLoaded.Invoke();
                backend.OnRewardedFailedToShow.Invoke("no show");
            }
        };
        // With the game clock standing still, the retries come only if the wait is measured in
        // real time.
        Engine::Time::SetTimeScale(0);
        // The first case gets its first load from starting up; the later ones find the front ready
        // and ask for a load.
        if (!backend.completion) {
            Start();
        } else {
            ads->LoadRewarded();
        }
        // 12,000 frames are 200 s. The longest case needs 5 + 10 + 15 + 20 + 25 + 30 + 30 = 135 s,
        // so a surplus load would still be seen.
        StepFrames(60 * 200);
        const std::vector<float> loads = backend.TimesOf("LoadRewarded");
        ASSERT_EQ(loads.size(), c.waits.size() + 1);
        // The 0.1 s, six frames, allows for the tick that handles the failure and for waits ending
        // on a frame's edge.
        for (size_t i = 0; i < c.waits.size(); ++i)
            EXPECT_NEAR(loads[i + 1] - loads[i], c.waits[i], 0.1f) << i;
    }
}

TEST_F(AdsTest, ARewardedRequestCallsTheRequestersCallbacksAsItGoes) {
    // `backendEvents` are what the back-end reports after the request, and `callbacks` what the
    // requester must hear, in order. `watched` is the number of raises of the watch channel, which
    // takes a reward and not just a close.
    struct Case {
        const char* name;
        bool loaded;
        bool setNotAvailable;
        std::vector<const char*> backendEvents;
        std::vector<std::string> callbacks;
        int watched;
    };
    const Case cases[] = {
        {"none loaded", false, true, {}, {"OnNotAvailable"}, 0},
        {"none loaded, no callback for it", false, false, {}, {}, 0},
        {"watched to the end", true, true, {"show", "reward", "close"}, {"OnAvailable", "OnCompleted", "OnClosed"}, 1},
        {"closed early", true, true, {"show", "close"}, {"OnAvailable", "OnClosed"}, 0},
        {"failed to show", true, true, {"show fails"}, {"OnAvailable"}, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> callbacks;
        AdsShowRewardedData request;
        request.OnAvailable = [&] { callbacks.push_back("OnAvailable"); };
        // Left empty in one case, to show that a request without this callback is accepted.
        if (c.setNotAvailable)
            request.OnNotAvailable = [&] { callbacks.push_back("OnNotAvailable"); };
        request.OnCompleted = [&] { callbacks.push_back("OnCompleted"); };
        request.OnClosed = [&] { callbacks.push_back("OnClosed"); };
        backend.rewardedReady = c.loaded;
        backend.calls.clear();
        watched.values.clear();
        // The counters run on over all cases, so each case compares with the values it started
        // from.
        const int shown = raises["rewardedShowedEvent"].count;
        const int closed = raises["rewardedClosedEvent"].count;
        // Raised on the channel and not called on the front, so the front's subscription to it is
        // tested too.
        Engine::Content::Find<Kelvane::Events::AdsShowRewardedEvent>("adsShowRewardedEvent")->Raise(request);
        for (const std::string event : c.backendEvents) {
            if (event == "show")
                backend.OnRewardedShow.Invoke();
            if (event == "reward")
                backend.OnRewardedUserEarnedReward.Invoke();
            if (event == "close")
                backend.OnRewardedClosed.Invoke();
            if (event == "show fails")
                backend.OnRewardedFailedToShow.Invoke("no show");
        }
        // At most three events are queued, and at one a tick four frames handle them all.
        StepFrames(4);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(watched.values.size(), static_cast<size_t>(c.watched));
        // Follows the request and not the back-end's show event: "failed to show" never reports a
        // show and still counts one raise.
        EXPECT_EQ(raises["rewardedShowedEvent"].count - shown, c.loaded ? 1 : 0);
        const bool closedNow =
            std::find(c.backendEvents.begin(), c.backendEvents.end(), std::string("close")) != c.backendEvents.end();
        EXPECT_EQ(raises["rewardedClosedEvent"].count - closed, closedNow ? 1 : 0);
        EXPECT_EQ(backend.TimesOf("ShowRewarded").size(), c.loaded ? 1u : 0u);
        // A close loads the next advertisement at once. After a failed show the retry is still
        // waiting when these four frames end, so no load is expected there.
        EXPECT_EQ(backend.TimesOf("LoadRewarded").size(), closedNow ? 1u : 0u);
    }
    // The last request is kept after its advertisement ended.
    EXPECT_TRUE(ads->adsShowRewardedData.OnClosed);
}

// Callbacks are handled one a tick, in arrival order, also at time scale 0; only enabled formats hear theirs.
TEST_F(AdsTest, QueuedCallbacksRunOneATickInArrivalOrderForTheEnabledFormatsOnly) {
    // Formats are chosen before Start, as the front subscribes and loads when the back-end reports
    // ready.
    ads->interstitial = false;
    ads->banner = true;
    Start();
    EXPECT_EQ(backend.Names(), (std::vector<std::string>{"Initialize", "LoadBanner", "LoadRewarded"}));
    EXPECT_EQ(raises["adsInitializedEvent"].count, 1);
    Engine::Time::SetTimeScale(0);
    Engine::LogCapture log;
    backend.OnRewardedShow.Invoke();
    backend.OnInterstitialFailedToLoad.Invoke("not subscribed");
    backend.OnBannerLoaded.Invoke();
    backend.OnRewardedAdPaid.Invoke("unit-r", 7, "network", "placement", "REWARDED");
    // Four events were invoked but three queued: the interstitial one has no handler, as that
    // format is off.
    EXPECT_EQ(ads->QueuedCount(), 3u);
    std::vector<std::vector<std::string>> perFrame;
    // Frame 1 takes the show and frame 2 the banner. Frame 3 takes the payment, which logs no Info
    // line and is seen below in the back-end's calls; frame 4 finds the queue empty.
    for (int frame = 0; frame < 4; ++frame) {
        log.Clear();
        StepFrames(1);
        perFrame.push_back(Infos(log));
    }
    EXPECT_EQ(perFrame,
              (std::vector<std::vector<std::string>>{{"OnRewardedShow"}, {"OnBannerLoaded", "ShowBanner"}, {}, {}}));
    EXPECT_EQ(backend.Names().back(), "OnAdPaid unit-r 7 REWARDED");
    EXPECT_EQ(raises["bannerShowedEvent"].count, 1);
    ads->HideBanner();
    EXPECT_EQ(raises["bannerHidEvent"].count, 1);
}

// A back-end that reports ready on another thread is answered from the queue; one on the main thread at once.
TEST_F(AdsTest, ABackEndReadyOnAnotherThreadIsAnsweredOnTheMainThread) {
    ads->Initialize();
    std::thread service([&] { backend.completion(); });
    // Joined first, so the checks below see a completion that has been reported in full but not
    // yet handled.
    service.join();
    EXPECT_EQ(backend.Names(), std::vector<std::string>{"Initialize"});
    EXPECT_EQ(raises["adsInitializedEvent"].count, 0);
    StepFrames(1);
    EXPECT_EQ(backend.Names(), (std::vector<std::string>{"Initialize", "LoadInterstitial", "LoadRewarded"}));
    EXPECT_EQ(raises["adsInitializedEvent"].count, 1);
}

// The reward and the close are queued, and handling the reward throws. One entry left means the
// failing action was taken off before it ran and will not run again.
TEST_F(AdsTest, AFailingHandlerLeavesTheQueueUnlockedAndItsActionTaken) {
    Start();
    AdsShowRewardedData request;
    request.OnCompleted = [] { throw std::runtime_error("reward failed"); };
    backend.rewardedReady = true;
    ads->ShowRewarded(request);
    backend.OnRewardedUserEarnedReward.Invoke();
    backend.OnRewardedClosed.Invoke();
    // Tick is called directly, so that the exception arrives here and not inside a frame step.
    EXPECT_THROW(ads->Tick(), std::runtime_error);
    EXPECT_EQ(ads->QueuedCount(), 1u);
    // Another thread tries the queue's lock: had the exception left it held, this call would block
    // and the join would not return. The count then goes from 1 to 2.
    std::thread other([&] { ads->Enqueue([] {}); });
    other.join();
    EXPECT_EQ(ads->QueuedCount(), 2u);
}

}  // namespace
}  // namespace Torvask::Testing
