// Stage 1 won from a session recorded in the window: the program replays it headless from the launch scene on a
// fresh data folder, and the save written when it quits holds the win and the next stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/storage/DataStorage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace Torvask::Testing {
namespace {

const std::string kTorvask = std::string(TORVASK_BINARY_DIR) + "/app/torvask";
const std::string kRecording = std::string(TORVASK_SOURCE_DIR) + "/tests/content/runs/stage1-win.input";

TEST(RecordedRunTest, TheRecordedSessionWinsStageOneAndTheSaveAtQuitHoldsIt) {
    const std::filesystem::path data = Engine::Testing::FreshTempFolder("recorded-run");
    Engine::Testing::ChildProcess torvask({kTorvask, "--headless", "--frames", "2400", "--seed", "1", "--content",
                                           std::string(TORVASK_SOURCE_DIR) + "/content", "--data", data.string(),
                                           "--input", kRecording});
    ASSERT_EQ(torvask.Wait(), 0) << torvask.output();

    std::ifstream file(data / "data.dat", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(bytes.empty()) << torvask.output();
    const Kelvane::DataStorage::PersistentDataPtr save = Kelvane::DataStorage::DataStorage::Deserialize(bytes);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->Get<bool>("Stage_1_level_won", false));
    EXPECT_EQ(save->Get<std::string>("currentLevelId", ""), "Stage_2");
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace Torvask::Testing
