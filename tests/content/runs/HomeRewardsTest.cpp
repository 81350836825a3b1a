// A window session recorded at home (record-home-rewards.sh) on the second launch of a data folder: the offline gold
// collected, the first day claimed, the wood chest opened for a rewarded advertisement, the offline claim's mission
// collected, the window closed. The first launch runs as the recording's did, as the program; the second is replayed
// in-process from the launch scene with the game's clock two hours after the first one ended, so that the offline
// gold and a new day are due. The save the session leaves is read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputLog.h"
#include "engine/math/Random.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "services/missions/Mission.h"
#include "services/rewards/DailyReward.h"
#include "services/shop/ChestShopData.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/services/support/TestClock.h"
#include "tests/support/ChildProcess.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;

const std::string kTorvask = std::string(TORVASK_BINARY_DIR) + "/app/torvask";
const std::string kRecording = std::string(TORVASK_SOURCE_DIR) + "/tests/content/runs/home-rewards.input";

class HomeRewardsTest : public ScreenTest {};

TEST_F(HomeRewardsTest, TheRecordedSessionCollectsTheOfflineGoldADayAChestAndAMissionAndTheSaveKeepsThem) {
    const std::string data = Engine::Application::persistentDataPath();
    Engine::Testing::ChildProcess first({kTorvask, "--headless", "--frames", "600", "--seed", "1", "--content",
                                         std::string(TORVASK_SOURCE_DIR) + "/content", "--data", data});
    ASSERT_EQ(first.Wait(), 0) << first.output();
    GameData::Clear();  // read the file the first launch left
    const double lastActive = GameData::Get<double>("last_time_active", 0);
    ASSERT_GT(lastActive, 0) << first.output();
    TestClock clock;
    clock.Set("1970-01-01 00:00:00");
    clock.Advance(lastActive + 7200);

    Heard<>& offlineShown = Listen(Asset<Kelvane::Events::Event>("showOfflinePopupEvent"), "offline");
    Heard<>& rewardsShown = Listen(Asset<Kelvane::Events::Event>("showRewardPopupEvent"), "rewards");
    Engine::InputLog log;
    std::string error;
    ASSERT_TRUE(Engine::InputLog::Load(kRecording, log, error)) << error;
    ASSERT_FALSE(log.entries().empty());
    Engine::Random::InitState(1);
    Engine::Input::Replay(log);
    Engine::SceneManager::LoadSceneAsync("Launcher");
    StepFrames(log.entries().back().frame + 60);
    EXPECT_EQ(Engine::Scenes::active().name(), "HomeScene");
    EXPECT_EQ(offlineShown.count, 1);
    EXPECT_EQ(rewardsShown.count, 2) << "the day's rewards and the chest's";
    Engine::Application::Quit();  // the window closed: the home saves as the game ends

    GameData::Clear();
    EXPECT_EQ(Asset<DailyReward>("dailyReward")->DayClaimed(), 1);
    EXPECT_GT(Asset<ChestShopData>("chestShopWood")->RemainTime(), 0) << "the free opening waits again";
    Mission* offlineClaims = Asset<Mission>("dailyOfflineClaims");
    EXPECT_TRUE(offlineClaims->Claimed());
    EXPECT_EQ(static_cast<double>(Asset<Kelvane::Variables::ShortDoubleVariable>("dailyMedal")->Value()),
              static_cast<double>(offlineClaims->reward));
    // Day 1's 500 and two hours away at level 1 (72), besides what the first run and the chest gave.
    EXPECT_GE(static_cast<double>(Asset<Kelvane::Variables::ShortDoubleVariable>("gold")->Value()), 572.0);
}

}  // namespace
}  // namespace Torvask::Testing
