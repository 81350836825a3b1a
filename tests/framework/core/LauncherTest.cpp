#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/core/Launcher.h"
#include "framework/core/NotificationScheduler.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "tests/framework/ui/UiKitTest.h"
#include "tests/support/TempFolder.h"

namespace Kelvane::Testing {

// A data asset the launcher initialises (stage list, evolve track, store); `fail` makes its Initialize throw.
class LaunchStep : public Core::BaseSO {
public:
    void Initialize() override {
        Journal().push_back(name() + ".Initialize");
        if (fail)
            throw std::runtime_error(name() + " failed");
    }
    bool fail = false;
};

class NotificationProbe : public Core::NotificationScheduler {
public:
    void Init() override { Journal().push_back("notifications.Init"); }
    void Schedule() override { Journal().push_back("notifications.Schedule"); }
};

class TemplateProbe : public Core::BaseMono {
public:
    void Initialize() override { Journal().push_back("template.Initialize"); }
    void OnLogin(const DataType::ShortDouble&) { Journal().push_back("template.OnLogin"); }
};

namespace {

using DataStorage::GameData;

// Notes every login with what the save file held at that moment.
class LoginProbe : public Events::IEventListener<DataType::ShortDouble> {
public:
    explicit LoginProbe(std::filesystem::path saveFile) : saveFile_(std::move(saveFile)) {}
    void OnEventRaised(const DataType::ShortDouble& value) override {
        Journal().push_back("login " + value.ToString() + (std::filesystem::exists(saveFile_) ? " after save" : ""));
        // Kept aside: a save later in the launch would write the file again.
        if (std::filesystem::exists(saveFile_))
            std::filesystem::rename(saveFile_, saveFile_.string() + ".at-login");
    }

private:
    std::filesystem::path saveFile_;
};

class LauncherTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        auto& registry = Engine::Registry::Instance();
        registry.Class<LaunchStep, Core::BaseSO>("Kelvane::Testing::LaunchStep");
        registry.Class<NotificationProbe, Core::NotificationScheduler>("Kelvane::Testing::NotificationProbe");
        registry.Class<TemplateProbe, Core::BaseMono>("Kelvane::Testing::TemplateProbe")
            .Method("OnLogin", &TemplateProbe::OnLogin);
        data = Engine::Testing::FreshTempFolder("launcher");
        Engine::Application::SetPersistentDataPath(data.string());
        GameData::Clear();
        Utils::TimeUtils::SetClock([] { return kLaunchUtc; }, [](int64_t) { return int64_t{0}; });
        LoadContent();
    }
    void TearDown() override {
        Utils::TimeUtils::SetClock(nullptr, nullptr);
        GameData::Clear();
        Engine::Input::SetMultiTouchEnabled(true);
        UiKitTest::TearDown();
    }

    // A blank runtime, the save store read again from its file, the launch content loaded again.
    void Restart() {
        Engine::Runtime::Reset();
        GameData::Clear();
        LoadContent();
    }
    void LoadContent() {
        const auto errors = Engine::Content::Load(std::string(TORVASK_SOURCE_DIR) + "/tests/content/framework/launch");
        for (const auto& error : errors)
            ADD_FAILURE() << error.ToString();
        privacy = Engine::Content::Find<Events::Event>("privacyInitializedEvent");
    }
    // Opens the first scene; its launcher runs in the first frame.
    void Launch() {
        Open("Launcher");
        StepFrames(1);
    }
    static bool SceneShows(std::string_view root) { return Find(root) != nullptr; }
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    std::filesystem::path SaveFile() const { return data / "data.dat"; }

    static constexpr int64_t kLaunchUtc = 1'700'000'000 * Utils::TimeUtils::kTicksPerSecond;
    std::filesystem::path data;
    Events::Event* privacy = nullptr;
};

TEST_F(LauncherTest, TheFrameRateFollowsTheDisplayButNeverDropsBelowSixty) {
    struct Case {
        double refreshRate;
        int frameRate;
    };
    for (const Case& c : {Case{50, 60}, Case{59.94, 60}, Case{90, 90}, Case{119.88, 120}}) {
        SCOPED_TRACE(c.refreshRate);
        Restart();
        Engine::Screen::SetRefreshRate(c.refreshRate);
        Launch();
        EXPECT_EQ(Engine::Application::targetFrameRate(), c.frameRate);
        EXPECT_FALSE(Engine::Input::multiTouchEnabled());
        EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::kNeverSleep);
    }
}

// The data is initialised and saved once, the login raised with 1, then the templates exist and initialise.
TEST_F(LauncherTest, EveryLaunchSavesOnceAndLogsInOnceBeforeTheTemplatesExist) {
    LoginProbe login(SaveFile());
    Engine::Content::Find<Events::ShortDoubleEvent>("loginEvent")->AddListener(login);
    Launch();
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"levels.Initialize", "evolveManager.Initialize", "store.Initialize",
                                        "login 1 after save", "template.Initialize"}));
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "saved again after the login";
    std::filesystem::rename(SaveFile().string() + ".at-login", SaveFile());
    GameData::Clear();
    EXPECT_EQ(GameData::Get<double>("last_time_login", 0.0), Utils::TimeUtils::CurrentSeconds());
}

// The first launch asks for the game scene and marks itself in memory only; a launch that ends before any later
// save is a first launch again.
TEST_F(LauncherTest, TheFirstLaunchGoesToTheGameSceneUntilASaveRemembersIt) {
    struct Case {
        const char* saved;  // what the save file says before the launch
        const char* scene;
    };
    for (const Case& c :
         {Case{"nothing", "GameMarker"}, Case{"nothing again", "GameMarker"}, Case{"true", "HomeMarker"}}) {
        SCOPED_TRACE(c.saved);
        Restart();
        if (std::string(c.saved) == "true") {
            Core::Launcher::SetPlayFirstTime(true);
            GameData::Save();
            GameData::Clear();
        }
        Launch();
        EXPECT_TRUE(Core::Launcher::PlayFirstTime());
        privacy->Raise();
        StepSeconds(2.1f);
        EXPECT_TRUE(SceneShows(c.scene));
        GameData::Clear();
        EXPECT_EQ(Core::Launcher::PlayFirstTime(), std::string(c.saved) == "true") << "the flag reached the file";
    }
}

// The scene is replaced after 2 s of real time and the privacy report, whichever comes last; the report schedules
// the notifications.
TEST_F(LauncherTest, TheLaunchWaitsForTwoSecondsAndThePrivacyReport) {
    struct Case {
        float reportAt;
        float replacedBy;
    };
    for (const Case& c : {Case{0.5f, 2.0f}, Case{3.0f, 3.0f}}) {
        SCOPED_TRACE(c.reportAt);
        Restart();
        Launch();
        Engine::Time::SetTimeScale(0.0f);  // real time, not game time
        TakeJournal();
        StepSeconds(c.reportAt);
        EXPECT_TRUE(TakeJournal().empty());
        privacy->Raise();
        EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"notifications.Init", "notifications.Schedule"}));
        StepSeconds(c.replacedBy - c.reportAt - 0.1f);
        EXPECT_TRUE(SceneShows("Launcher"));
        StepSeconds(0.2f);
        EXPECT_TRUE(SceneShows("GameMarker"));
        EXPECT_FALSE(SceneShows("Launcher"));
    }
}

TEST_F(LauncherTest, AFailingDataStepEndsTheLaunchThere) {
    Engine::Content::Find<LaunchStep>("evolveManager")->fail = true;
    Engine::LogCapture log;
    Launch();
    EXPECT_TRUE(log.Contains("evolveManager failed", Engine::LogLevel::Error));
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"levels.Initialize", "evolveManager.Initialize"}));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    privacy->Raise();
    StepSeconds(3.0f);
    EXPECT_TRUE(SceneShows("Launcher"));
    EXPECT_FALSE(SceneShows("LoadingScreen"));
}

}  // namespace
}  // namespace Kelvane::Testing
