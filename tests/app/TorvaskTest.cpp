/*
 * Starts the built program as a child process and judges it from outside, by its exit code and its
 * captured output. Each test works in a fresh data folder that is removed afterwards. A table of
 * options that have to be refused comes first, then a headless run that only a signal is expected
 * to end.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace Engine::Testing {
namespace {

const std::string kTorvask = std::string(TORVASK_BINARY_DIR) + "/app/torvask";

class TorvaskTest : public ::testing::Test {
protected:
    void SetUp() override { data_ = FreshTempFolder("torvask-data"); }
    void TearDown() override { std::filesystem::remove_all(data_); }

    std::filesystem::path data_;
};

// Options that cannot work end the program before anything runs: bad usage with 2, files that cannot be used with 1.
TEST_F(TorvaskTest, OptionsThatCannotWorkEndTheProgramAtOnce) {
    const std::string file = (data_ / "a-file").string();
    std::ofstream(file) << "not a folder";
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string output;
    };
    const Case cases[] = {
        {{"--headless", "--data", ""}, 2, "usage: torvask"},
        {{"--headless", "--content", (data_ / "missing").string()},
         2,
         "torvask: --content: '" + (data_ / "missing").string() + "' is not a folder"},
        {{"--headless", "--content", file}, 2, "torvask: --content: '" + file + "' is not a folder"},
        {{"--headless", "--record", (data_ / "session.log").string()}, 1, "--screenshot and --record need a window"},
        {{"--headless", "--input", "/dev/zero"}, 1, "Input log '/dev/zero': /dev/zero is not a regular file"},
    };
    for (const Case& c : cases) {
        // The arguments of the case come after the common ones, so in the first case the empty
        // --data follows the valid one and still has to be refused. A single frame keeps the run
        // short should an option be accepted after all.
        std::vector<std::string> arguments{kTorvask, "--data", data_.string(), "--frames", "1"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(c.arguments.back());
        ChildProcess torvask(arguments);
        EXPECT_EQ(torvask.Wait(), c.exitCode) << torvask.output();
        EXPECT_NE(torvask.output().find(c.output), std::string::npos) << torvask.output();
    }
}

// An interrupt or a termination request ends a headless run the way its last frame would: the game quits and the
// summary is printed.
TEST_F(TorvaskTest, InterruptAndTerminationEndAHeadlessRunThroughItsQuit) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // The frame count is far too large for the run to finish by itself in a test, so a clean
        // exit has to come from the signal.
        ChildProcess torvask({kTorvask, "--headless", "--frames", "100000000", "--data", data_.string()});
        // The signal may be sent only once the child catches it. Before that, the default action
        // of SIGINT and SIGTERM would kill the process without a summary.
        ASSERT_TRUE(torvask.WaitUntilCatching(signal));
        ::kill(torvask.pid(), signal);
        EXPECT_EQ(torvask.Wait(), 0) << torvask.output();
        EXPECT_NE(torvask.output().find("torvask headless: "), std::string::npos) << torvask.output();
    }
}

}  // namespace
}  // namespace Engine::Testing
