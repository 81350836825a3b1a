/*
 * Tests the two mediation back-ends that need no advertising service. The dummy is placed behind a
 * real Ads front, and the test follows how the callbacks it raises at once are queued and then
 * worked off frame by frame. The editor back-end is called directly, without a front or frames, to
 * count how many loads succeed at the two ends of its probability range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "framework/events/Channels.h"
#include "services/ads/Ads.h"
#include "services/ads/DummyMediation.h"
#include "services/ads/EditorMediation.h"
#include "tests/services/ServiceTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::Events::AdsShowRewardedData;

class TestBackEndsTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        LoadGameContent();
    }
    // Keeps the Info lines alone, so that entries of other levels do not disturb the comparison of
    // a tick.
    static std::vector<std::string> Infos(const Engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& entry : log.entries()) {
            if (entry.level == Engine::LogLevel::Info)
                lines.push_back(entry.text);
        }
        return lines;
    }
};

// The dummy back-end shows, rewards, pays and closes inside the show; the front works the four callbacks off one a
// tick, the revenue only logged.
TEST_F(TestBackEndsTest, TheDummyBackEndPlaysARewardedAdvertisementWithinTheShow) {
    DummyMediation dummy;
    Ads& ads = *Engine::Instantiate(*Engine::Content::FindPrefab("launch/Ads"))->GetComponent<Ads>();
    // The front gets a plain pointer to a local object, so the dummy is declared first and
    // outlives the frames stepped here. It is set before Initialize, which already uses the
    // back-end to load.
    ads.deviceMediation = &dummy;
    ads.Initialize();
    StepFrames(3);  // the two load callbacks
    ASSERT_TRUE(ads.IsRewardedAvailable());
    std::vector<std::string> callbacks;
    AdsShowRewardedData request;
    request.OnCompleted = [&] { callbacks.push_back("OnCompleted"); };
    request.OnClosed = [&] { callbacks.push_back("OnClosed"); };
    ads.ShowRewarded(request);
    EXPECT_FALSE(dummy.IsRewardedAvailable());
    // Nothing has been stepped since the show, so all four callbacks still wait: shown, reward
    // earned, revenue paid and closed.
    EXPECT_EQ(ads.QueuedCount(), 4u);
    Engine::LogCapture log;
    // One inner list for each tick. The last has two lines because handling the close asks for the
    // next load within the same tick.
    std::vector<std::vector<std::string>> perTick;
    for (int tick = 0; tick < 4; ++tick) {
        log.Clear();
        StepFrames(1);
        perTick.push_back(Infos(log));
    }
    EXPECT_EQ(perTick, (std::vector<std::vector<std::string>>{{"OnRewardedShow"},
                                                              {"OnRewardedUserEarnedReward"},
                                                              {"rewarded, 1234, editor, placement, adFormat"},
                                                              {"OnRewardedClosed", "LoadRewarded"}}));
    EXPECT_EQ(callbacks, (std::vector<std::string>{"OnCompleted", "OnClosed"}));
}

// A load succeeds when the draw from 0 to 1 does not exceed the probability: always with 1, with 0 only on a draw of
// exactly 0.
TEST_F(TestBackEndsTest, TheEditorBackEndLoadsWithItsProbabilities) {
    struct Case {
        float probability;
        // 100 rounds with two loads each make the 200.
        int loaded;  // of 200 loads
    };
    for (const Case& c : {Case{1, 200}, Case{0, 0}}) {
        EditorMediation editor;
        editor.interstitialLoadSuccessProbability = c.probability;
        editor.rewardedLoadSuccessProbability = c.probability;
        int loaded = 0;
        // Both kinds of advertisement count into the same number, and both failures go into the
        // same list.
        editor.OnRewardedLoaded.Add([&] { ++loaded; });
        editor.OnInterstitialLoaded.Add([&] { ++loaded; });
        std::vector<std::string> errors;
        editor.OnRewardedFailedToLoad.Add([&](std::string error) { errors.push_back(error); });
        editor.OnInterstitialFailedToLoad.Add([&](std::string error) { errors.push_back(error); });
        // A fixed seed gives the same draws on every run, so the case with probability 0 cannot
        // fail by chance on some runs.
        Engine::Random::InitState(11);
        for (int i = 0; i < 100; ++i) {
            editor.LoadRewarded();
            editor.LoadInterstitial();
        }
        EXPECT_EQ(loaded, c.loaded);
        // Each load must end in exactly one outcome: 200 loaded leave 0 errors, 0 loaded leave
        // 200.
        EXPECT_EQ(static_cast<int>(errors.size()), 200 - c.loaded);
        if (!errors.empty()) {
            // The rewarded load comes first in each round and its failure is raised inside the
            // call, so the errors alternate in that order.
            EXPECT_EQ(errors[0], "rewarded interstitial load failed");
            EXPECT_EQ(errors[1], "editor interstitial load failed");
        }
        EXPECT_EQ(editor.IsRewardedAvailable(), c.probability == 1);
    }
}

}  // namespace
}  // namespace Torvask::Testing
