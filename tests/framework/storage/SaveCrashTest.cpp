#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/Log.h"
#include "tests/framework/storage/StorageTestSupport.h"

namespace Kelvane::DataStorage {
namespace {

constexpr int kPayloadKeys = 1000;

// Saves states 1, 2, 3, ... forever, each with every payload key set to the state's number, and reports each
// completed save on the pipe.
[[noreturn]] void SaveForever(int reportFd) {
    Engine::LogCapture quiet;
    DataStorage storage("data.dat");
    std::int32_t state = storage.Get("state", 0);
    for (;;) {
        ++state;
        storage.Set("state", state);
        for (int i = 0; i < kPayloadKeys; ++i) {
            storage.Set("payload " + std::to_string(i), static_cast<std::int64_t>(state));
        }
        storage.Save();
        quiet.Clear();
        if (::write(reportFd, &state, sizeof state) != sizeof state) {
            ::_exit(1);
        }
    }
}

class SaveCrashTest : public Testing::StorageTest {};

// A process saving in a loop is killed at random moments; every start after it finds the state of the last
// save it reported or of the one it was writing, whole.
TEST_F(SaveCrashTest, AKilledSaveLeavesTheLastOrThePreviousState) {
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::int32_t reported = 0;
        ASSERT_EQ(::read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::int32_t next = 0;
        while (::read(pipeFds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) {
            reported = next;
        }
        ::close(pipeFds[0]);

        Engine::LogCapture capture;
        DataStorage storage("data.dat");
        const std::int32_t state = storage.Get("state", 0);
        EXPECT_TRUE(state == reported || state == reported + 1) << "opened " << state << ", reported " << reported;
        EXPECT_FALSE(capture.Contains("Exception deserialize"));
        int whole = 0;
        for (int i = 0; i < kPayloadKeys; ++i) {
            whole += storage.Get<std::int64_t>("payload " + std::to_string(i), 0) == state ? 1 : 0;
        }
        EXPECT_EQ(whole, kPayloadKeys);
        if (HasFailure()) {
            break;
        }
    }
}

}  // namespace
}  // namespace Kelvane::DataStorage
