/*
 * Tests the step from the game's Ads front through MediationAdapter to the advertising service
 * beneath it. Two tests and the log check run the real front over the simulated desktop service,
 * stepping frames so that its callbacks arrive. Another swaps in a service that only writes down
 * the units it is asked for and calls the adapter directly. The service, the platform and the
 * runtime are shared by the whole process, so the fixture puts the first two back after a test,
 * and a test that resets the runtime must load the content again before using the fixture's
 * pointers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/DeviceIdentifier.h"
#include "engine/platform/SimulatedAdvertising.h"
#include "framework/events/Channels.h"
#include "services/ads/Ads.h"
#include "services/ads/MediationAdapter.h"
#include "tests/services/ServiceTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::Events::AdsShowRewardedData;

// Notes the unit keys and placements the adapter asks for.
class RecordingService : public Engine::AdvertisingService {
public:
    std::string name() const override { return "recording"; }
    // The setup calls are ignored, so that the list holds nothing but calls that name a unit.
    void SetListener(Engine::AdvertisingListener*) override {}
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetVerboseLogging(bool) override {}
    void InitializeSdk() override {}
    void CreateBanner(const std::string& unit, Engine::BannerPlacement at) override {
        units.push_back(unit);
        placement = at;
    }
    void ShowBanner(const std::string& unit) override { units.push_back(unit); }
    void HideBanner(const std::string& unit) override { units.push_back(unit); }
    void LoadInterstitial(const std::string& unit) override { units.push_back(unit); }
    void ShowInterstitial(const std::string& unit) override { units.push_back(unit); }
    bool IsInterstitialReady(const std::string& unit) override { return Note(unit); }
    void LoadRewardedAd(const std::string& unit) override { units.push_back(unit); }
    void ShowRewardedAd(const std::string& unit) override { units.push_back(unit); }
    bool IsRewardedAdReady(const std::string& unit) override { return Note(unit); }

    // Serves the two readiness queries: the unit is noted and the answer is "not ready", so no
    // advertisement ever counts as loaded here.
    bool Note(const std::string& unit) {
        units.push_back(unit);
        return false;
    }
    std::vector<std::string> units;
    Engine::BannerPlacement placement = Engine::BannerPlacement::Centered;
};

// Keeps each report as its text, so that one string comparison checks the keys, their order and
// their values.
struct Reports : Kelvane::Events::IEventListener<Engine::OrderedDictionary> {
    void OnEventRaised(const Engine::OrderedDictionary& report) override { texts.push_back(report.ToString()); }
    std::vector<std::string> texts;
};

class MediationAdapterTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Load();
    }
    // The listener is a member of the fixture and has to leave the channel before the fixture is
    // destroyed. The service and the platform are set through static calls and would otherwise
    // carry over into the next test.
    void TearDown() override {
        adPaid->RemoveListener(reports);
        Engine::Advertising::SetService(nullptr);
        Engine::DeviceIdentifier::SetPlatform(Engine::DeviceIdentifier::Platform::Desktop);
        ServiceTest::TearDown();
    }
    // Loads the advertising content and listens to its revenue reports (again after each reset of the runtime).
    void Load() {
        LoadTestContent("ads");
        adapter = Engine::Content::Find<MediationAdapter>("mediationAdapter");
        adPaid = Engine::Content::Find<Kelvane::Events::DictionaryEvent>("analyticsAdPaidEvent");
        // Starting empty lets a case count the reports of its own show and none from a case before
        // it.
        reports.texts.clear();
        adPaid->AddListener(reports);
    }
    // Creates the front from its prefab and initialises it. The result is a plain reference to a
    // component of the new object, so it must not be used after the next reset of the runtime.
    Ads& StartFront() {
        Ads& ads = *Engine::Instantiate(*Engine::Content::FindPrefab("Ads"))->GetComponent<Ads>();
        ads.Initialize();
        return ads;
    }
    // The cast to a reference throws std::bad_cast when another kind of service is installed, so
    // this is not for use while a RecordingService is in place.
    static Engine::SimulatedAdvertising& Simulation() {
        return dynamic_cast<Engine::SimulatedAdvertising&>(Engine::Advertising::Service());
    }

    MediationAdapter* adapter = nullptr;
    Kelvane::Events::DictionaryEvent* adPaid = nullptr;
    Reports reports;
};

// The desktop service: the advertisement is on screen after its load, earns at the end of its countdown and closes
// on the close button; the callbacks come on the service's thread and reach the front in later frames.
TEST_F(MediationAdapterTest, ARewardedAdvertisementEarnsOnlyWhenItsCountdownEnds) {
    struct Case {
        const char* name;
        // Seconds between the show and the press on the close button: 3.2 lets the countdown run
        // out, 1.0 does not.
        float closeAfter;
        std::vector<std::string> callbacks;
    };
    for (const Case& c : {Case{"watched", 3.2f, {"OnAvailable", "OnCompleted", "OnClosed"}},
                          Case{"closed early", 1.0f, {"OnAvailable", "OnClosed"}}}) {
        SCOPED_TRACE(c.name);
        // SetUp has already loaded the content once. The reset gives both cases the same start,
        // and Load must follow it because the adapter, the channel and the subscription belong to
        // the content loaded before.
        Engine::Runtime::Reset();
        Load();
        Ads& ads = StartFront();
        StepSeconds(1.0f);  // ready after 0.2 s, loaded 0.5 s later
        ASSERT_TRUE(ads.IsRewardedAvailable());

        std::vector<std::string> callbacks;
        AdsShowRewardedData request;
        request.OnAvailable = [&] { callbacks.push_back("OnAvailable"); };
        request.OnNotAvailable = [&] { callbacks.push_back("OnNotAvailable"); };
        request.OnCompleted = [&] { callbacks.push_back("OnCompleted"); };
        request.OnClosed = [&] { callbacks.push_back("OnClosed"); };
        ads.ShowRewarded(request);
        // No frame is stepped between the show and this query, so the advertisement must be on
        // screen as soon as ShowRewarded returns.
        Engine::AdPlaceholder* shown = Simulation().showing();
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(ads.IsRewardedAvailable());
        StepSeconds(c.closeAfter);
        shown->Close();
        // The close is reported through the service's thread, so some frames have to pass before
        // the front has handed on the last callback.
        StepSeconds(0.5f);
        EXPECT_EQ(callbacks, c.callbacks);
        // The same report is expected in both cases: revenue comes from the show, not from the
        // earned reward. The unit carries the Android prefix although the platform is the desktop.
        const std::string revenue =
            "[mediation, desktop_simulation], [revenue, 0.25], [currency, USD], [network, simulated_network], "
            "[placement, ], [unit, android-rewarded], [adFormat, REWARDED]";
        EXPECT_EQ(std::count(reports.texts.begin(), reports.texts.end(), revenue), 1) << "one report of the show";
        StepSeconds(1.0f);
        EXPECT_TRUE(ads.IsRewardedAvailable()) << "the next one loads after the close";
    }
}

TEST_F(MediationAdapterTest, TheAccountKeyAndTheDeviceIdentifierAreNeverLogged) {
    // The capture opens before the front starts, so the lines of the initialisation are searched
    // too.
    Engine::LogCapture log;
    StartFront();
    StepSeconds(2.0f);
    const std::string device = Engine::DeviceIdentifier::UniqueIdentifier();
    // The identifier has 32 characters and is the same on a second call, so the text searched for
    // below is the one the running service would have used.
    EXPECT_EQ(device.size(), 32u);
    EXPECT_EQ(Engine::DeviceIdentifier::UniqueIdentifier(), device);
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.text.find("secret-account-key"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find(device), std::string::npos) << entry.text;
    }
}

TEST_F(MediationAdapterTest, UnitKeysFollowThePlatformAndBannerPositionsMapToTheServicesPlacements) {
    struct Case {
        Engine::DeviceIdentifier::Platform platform;
        const char* prefix;
    };
    for (const Case& c : {Case{Engine::DeviceIdentifier::Platform::Android, "android-"},
                          Case{Engine::DeviceIdentifier::Platform::IPhone, "ios-"},
                          Case{Engine::DeviceIdentifier::Platform::Desktop, "android-"}}) {
        auto owned = std::make_unique<RecordingService>();
        // The reference is taken before ownership moves to Advertising. It stays usable until
        // another service is installed, which happens at the start of the next case.
        RecordingService& service = *owned;
        Engine::Advertising::SetService(std::move(owned));
        Engine::DeviceIdentifier::SetPlatform(c.platform);
        // The same adapter is asked under all three platforms, so the prefix must be chosen at the
        // call and not remembered from an earlier one.
        adapter->LoadBanner(BannerPosition::Top);
        adapter->IsInterstitialAvailable();
        adapter->ShowRewarded();
        const std::string prefix = c.prefix;
        // The list must match exactly: one service call for each of the three adapter calls, in
        // their order. A further readiness query before the show would add a fourth entry and
        // fail.
        EXPECT_EQ(service.units,
                  (std::vector<std::string>{prefix + "banner", prefix + "interstitial", prefix + "rewarded"}));
    }

    using Placement = Engine::BannerPlacement;
    // Values 0 to 6 have a placement of their own; 7 and -1 lie outside that range and fall back
    // to the bottom centre.
    const std::pair<int, Placement> positions[] = {
        {0, Placement::TopCenter}, {1, Placement::BottomCenter}, {2, Placement::TopLeft},
        {3, Placement::TopRight},  {4, Placement::BottomLeft},   {5, Placement::BottomRight},
        {6, Placement::Centered},  {7, Placement::BottomCenter}, {-1, Placement::BottomCenter},
    };
    for (const auto& [position, placement] : positions)
        EXPECT_EQ(MediationAdapter::Placement(static_cast<BannerPosition>(position)), placement) << position;
}

// The same steps give the same callbacks in the same frames, however the service's thread is scheduled.
TEST_F(MediationAdapterTest, CallbacksArriveInTheSameFramesOnEveryRun) {
    // Plays 150 frames from a fresh runtime and returns the logged lines, each with the frame
    // count read after its step. The counts are part of the compared text, so a callback that
    // comes one frame later makes two runs differ.
    auto run = [&] {
        Engine::Runtime::Reset();
        Load();
        Engine::LogCapture log;
        Ads& ads = StartFront();
        std::vector<std::string> lines;
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 60)
                ads.ShowInterstitial();
            // Without an advertisement on screen there is nothing to close. The run then lacks the
            // closing line, which the search after the first run notices.
            if (frame == 100 && Simulation().showing())
                Simulation().showing()->Close();
            // Clearing after the show and close requests but before the step drops what those
            // calls log themselves; what is kept was logged during the frame.
            log.Clear();
            StepFrames(1);
            for (const auto& entry : log.entries())
                lines.push_back(std::to_string(Engine::Time::frameCount()) + " " + entry.text);
        }
        return lines;
    };
    const auto first = run();
    // Two empty runs would be equal as well, so the first must have lines, among them the close:
    // requested before the step of iteration 100, logged at frame count 102.
    EXPECT_FALSE(first.empty());
    EXPECT_NE(std::find(first.begin(), first.end(), "102 OnInterstitialClosed"), first.end());
    for (int again = 0; again < 3; ++again)
        EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace Torvask::Testing
