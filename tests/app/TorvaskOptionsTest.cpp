/*
 * Starts the built program through the shell with different --size values and judges it from
 * outside, by exit code, printed text and the screenshot it saves. Every run goes through Run,
 * which keeps the program's data and log in a temporary folder made for the test and removed after
 * it.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/render/Texture2D.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the torvask program with the given options; its exit code and what it wrote.
class TorvaskOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = Engine::Testing::FreshTempFolder("torvask-options"); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The options go into the command unquoted so that the shell splits them, which means a caller
    // must quote a path itself, as the screenshot test does. Each run overwrites the log of the
    // one before.
    std::pair<int, std::string> Run(const std::string& options) const {
        const std::string log = (folder_ / "output.log").string();
        // The two SDL variables let the program run on a machine with no display or sound device.
        // Errors are sent to the same log as normal output.
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                    std::string(TORVASK_BINARY_DIR) + "/app/torvask' --data '" +
                                    (folder_ / "data").string() + "' " + options + " > '" + log + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream file(log);
        std::stringstream text;
        text << file.rdbuf();
        // std::system returns a wait status, not the exit code, so the code must be unpacked.
        // Anything but a normal exit becomes -1, which matches neither the 0 nor the 2 expected
        // below.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    }

    std::filesystem::path folder_;
};

TEST_F(TorvaskOptionsTest, SizeOpensTheWindowAtThatSizeAndTheScreenshotHasIt) {
    for (const auto& [size, width, height] : {std::tuple{"540x1200", 540, 1200}, std::tuple{"768x1024", 768, 1024}}) {
        SCOPED_TRACE(size);
        const std::string screenshot = (folder_ / (std::string(size) + ".png")).string();
        const auto [status, output] =
            Run(std::string("--size ") + size + " --frames 3 --screenshot '" + screenshot + "'");
        ASSERT_EQ(status, 0) << output;
        Engine::Texture2D picture;
        ASSERT_TRUE(picture.LoadImageFile(screenshot));
        EXPECT_EQ(picture.width(), width);
        EXPECT_EQ(picture.height(), height);
    }
    // Without a window the option must still be accepted; only the exit code is checked.
    const auto [status, output] = Run("--headless --size 540x1200 --frames 3");
    EXPECT_EQ(status, 0) << output;
}

TEST_F(TorvaskOptionsTest, AMalformedSizeIsRefusedWithTheUsage) {
    // Covers a missing half, a zero, a negative, a third part, a width that is too large, plain
    // text and a capital X.
    for (const char* size : {"540", "540x", "x960", "0x960", "540x-1", "540x960x2", "16385x100", "big", "540X960"}) {
        SCOPED_TRACE(size);
        const auto [status, output] = Run(std::string("--headless --frames 1 --size ") + size);
        // Exactly 2, so a failure with another code does not pass as a refusal.
        EXPECT_EQ(status, 2);
        EXPECT_NE(output.find("--size WxH"), std::string::npos) << output;
    }
}

}  // namespace
