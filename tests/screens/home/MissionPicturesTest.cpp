// The missions, achievements, daily reward and offline popups drawn by OpenGL off-screen on the phone and tablet
// shapes, opened through the home screen's buttons: their panels and buttons stay on the screen. The pictures are
// kept in the build folder to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/RectTransform.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "services/missions/Mission.h"
#include "services/missions/MissionGroup.h"
#include "services/rewards/DailyReward.h"
#include "services/rewards/OfflineReward.h"
#include "tests/screens/home/HomeTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

// The one test here runs once per shape. SetUp makes the OpenGL target, sets the screen size and
// opens the home scene. The body then walks through the popups one after another in that single
// scene: it puts values into the shared assets, opens a popup, saves a picture, checks corners
// against the screen and closes the popup before the next one. Each popup has to be closed first,
// since the next tap is aimed at a button of the home page.
struct Shape {
    int width, height;
};

class MissionPicturesTest : public HomeTest, public ::testing::WithParamInterface<Shape> {
protected:
    static constexpr const char* kPopups = "Interface (Clone)/Popups/";

    void SetUp() override {
        HomeTest::SetUp();
        // Without OpenGL the skip returns from SetUp here, so the size, the listeners and the
        // scene are not set and the body does not run. TearDown still runs after a skip.
        gl = std::make_unique<Engine::Testing::OffscreenGL>("missions", GetParam().width, GetParam().height);
        if (!gl->ok())
            GTEST_SKIP() << "no OpenGL";
        // The size is set before the scene opens, and ExpectOnScreen later measures against this
        // same width and height.
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        for (const char* name : {"dailyMissions", "weeklyMissions", "achievements"})
            Asset<MissionGroup>(name)->ListenEvents();
        OpenHome();
        StepSeconds(0.5f);
    }
    void TearDown() override {
        for (const char* name : {"dailyMissions", "weeklyMissions", "achievements"})
            Asset<MissionGroup>(name)->StopListenEvents();
        HomeTest::TearDown();
        // Released last, so the OpenGL target outlives whatever the base class takes down.
        gl.reset();
    }
    // For example, "home" on the first shape gives missions_home_540x960, so the shapes do not
    // overwrite each other's pictures.
    std::string Name(const std::string& what) const {
        return "missions_" + what + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    // Taps the element and lets the popup's opening end.
    static void Open(const std::string& path) {
        Tap(*Find(path));
        StepSeconds(0.4f);
    }
    void Close(const std::string& popup) {
        Tap(*Find(kPopups + popup + "/SafeArea/Panel/CloseButton"));
        StepSeconds(0.4f);
        EXPECT_FALSE(Active(kPopups + popup)) << popup << " closes";
    }

    std::unique_ptr<Engine::Testing::OffscreenGL> gl;
};

TEST_P(MissionPicturesTest, TheHomeButtonsOpenEachPopupWholeOnTheScreen) {
    for (const char* button : {"Fight/Missions", "Fight/Achievements", "Fight/Daily"})
        ExpectOnScreen(Page(button));
    Picture(Name("home"));

    auto* daily = Asset<MissionGroup>("dailyMissions");
    // Reaching the target gives the daily tab a mission to claim. The 45 medals set next are above
    // the 40 that Chest1 requires, so the tap on its icon further down can claim it.
    daily->missions.front()->SetValue(daily->missions.front()->targetValue);
    Asset<Kelvane::Variables::ShortDoubleVariable>("dailyMedal")->SetValue(45);
    Open(Page("Fight/Missions"));
    Picture(Name("missions"));
    const std::string missions = std::string(kPopups) + "MissionPopup/SafeArea/Panel";
    for (const char* part : {"", "/CloseButton", "/TabButtons/DailyButton", "/TabButtons/WeeklyButton",
                             "/Pages/Daily/Medals/Bar/Chest1", "/Pages/Daily/Medals/Bar/Chest3", "/Pages/Daily/Scroll"})
        ExpectOnScreen(missions + part);
    Tap(*Find(missions + "/Pages/Daily/Medals/Bar/Chest1/Icon"));
    // The reward popup reveals its cells one by one and offers TapToClose only after the last, so
    // the wait must cover the whole reveal.
    StepSeconds(2.0f);
    Picture(Name("reward"));
    Tap(*Find(std::string(kPopups) + "RewardPopup/TapToClose"));
    StepSeconds(0.4f);
    Open(missions + "/TabButtons/WeeklyButton");
    Picture(Name("weekly"));
    Close("MissionPopup");

    Open(Page("Fight/Achievements"));
    Picture(Name("achievements"));
    ExpectOnScreen(std::string(kPopups) + "AchievementPopup/SafeArea/Panel");
    Close("AchievementPopup");

    auto* calendar = Asset<DailyReward>("dailyReward");
    calendar->SetDayClaimed(2);
    calendar->SetDayCount(3);
    Open(Page("Fight/Daily"));
    Picture(Name("daily"));
    for (const char* part : {"", "/Claim", "/Days/Day1", "/Days/Day7", "/Days/Arrows"})
        ExpectOnScreen(std::string(kPopups) + "DailyRewardPopup/SafeArea/Panel" + part);
    Close("DailyRewardPopup");

    // No home button opens the offline popup. It comes from an absence of 12000 s, which is 3 h 20
    // min, so the time is written before CheckResumeBonus and TryTriggerBonus are called.
    Asset<Kelvane::Variables::DoubleVariable>("lastTimeActive")
        ->SetValue(Kelvane::Utils::TimeUtils::CurrentSeconds() - 12000);
    auto* offline = Asset<OfflineReward>("offlineReward");
    offline->CheckResumeBonus();
    offline->TryTriggerBonus();
    StepSeconds(0.4f);
    Picture(Name("offline"));
    for (const char* part : {"", "/Collect", "/Double"})
        ExpectOnScreen(std::string(kPopups) + "OfflinePopup/SafeArea/Panel" + part);
    Close("OfflinePopup");
    offline->ResetBonus();
}

INSTANTIATE_TEST_SUITE_P(Shapes, MissionPicturesTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{768, 1024}), [](const auto& info) {
                             // The name holds only letters and digits, such as 540x960, because
                             // GoogleTest accepts no dashes or spaces in a parameter's name.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing
