// The home's developer tools from a session recorded in a window: after a first launch (which goes into the first
// run), the program replays it in a window on the second: the cheat gesture, +1000 GOLD, DEVELOPER. The save written
// at quit holds the gold, and the last frame shows the developer panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "framework/storage/DataStorage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace Torvask::Testing {
namespace {

const std::string kTorvask = std::string(TORVASK_BINARY_DIR) + "/app/torvask";
const std::string kContent = std::string(TORVASK_SOURCE_DIR) + "/content";
const std::string kRecording = std::string(TORVASK_SOURCE_DIR) + "/tests/content/runs/developer-home.input";

// Whether a pixel is within 0.03 of a colour on each channel.
bool Near(const Engine::Color& pixel, const Engine::Color& expected) {
    constexpr float kTolerance = 0.03f;
    return std::abs(pixel.r - expected.r) < kTolerance && std::abs(pixel.g - expected.g) < kTolerance &&
           std::abs(pixel.b - expected.b) < kTolerance;
}

TEST(HomeDeveloperSessionTest, TheRecordedGestureAddsGoldAndOpensTheDeveloperPanelInAWindow) {
    const std::filesystem::path data = Engine::Testing::FreshTempFolder("developer-session");
    Engine::Testing::ChildProcess first(
        {kTorvask, "--headless", "--frames", "600", "--seed", "1", "--content", kContent, "--data", data.string()});
    ASSERT_EQ(first.Wait(), 0) << first.output();

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string picture = (data / "last-frame.png").string();
    Engine::Testing::ChildProcess session({kTorvask, "--size", "540x960", "--frames", "540", "--seed", "1", "--content",
                                           kContent, "--data", data.string(), "--input", kRecording, "--screenshot",
                                           picture});
    const int exitCode = session.Wait();
    if (session.output().find("no display available") != std::string::npos)
        GTEST_SKIP() << "no window here";
    ASSERT_EQ(exitCode, 0) << session.output();

    std::ifstream file(data / "data.dat", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const Kelvane::DataStorage::PersistentDataPtr save = Kelvane::DataStorage::DataStorage::Deserialize(bytes);
    ASSERT_NE(save, nullptr) << session.output();
    EXPECT_DOUBLE_EQ(save->Get<Kelvane::DataType::ShortDouble>("gold", {}).Value(), 1000.0);

    Engine::Texture2D frame;
    ASSERT_TRUE(frame.LoadImageFile(picture));
    ASSERT_EQ(frame.width(), 540);
    // Pixels from the lower left: the developer panel's face beside its buttons, and its green SET GOLD button.
    EXPECT_TRUE(Near(frame.GetPixel(60, 480), {0.16f, 0.18f, 0.26f, 1})) << "the developer panel";
    EXPECT_TRUE(Near(frame.GetPixel(270, 566), {0.25f, 0.62f, 0.35f, 1})) << "its SET GOLD button";
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace Torvask::Testing
