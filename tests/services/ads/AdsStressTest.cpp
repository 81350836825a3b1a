/*
 * Puts the queue between the advertising service's threads and the main thread under load.
 * Reporter threads call the mediation adapter directly, the front queues what it hears, and
 * stepping frames on the main thread hands the reports on to an analytics channel, where a
 * listener notes unit and frame. Other threads change the adapter's handler lists meanwhile. The
 * notes are checked after all threads are joined, for count, order and spacing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Advertising.h"
#include "framework/events/Channels.h"
#include "services/ads/Ads.h"
#include "services/ads/MediationAdapter.h"
#include "tests/services/ServiceTest.h"

namespace Torvask::Testing {
namespace {

// A service that does nothing of its own: the test makes its callbacks.
class SilentService : public Engine::AdvertisingService {
public:
    std::string name() const override { return "silent"; }
    // The listener is dropped, so no callback can come from the service itself and the ones
    // counted are the test's own.
    void SetListener(Engine::AdvertisingListener*) override {}
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetVerboseLogging(bool) override {}
    void InitializeSdk() override {}
    void CreateBanner(const std::string&, Engine::BannerPlacement) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void LoadInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) override { return false; }
    void LoadRewardedAd(const std::string&) override {}
    void ShowRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) override { return false; }
};

// Notes which report arrived in which frame.
struct Arrivals : Kelvane::Events::IEventListener<Engine::OrderedDictionary> {
    // Runs on the main thread, in the frame that handles the report, so the vectors need no lock.
    // Entry i of both belongs to the same report, which must carry a "unit".
    void OnEventRaised(const Engine::OrderedDictionary& report) override {
        units.push_back(report.Find("unit")->ToString());
        frames.push_back(Engine::Time::frameCount());
    }
    std::vector<std::string> units;
    std::vector<int> frames;
};

class AdsStressTest : public ServiceTest {
protected:
    // The service is global to the process, so the silent one is taken out before the next test.
    void TearDown() override {
        Engine::Advertising::SetService(nullptr);
        ServiceTest::TearDown();
    }
};

// Eight service threads report revenue 5,000 times each while frames step and two more threads keep adding and
// dropping handlers: every report is handled once, one a frame, each thread's in its own order.
TEST_F(AdsStressTest, CallbacksFromManyThreadsAreHandledOnceEachOneAFrameInEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kCallbacks = 5000;
    Engine::Advertising::SetService(std::make_unique<SilentService>());
    LoadTestContent("ads");
    auto* adapter = Engine::Content::Find<MediationAdapter>("mediationAdapter");
    Arrivals arrivals;
    Engine::Content::Find<Kelvane::Events::DictionaryEvent>("analyticsAdPaidEvent")->AddListener(arrivals);
    Ads& ads = *Engine::Instantiate(*Engine::Content::FindPrefab("Ads"))->GetComponent<Ads>();
    // Set before Initialize, because the front subscribes just for the enabled formats. With
    // rewarded alone left on, the queue is fed by the revenue reports and nothing else.
    ads.banner = ads.interstitial = false;
    ads.Initialize();
    adapter->OnSdkInitialized();  // ready, on the main thread: the front subscribes at once

    // The churning threads hold references to this flag and to the counter below, so both must
    // outlive their joins.
    std::atomic<bool> reporting{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([adapter, t] {
            for (int i = 0; i < kCallbacks; ++i) {
                // The unit names its origin: "3:42" is report 42 of thread 3, which lets the
                // checks below rebuild each thread's order.
                const std::string unit = std::to_string(t) + ":" + std::to_string(i);
                adapter->OnAdRevenuePaid(Engine::AdFormat::Rewarded, {unit, 0.01, "network", "", "REWARDED"});
            }
        });
    }
    std::atomic<int> churned{0};
    std::vector<std::thread> churners;
    for (int c = 0; c < 2; ++c) {
        churners.emplace_back([adapter, &reporting, &churned] {
            while (reporting.load()) {
                // Adding and removing here runs against the reporters' calls on the same event.
                // Both handlers go again within the round, so none is left over when the thread
                // ends.
                const auto paid =
                    adapter->OnRewardedAdPaid.Add([](std::string, double, std::string, std::string, std::string) {});
                const auto loaded = adapter->OnRewardedLoaded.Add([] {});
                adapter->OnRewardedAdPaid.Remove(paid);
                adapter->OnRewardedLoaded.Remove(loaded);
                churned.fetch_add(1);
            }
        });
    }

    constexpr size_t kTotal = static_cast<size_t>(kThreads) * kCallbacks;
    // 8 x 5,000 reports at one a frame need at least 40,000 frames. The extra 1,000 cover frames
    // stepped before the first report arrives, and the limit ends the test if a report is lost.
    for (int frame = 0; frame < static_cast<int>(kTotal) + 1000 && arrivals.units.size() < kTotal; ++frame)
        StepFrames(1);
    // All threads are joined before the first ASSERT: a failing one returns from the test, and
    // destroying a std::thread that is still joinable ends the process. The churners are stopped
    // last, so that they run as long as reports are made.
    for (auto& thread : threads)
        thread.join();
    reporting = false;
    for (auto& thread : churners)
        thread.join();

    ASSERT_EQ(arrivals.units.size(), kTotal);
    EXPECT_GT(churned.load(), 0);
    // The index expected next from each thread. After "0:0", "1:0", "0:1" it holds 2 for thread 0
    // and 1 for thread 1; a second "0:1" would compare 1 with 2 and fail, as would a skipped
    // report.
    std::vector<int> next(kThreads, 0);
    for (size_t i = 0; i < arrivals.units.size(); ++i) {
        const std::string& unit = arrivals.units[i];
        const size_t colon = unit.find(':');
        const int thread = std::stoi(unit.substr(0, colon));
        ASSERT_EQ(std::stoi(unit.substr(colon + 1)), next[thread]) << "thread " << thread << " out of order";
        ++next[thread];
        // The first report has no predecessor. From there on the frame numbers must be
        // consecutive, so two reports in one frame fail as well as a frame without one.
        if (i > 0) {
            ASSERT_EQ(arrivals.frames[i], arrivals.frames[i - 1] + 1) << "not one a frame at " << i;
        }
    }
    EXPECT_EQ(ads.QueuedCount(), 0u);
    // The channel refers to a local object, so it has to let go of it before the test returns.
    Engine::Content::Find<Kelvane::Events::DictionaryEvent>("analyticsAdPaidEvent")->RemoveListener(arrivals);
}

}  // namespace
}  // namespace Torvask::Testing
