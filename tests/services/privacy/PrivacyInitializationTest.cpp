#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Launcher.h"
#include "framework/events/Channels.h"
#include "framework/ui/LoadingScreen.h"
#include "services/privacy/PrivacyInitialization.h"
#include "tests/services/ServiceTest.h"

namespace Torvask::Testing {
namespace {

// Notes the frame of every raise.
class RaiseTimes : public Kelvane::Events::IEventListener<> {
public:
    void OnEventRaised() override { frames.push_back(Engine::Time::frameCount()); }
    std::vector<int> frames;
};

class PrivacyInitializationTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        LoadGameContent();
        reported = Engine::Content::Find<Kelvane::Events::Event>("privacyInitializedEvent");
        reported->AddListener(raises);
    }
    void TearDown() override {
        reported->RemoveListener(raises);
        ServiceTest::TearDown();
    }

    Kelvane::Events::Event* reported = nullptr;
    RaiseTimes raises;
};

// One second of real time, also while the game is paused; a tracking answer reports at once and does not stop the
// delayed report.
TEST_F(PrivacyInitializationTest, ReportsOneRealSecondAfterItStartsAndAtOnceOnATrackingAnswer) {
    struct Case {
        int requestAtFrame;  // -1: no tracking request
        std::vector<int> raisedAt;
    };
    for (const Case& c : {Case{-1, {60}}, Case{30, {30, 60}}}) {
        SCOPED_TRACE(c.requestAtFrame);
        Engine::Runtime::Reset();
        LoadGameContent();
        reported = Engine::Content::Find<Kelvane::Events::Event>("privacyInitializedEvent");
        raises.frames.clear();
        reported->AddListener(raises);
        Engine::Time::SetTimeScale(0.0f);
        auto* privacy = Engine::Instantiate(*Engine::Content::FindPrefab("launch/PrivacyInitialization"))
                            ->GetComponent<PrivacyInitialization>();
        privacy->Initialize();
        EXPECT_EQ(&privacy->gameObject().scene(), &Engine::Scenes::persistent());
        for (int frame = 1; frame <= 90; ++frame) {
            StepFrames(1);
            if (frame == c.requestAtFrame)
                privacy->RequestAuthorizationTracking();
        }
        EXPECT_EQ(raises.frames, c.raisedAt);
    }
}

// The game's first scene: the launch look of the loading screen is up, the privacy step reports to the launcher
// after a second, which schedules the reminders, and the long-lived objects outlive the scene.
TEST_F(PrivacyInitializationTest, TheFirstSceneStartsTheLoadingScreenAndHearsThePrivacyReport) {
    Open("Launcher");
    StepFrames(1);
    auto& launcher = Get<Kelvane::Core::Launcher>("Launcher");
    auto& screen = GetRoot<Kelvane::UI::LoadingScreen>("LoadingScreen (Clone)");
    EXPECT_TRUE(screen.Loading());
    EXPECT_TRUE(screen.canvas->gameObject().activeInHierarchy());
    EXPECT_TRUE(screen.launching->activeSelf());
    EXPECT_EQ(&screen.gameObject().scene(), &Engine::Scenes::persistent());
    ASSERT_NE(FindRoot("PrivacyInitialization (Clone)"), nullptr);
    EXPECT_EQ(&FindRoot("PrivacyInitialization (Clone)")->scene(), &Engine::Scenes::persistent());
    EXPECT_EQ(&FindRoot("DebugCanvas (Clone)")->scene(), &Engine::Scenes::persistent());

    StepSeconds(0.9f);
    EXPECT_FALSE(launcher.privacyInitialized());
    EXPECT_TRUE(Engine::DesktopNotificationService::ReadState().schedule.empty());
    StepSeconds(0.2f);
    EXPECT_TRUE(launcher.privacyInitialized());
    EXPECT_EQ(raises.frames.size(), 1u);
    EXPECT_EQ(Engine::DesktopNotificationService::ReadState().schedule.size(), 3u);
}

}  // namespace
}  // namespace Torvask::Testing
